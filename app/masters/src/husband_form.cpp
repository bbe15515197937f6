/*
 * Builds the entry dialog for one client in the INDIVIDUAL table, for adding or editing, and
 * registers it as the opener behind the husband picker. The base form drives it: prepare sets up
 * tables and binding, fetch loads a record into data_ and the boxes, check runs before a save and
 * store writes inside the save's transaction. In between, an event filter sends each watched box
 * the user leaves to leaving, which warns, clears or enables other boxes. The opener and the
 * dialog pass the client's number through ui::glNewMastCode, where 1 stands for a new client.
 */
#include <masters/husband_form.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/lanctrl.h>
#include <ui/formdesc.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::masters {

using namespace detail;

namespace {

// Codes of the default lists the dialog acts on.
constexpr std::int16_t kHsbTitleMiss = 4;
constexpr std::int16_t kHsbOccService = 4;
constexpr std::int16_t kHsbOccStudent = 5;

bool hsbBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }
bool hsbValidDate(dao::Date d) { return !data::ComnConvZenw::IsInvalidDate(dao::Variant(d)); }

// Another client filed under this name and post name (letter case and
// outer blanks aside); 0 when none.
std::int32_t hsbSameName(const std::string& name, const std::string& post, std::int32_t self)
{
    // The ifnull makes a client without a post name match an empty post box; without it null would
    // compare equal to nothing and the duplicate would be missed.
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno FROM INDIVIDUAL WHERE upper(trim(Indv_Name)) = ? AND upper(trim(ifnull(Indv_PostN, ''))) = ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(dao::trim(name))), dao::Variant(dao::upper(dao::trim(post)))});
    std::int32_t other = 0;
    // The client being edited may come up first, so the loop goes on past his own row until it
    // finds somebody else.
    for (; !rs.eof() && other == 0; rs.moveNext()) {
        const std::int32_t n = rs.value("Indv_Sno").toLong();
        if (n != self) other = n;
    }
    rs.close();
    return other;
}

// Described once and shared by later forms. The first string of an entry is the column, the txt,
// btn or chk string the widget name by which the constructor finds the box, so a renamed widget
// must be changed in both places.
const ui::FormDesc& husbandForm()
{
    using ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc(data::agencyTable("INDIVIDUAL"))
            .section({}, 3)
            .codeList("Indv_Ttle", "Title :", "txtIndvTtle", 7)
            .field("Indv_Name", {}, "txtIndvName")
            .field("Indv_PostN", {}, "txtIndvPostNm")
            .options("Indv_Sex", "Sex", "fraIndvSex", {{"M", "Male", "btnIndvSex_0"}, {"F", "Female", "btnIndvSex_1"}})
            .codeList("Indv_Rlgn", "Religion :", "txtIndvRlgn", 14).at(2)
            .field("Indv_FNam", "Father's Name :", "txtIndvFNam").span(3)
            // Its rows are the form's own (group names only, never the list's new-entry rows).
            .field("Fmly_Sno", "Group Name :", "txtFmlyName", EntryKind::CodeList).span(3)
            .section({}, 3, ui::SectionDesc::Shape::Box, "ssFrameDates")
            .field("Indv_Dob", "Birth (Certificate)", "txtIndvDob", EntryKind::Date)
            .field("Indv_DobAc", "Birth (Actual)", "txtIndvDobAc", EntryKind::Date)
            .field("Indv_DoM", "Marriage", "txtIndvDoM", EntryKind::Date)
            .section({}, 1, ui::SectionDesc::Shape::Box, "ssFrameMiscInformation")
            .field("Indv_Edqu", "Qualification", "txtIndvEdqu")
            .codeList("Indv_Occ1", "Occupation", "txtOccupation", 9)
            .field("Indv_Occ2", "Nature of Duties", "txtIndvOcc2")
            .field("Indv_Dsgn", "Designation", "txtIndvDsgn")
            .field("Indv_DSer", "Service Duration", "txtServDuration", EntryKind::Money)
            .field("Indv_ENam", "Employer's Name", "txtIndvENam")
            .field("Indv_PENm", "Previous Employer", "txtIndvPENm")
            .field("Indv_InPm", "Income Per Month", "txtIncomPerMonth", EntryKind::Money)
            .field("Indv_Sinc", "Source of Income", "txtIndvSInc")
            .field("Indv_IcTx", "Income Tax Payer", "chkIncomTax", EntryKind::Tick)
            .field("Indv_INum", "Income Tax Number", "txtIndvINum");
    return d;
}

}  // namespace

frmHusband::frmHusband(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmHusband");
    setWindowTitle("Husband Information");
    // The boxes exist only after build, so the lookups below have to follow it.
    fields_.build(this, husbandForm())->addLayout(buttonRow());
    txtIndvTtle_ = fields_.get<widgets::QDBCombo>("txtIndvTtle");
    txtIndvName_ = fields_.get<QLineEdit>("txtIndvName");
    txtIndvPostNm_ = fields_.get<QLineEdit>("txtIndvPostNm");
    txtFmlyName_ = fields_.get<widgets::QDBCombo>("txtFmlyName");
    txtIndvDob_ = fields_.get<widgets::DateBox>("txtIndvDob");
    txtIndvDobAc_ = fields_.get<widgets::DateBox>("txtIndvDobAc");
    txtIndvDob_->setNoDateMessage("Invalid Date of Birth");
    txtIndvDobAc_->setNoDateMessage("Invalid Individual Date of Birth");
    txtIndvDoM_ = fields_.get<widgets::DateBox>("txtIndvDoM");
    txtOccupation_ = fields_.get<widgets::QDBCombo>("txtOccupation");
    txtIndvOcc2_ = fields_.get<QLineEdit>("txtIndvOcc2");
    txtIndvDsgn_ = fields_.get<QLineEdit>("txtIndvDsgn");
    txtServDuration_ = fields_.get<widgets::RealBox>("txtServDuration");
    txtIndvENam_ = fields_.get<QLineEdit>("txtIndvENam");
    txtIndvPENm_ = fields_.get<QLineEdit>("txtIndvPENm");
    txtIncomPerMonth_ = fields_.get<widgets::RealBox>("txtIncomPerMonth");
    txtIndvSInc_ = fields_.get<QLineEdit>("txtIndvSInc");
    chkIncomTax_ = fields_.get<QCheckBox>("chkIncomTax");
    txtIndvINum_ = fields_.get<QLineEdit>("txtIndvINum");
    // A negative duration is typed to be refused with the range message.
    txtServDuration_->setAllowNegative(true);

    connect(chkIncomTax_, &QCheckBox::clicked, this, [this] { incomeTaxClicked(); });
    // Only boxes that leaving knows are watched. The name box is not among them: the name is
    // checked on leaving the post name, since the two together identify a client.
    for (QWidget* w : std::initializer_list<QWidget*>{txtIndvPostNm_, txtIndvTtle_, txtFmlyName_, txtOccupation_,
                                                      txtIndvDob_, txtIndvDobAc_, txtIndvDoM_, txtServDuration_,
                                                      txtIncomPerMonth_})
        w->installEventFilter(this);
}

frmHusband::~frmHusband()
{
    // The family table is opened by prepare, so a form destroyed before that has nothing to close.
    if (families_ && families_.isOpen()) families_.close();
}

void frmHusband::prepare(Setup& s)
{
    s.caption = "Individual Information";
    s.what = "The individual";
    s.db = kd::gdbAgent;
    s.table = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
    s.codeIndex = "O_INDV_SNO";
    s.codeField = "Indv_Sno";
    s.numberTable = data::modDWLanCtrl::LanTablCode::Individual;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.okNeedsChange = true;
    s.okCancelKeys = true;
    updt_.init(kd::gdbAgent);

    // Groups numbered 1 or lower are the list's own rows, never a choice.
    families_ = openTable(kd::gdbAgent, "FAMILY", "O_FMLY_SNO");
    txtFmlyName_->CodeField = "Fmly_Sno";
    txtFmlyName_->NameField = "Fmly_Name";
    txtFmlyName_->CodeOrder = "O_FMLY_SNO";
    txtFmlyName_->NameOrder = "O_FMLY_NAME";
    // The filter accepts a group only when its number is above 1, so 2 is the lowest that can be
    // picked.
    connect(txtFmlyName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& rs, bool* accept) { *accept = rs.value("Fmly_Sno").toLong() > 1; });
    txtFmlyName_->setRecordSource(families_);

    fields_.bind(binder());
    sayWhenFull(txtIndvPostNm_, kPostNameSize);
}

// Fills data_ as well as the boxes; store later starts from data_, so this must have run before a
// save.
dao::RowValues frmHusband::fetch(std::int32_t code, bool add)
{
    data_.init();
    bool onFile = false;
    if (!add) {
        // A client is looked up first, because the record may have been removed since his number
        // was handed over.
        dao::Recordset rs = setup().table;
        rs.setIndex("O_INDV_SNO");
        rs.seek("=", {dao::Variant(static_cast<int>(code))});
        onFile = !rs.noMatch();
    }
    if (onFile) {
        updt_.Store(data_, 2, code);
    } else {
        // A client gone meanwhile shows as an empty form; its save is refused.
        updt_.Store(data_, 1, 0);
        // Added in passing: no city until the client's own master says so.
        data_.nIndvCity = data_.noIndvCity = 0;
    }
    // The check on leaving a date box compares with these, so stepping through the unchanged dates
    // of a stored client raises no mismatch warning.
    rememberedDob_ = data_.dIndvDob;
    rememberedDobAc_ = data_.dIndvDobAc;
    // An invalid marriage date is remembered as the base date instead, so that the comparison in
    // checkDoM has a usable date.
    rememberedDoM_ = hsbValidDate(data_.dIndvDoM) ? data_.dIndvDoM : data::ComnConvZenw::GetBaseDate();
    return clsIndvData::quickRowMap().toValues(data_);
}

// Uses occupationStates and not occupationLeft, which would also clear stored values before the
// user has touched anything. With no occupation stored the boxes keep the state they were built
// with.
void frmHusband::shown()
{
    // The dialog never deletes a client.
    deleteButton()->setEnabled(false);
    // A stored occupation shows the inputs it allows, as leaving its box would.
    if (data_.nIndvOcc1 != 0) occupationStates(data_.nIndvOcc1);
}

// A blank choice counts as code 0, which matches none of the codes tested here.
std::int16_t frmHusband::comboCode(widgets::QDBCombo* c) const
{
    const dao::Variant v = c->Value();
    return hsbBlank(v) ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

bool frmHusband::validateName()
{
    const std::string name = dao::trim(txtIndvName_->text().toStdString());
    // Refuses a name starting with '*' or any character below it in ASCII, such as a quote, '#' or
    // '&'. The cast keeps bytes above 127, as in accented UTF-8 letters, from turning negative and
    // being refused too.
    if (name.empty() || static_cast<unsigned char>(name[0]) <= '*') {
        infoBox("Individual Name!!..Invalid Character");
        return false;
    }
    // A new client has no row of his own to leave out, so -1 is passed; while editing, his own
    // number keeps him from being reported as his own duplicate.
    const std::int32_t self = mode() == ui::kEditMoveAdd ? -1 : currentCode();
    if (hsbSameName(name, txtIndvPostNm_->text().toStdString(), self) != 0) {
        infoBox("Duplicate Individual Name");
        return false;
    }
    return true;
}

// Code 0 is treated like an empty box, because it means that no group was chosen.
bool frmHusband::checkFamily()
{
    const dao::Variant v = txtFmlyName_->Value();
    if (hsbBlank(v) || v.toLong() == 0) {
        infoBox("Family Name cannot be Blank");
        return false;
    }
    return true;
}

void frmHusband::focusQuietly(QWidget* w)
{
    // The refusal has been told: the box left on the way says it no again.
    quiet_ = true;
    w->setFocus();
    quiet_ = false;
}

// Repeats the name and group checks at save time, since on leaving a box they only warn and a box
// may never have been visited. The first failure stops the save and takes the user to its box.
bool frmHusband::check()
{
    if (!validateName()) {
        focusQuietly(txtIndvName_);
        return false;
    }
    if (!checkFamily()) {
        focusQuietly(txtFmlyName_);
        return false;
    }
    return true;
}

std::int32_t frmHusband::store(const dao::RowValues& row, bool add)
{
    // Inside the save's transaction nothing is asked: a client filed meanwhile
    // under the same name, or one removed meanwhile, refuses the save, and
    // the user is told once the transaction has been rolled back.
    clsIndvData d = data_;
    // Only the columns in the row map are overwritten on the copy, so what the record holds beyond
    // the form keeps its loaded value. Working on a copy also leaves data_ as it was if the save
    // fails.
    clsIndvData::quickRowMap().fromValues(row, d);
    if (add) {
        d.nIndvSno = 1;
        // The record's starting "0" is no address: the box is not on this form.
        d.sEmail2.clear();
    }
    const std::int32_t self = add ? -1 : currentCode();
    // check has already looked for a duplicate, but another user may have filed one since.
    // Throwing, rather than returning a code, is what makes the surrounding transaction roll back.
    if (hsbSameName(d.sIndvName, d.sIndvPostN, self) != 0)
        throw std::runtime_error("Individual Name!!..Same Individual Added by other User");
    if (!add && !clsIndvData::quickRecord().exists(kd::gdbAgent, {dao::Variant(static_cast<int>(self))}))
        throw std::runtime_error("The individual is no longer on file.");

    // The update object draws a new client's number and raises the family's
    // member count; nested in this transaction, it commits with it.
    updt_.Update(d, add ? 1 : 2);
    // Read after Update, because a new client's final number is known only then.
    return d.nIndvSno;
}

// The event is passed on to the base form in either case, so the box still handles its own loss of
// focus.
bool frmHusband::eventFilter(QObject* watched, QEvent* event)
{
    // A window or popup taking the focus is no leaving of the box.
    if (widgets::leftByUser(event) && isVisible() && !quiet_) leaving(static_cast<QWidget*>(watched));
    return ui::EntryForm::eventFilter(watched, event);
}

// Most branches only tell the user and let the focus go on; the service duration is the one that
// calls it back.
void frmHusband::leaving(QWidget* w)
{
    if (w == txtIndvPostNm_) {
        validateName();
    } else if (w == txtIndvTtle_) {
        if (comboCode(txtIndvTtle_) == kHsbTitleMiss) infoBox("Husband Title cannot be Miss");
    } else if (w == txtFmlyName_) {
        checkFamily();
    } else if (w == txtOccupation_) {
        occupationLeft();
    } else if (w == txtIndvDob_) {
        checkDob(true);
    } else if (w == txtIndvDobAc_) {
        checkDob(false);
    } else if (w == txtIndvDoM_) {
        checkDoM();
    } else if (w == txtServDuration_) {
        const dao::Currency v = txtServDuration_->currency();
        // Both 0 and 99 are accepted; -1 and 99.5 are refused.
        if (v < dao::Currency() || v > dao::Currency::fromWhole(99)) {
            // Never saved out of range: the box starts again from 0.
            txtServDuration_->setCurrency(dao::Currency());
            infoBox("Service Duration should be 0 -> 99");
            // The focus change is still under way here, so the return to the box waits for the
            // next turn of the event loop. The box is also the timer's context, so the call is
            // dropped if it is destroyed first.
            QTimer::singleShot(0, txtServDuration_, [box = txtServDuration_] { box->setFocus(); });
        }
    } else if (w == txtIncomPerMonth_) {
        incomeLeft();
    }
}

// Serves both birth dates, with self the box just left and other its counterpart. With 5 May 1980
// entered and 7 May 1980 in the other box, the user is warned once; the date is then remembered,
// so leaving the box again is silent. A difference is allowed to stand.
void frmHusband::checkDob(bool certificate)
{
    widgets::DateBox* self = certificate ? txtIndvDob_ : txtIndvDobAc_;
    widgets::DateBox* other = certificate ? txtIndvDobAc_ : txtIndvDob_;
    dao::Date& remembered = certificate ? rememberedDob_ : rememberedDobAc_;
    const std::optional<dao::Date> d = self->date();
    if (!d) {
        // Text that is no date the box itself refuses, in these words.
        if (self->isBlank()) infoBox(certificate ? "Blank Date of Birth" : "Blank Individual Date of Birth");
        return;
    }
    const std::optional<dao::Date> o = other->date();
    if (*d != remembered && o && *o != *d)
        infoBox(certificate ? "DOB is not equal to D.O.B.(Actual)" : "DOB is not equal to D.O.B.(Certificate)");
    remembered = *d;
    // An empty counterpart takes over the same date, while one that holds any text, even an
    // invalid date, is left alone.
    if (other->isBlank()) other->setDate(*d);
}

// Measures against the certificate birth date, or the actual one if the first is missing; without
// either there is nothing to compare. A marriage on the day of birth itself is not refused.
void frmHusband::checkDoM()
{
    const std::optional<dao::Date> m = txtIndvDoM_->date();
    if (!m || *m == rememberedDoM_) return;
    std::optional<dao::Date> birth = txtIndvDob_->date();
    if (!birth) birth = txtIndvDobAc_->date();
    if (birth && *birth > *m) {
        infoBox("Date of Marriage cannot be less than Date of Birth");
        return;
    }
    // Reached only by a date that passed, so a refused one is reported again each time the box is
    // left, unlike a birth date mismatch.
    rememberedDoM_ = *m;
}

void frmHusband::occupationStates(std::int16_t code)
{
    const bool service = code == kHsbOccService;
    for (QWidget* w : std::initializer_list<QWidget*>{txtIndvDsgn_, txtIndvENam_, txtServDuration_, txtIndvPENm_,
                                                      txtIncomPerMonth_, txtIndvSInc_})
        w->setEnabled(service);
    // Nature of duties and the tax box are switched on for service and off for a student; other
    // occupations leave their state as it is.
    if (service || code == kHsbOccStudent) {
        txtIndvOcc2_->setEnabled(service);
        chkIncomTax_->setEnabled(service);
    }
}

// Clears first and disables afterwards, so that values the user can no longer reach are not saved
// with the client.
void frmHusband::occupationLeft()
{
    const std::int16_t code = comboCode(txtOccupation_);
    if (code != kHsbOccService) {
        // Employment particulars belong to a client in service only.
        for (QLineEdit* e : {txtIndvDsgn_, txtIndvENam_, txtIndvPENm_, txtIndvSInc_}) e->clear();
        txtServDuration_->setCurrency(dao::Currency());
        txtIncomPerMonth_->setCurrency(dao::Currency());
        if (code == kHsbOccStudent) {
            txtIndvOcc2_->clear();
            chkIncomTax_->setChecked(false);
        }
    }
    occupationStates(code);
}

// Source of income and tax payer depend on the income, and the tax number on both income and tick.
// An income of 0 therefore empties and locks all three.
void frmHusband::incomeLeft()
{
    const bool income = txtIncomPerMonth_->currency() != dao::Currency();
    if (!income) {
        txtIndvSInc_->clear();
        // setChecked does not emit clicked, so incomeTaxClicked does not run and the tax number
        // has to be cleared here.
        chkIncomTax_->setChecked(false);
        txtIndvINum_->clear();
    }
    txtIndvSInc_->setEnabled(income);
    chkIncomTax_->setEnabled(income);
    txtIndvINum_->setEnabled(income && chkIncomTax_->isChecked());
}

// Runs on the user's own clicks only; removing the tick discards the number typed.
void frmHusband::incomeTaxClicked()
{
    if (!chkIncomTax_->isChecked()) txtIndvINum_->clear();
    txtIndvINum_->setEnabled(chkIncomTax_->isChecked());
}

void ShowHusbandDialog()
{
    auto* form = new frmHusband;
    ui::EntryDialog dlg;
    dlg.setForm(form);
    // The number must be in the global before the dialog is shown; 1 opens an empty form, another
    // value the client with that number.
    const std::int32_t code = ui::glNewMastCode;
    if (code == 1)
        form->openAdd(true, true);
    else
        form->openEdit(code, true, true);
    runModal(&dlg);
}

void installHusbandOpener()
{
    kit::registerModalDialog(ui::pickerform::Husband, [](const kit::FormCall& c) -> kit::DialogAnswer {
        // A call without arguments means a new client.
        ui::glNewMastCode = c.args.empty() ? 1 : static_cast<std::int32_t>(c.args[0].toLong());
        ShowHusbandDialog();
        // Opened on a client, the box stays on him whether or not he was saved.
        if (ui::glNewMastCode > 1) return dao::Variant(ui::glNewMastCode);
        // If the global is still 1 or lower there is no client to hand back, so the caller gets an
        // empty answer.
        return std::nullopt;
    });
}

}  // namespace kd::masters
