#include <masters/husband_form.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/lanctrl.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
std::string hsbText(const dao::Variant& v) { return hsbBlank(v) ? std::string() : dao::trim(v.toString()); }
dao::Currency hsbMoney(const dao::Variant& v) { return hsbBlank(v) ? dao::Currency() : v.toCurrency(); }
bool hsbValidDate(dao::Date d) { return !data::ComnConvZenw::IsInvalidDate(dao::Variant(d)); }
dao::Variant hsbDateShown(dao::Date d) { return hsbValidDate(d) ? dao::Variant(d) : dao::Variant(dao::Null); }
dao::Date hsbDateOf(const dao::Variant& v)
{
    return data::ComnConvZenw::IsInvalidDate(v) ? data::ComnConvZenw::GetBaseDate() : v.toDate();
}

// Another client filed under this name and post name (letter case and
// outer blanks aside); 0 when none.
std::int32_t hsbSameName(const std::string& name, const std::string& post, std::int32_t self)
{
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno FROM INDIVIDUAL WHERE upper(trim(Indv_Name)) = ? AND upper(trim(ifnull(Indv_PostN, ''))) = ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(dao::trim(name))), dao::Variant(dao::upper(dao::trim(post)))});
    std::int32_t other = 0;
    for (; !rs.eof() && other == 0; rs.moveNext()) {
        const std::int32_t n = rs.value("Indv_Sno").toLong();
        if (n != self) other = n;
    }
    rs.close();
    return other;
}

}  // namespace

frmHusband::frmHusband(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmHusband");
    setWindowTitle("Husband Information");
    auto line = [](QWidget* owner, const char* name) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(name);
        return e;
    };
    auto combo = [](QWidget* owner, const char* name) {
        auto* c = new widgets::QDBCombo(owner);
        c->setObjectName(name);
        return c;
    };
    auto dateBox = [](QWidget* owner, const char* name) {
        auto* d = new widgets::DateBox(owner);
        d->setObjectName(name);
        return d;
    };

    txtIndvTtle_ = combo(this, "txtIndvTtle");
    txtIndvName_ = line(this, "txtIndvName");
    txtIndvPostNm_ = line(this, "txtIndvPostNm");
    btnMale_ = new QRadioButton("Male", this);
    btnMale_->setObjectName("btnIndvSex_0");
    btnFemale_ = new QRadioButton("Female", this);
    btnFemale_->setObjectName("btnIndvSex_1");
    sexGroup_ = new QButtonGroup(this);
    sexGroup_->addButton(btnMale_);
    sexGroup_->addButton(btnFemale_);
    txtIndvRlgn_ = combo(this, "txtIndvRlgn");
    txtIndvFNam_ = line(this, "txtIndvFNam");
    txtFmlyName_ = combo(this, "txtFmlyName");

    ssFrameDates_ = new QGroupBox(this);
    ssFrameDates_->setObjectName("ssFrameDates");
    txtIndvDob_ = dateBox(ssFrameDates_, "txtIndvDob");
    txtIndvDobAc_ = dateBox(ssFrameDates_, "txtIndvDobAc");
    txtIndvDoM_ = dateBox(ssFrameDates_, "txtIndvDoM");

    ssFrameMiscInformation_ = new QGroupBox(this);
    ssFrameMiscInformation_->setObjectName("ssFrameMiscInformation");
    QWidget* misc = ssFrameMiscInformation_;
    txtIndvEdqu_ = line(misc, "txtIndvEdqu");
    txtOccupation_ = combo(misc, "txtOccupation");
    txtIndvOcc2_ = line(misc, "txtIndvOcc2");
    txtIndvDsgn_ = line(misc, "txtIndvDsgn");
    txtServDuration_ = new widgets::RealBox(misc);
    txtServDuration_->setObjectName("txtServDuration");
    // A negative duration is typed to be refused with the range message.
    txtServDuration_->setAllowNegative(true);
    txtIndvENam_ = line(misc, "txtIndvENam");
    txtIndvPENm_ = line(misc, "txtIndvPENm");
    txtIncomPerMonth_ = new widgets::RealBox(misc);
    txtIncomPerMonth_->setObjectName("txtIncomPerMonth");
    txtIndvSInc_ = line(misc, "txtIndvSInc");
    chkIncomTax_ = new QCheckBox("Income Tax Payer", misc);
    chkIncomTax_->setObjectName("chkIncomTax");
    txtIndvINum_ = line(misc, "txtIndvINum");

    auto* top = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(text, this); };
    top->addWidget(label("Title :"), 0, 0);
    top->addWidget(txtIndvTtle_, 0, 1);
    top->addWidget(txtIndvName_, 0, 2);
    top->addWidget(txtIndvPostNm_, 0, 3);
    auto* sexBox = new QHBoxLayout;
    sexBox->addWidget(label("Sex"));
    sexBox->addWidget(btnMale_);
    sexBox->addWidget(btnFemale_);
    top->addLayout(sexBox, 1, 0, 1, 2);
    top->addWidget(label("Religion :"), 1, 2);
    top->addWidget(txtIndvRlgn_, 1, 3);
    top->addWidget(label("Father's Name :"), 2, 0);
    top->addWidget(txtIndvFNam_, 2, 1, 1, 3);
    top->addWidget(label("Group Name :"), 3, 0);
    top->addWidget(txtFmlyName_, 3, 1, 1, 3);

    auto* dates = new QGridLayout(ssFrameDates_);
    dates->addWidget(new QLabel("Birth (Certificate)", ssFrameDates_), 0, 0);
    dates->addWidget(txtIndvDob_, 1, 0);
    dates->addWidget(new QLabel("Birth (Actual)", ssFrameDates_), 0, 1);
    dates->addWidget(txtIndvDobAc_, 1, 1);
    dates->addWidget(new QLabel("Marriage", ssFrameDates_), 0, 2);
    dates->addWidget(txtIndvDoM_, 1, 2);

    auto* m = new QGridLayout(misc);
    int r = 0;
    auto row = [&](const char* text, QWidget* w) {
        m->addWidget(new QLabel(text, misc), r, 0);
        m->addWidget(w, r++, 1);
    };
    row("Qualification", txtIndvEdqu_);
    row("Occupation", txtOccupation_);
    row("Nature of Duties", txtIndvOcc2_);
    row("Designation", txtIndvDsgn_);
    row("Service Duration", txtServDuration_);
    row("Employer's Name", txtIndvENam_);
    row("Previous Employer", txtIndvPENm_);
    row("Income Per Month", txtIncomPerMonth_);
    row("Source of Income", txtIndvSInc_);
    m->addWidget(chkIncomTax_, r++, 1);
    row("Income Tax Number", txtIndvINum_);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(ssFrameDates_);
    box->addWidget(ssFrameMiscInformation_);
    box->addLayout(buttonRow());

    connect(btnMale_, &QRadioButton::clicked, this, [this] { sexClicked("M"); });
    connect(btnFemale_, &QRadioButton::clicked, this, [this] { sexClicked("F"); });
    connect(chkIncomTax_, &QCheckBox::clicked, this, [this] { incomeTaxClicked(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtIndvPostNm_, txtIndvTtle_, txtFmlyName_, txtOccupation_,
                                                      txtIndvDob_, txtIndvDobAc_, txtIndvDoM_, txtServDuration_,
                                                      txtIncomPerMonth_})
        w->installEventFilter(this);
}

frmHusband::~frmHusband()
{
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
    connect(txtFmlyName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& rs, bool* accept) { *accept = rs.value("Fmly_Sno").toLong() > 1; });
    txtFmlyName_->setRecordSource(families_);

    ui::Binder& b = binder();
    b.setTable(data::agencyTable("INDIVIDUAL"));
    b.bindCodeList("Indv_Ttle", txtIndvTtle_, kd::gdbCommon, 7, false);
    b.bind("Indv_Name", txtIndvName_);
    b.bind("Indv_PostN", txtIndvPostNm_);
    sayWhenFull(txtIndvPostNm_, kPostNameSize);
    b.bindCodeList("Indv_Rlgn", txtIndvRlgn_, kd::gdbCommon, 14, false);
    b.bind("Indv_FNam", txtIndvFNam_);
    b.bind("Fmly_Sno", txtFmlyName_);
    b.bind("Indv_Dob", txtIndvDob_);
    b.bind("Indv_DobAc", txtIndvDobAc_);
    b.bind("Indv_DoM", txtIndvDoM_);
    b.bind("Indv_Edqu", txtIndvEdqu_);
    b.bindCodeList("Indv_Occ1", txtOccupation_, kd::gdbCommon, 9, false);
    b.bind("Indv_Occ2", txtIndvOcc2_);
    b.bind("Indv_Dsgn", txtIndvDsgn_);
    b.bind("Indv_DSer", txtServDuration_);
    b.bind("Indv_ENam", txtIndvENam_);
    b.bind("Indv_PENm", txtIndvPENm_);
    b.bind("Indv_InPm", txtIncomPerMonth_);
    b.bind("Indv_Sinc", txtIndvSInc_);
    b.bind("Indv_IcTx", chkIncomTax_);
    b.bind("Indv_INum", txtIndvINum_);
}

dao::RowValues frmHusband::fetch(std::int32_t code, bool add)
{
    data_.init();
    bool onFile = false;
    if (!add) {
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
    sex_ = data_.sIndvSex;
    rememberedDob_ = data_.dIndvDob;
    rememberedDobAc_ = data_.dIndvDobAc;
    rememberedDoM_ = hsbValidDate(data_.dIndvDoM) ? data_.dIndvDoM : data::ComnConvZenw::GetBaseDate();

    auto code16 = [](std::int16_t c) { return dao::Variant(static_cast<int>(c)); };
    return {{"Indv_Ttle", code16(data_.nIndvTtle)},
            {"Indv_Name", dao::Variant(dao::trim(data_.sIndvName))},
            {"Indv_PostN", dao::Variant(dao::trim(data_.sIndvPostN))},
            {"Indv_Rlgn", code16(data_.nIndvRlgn)},
            {"Indv_FNam", dao::Variant(dao::trim(data_.sIndvFNam))},
            {"Fmly_Sno", dao::Variant(static_cast<int>(data_.nFmlySno))},
            {"Indv_Dob", hsbDateShown(data_.dIndvDob)},
            {"Indv_DobAc", hsbDateShown(data_.dIndvDobAc)},
            {"Indv_DoM", hsbDateShown(data_.dIndvDoM)},
            {"Indv_Edqu", dao::Variant(dao::trim(data_.sIndvEdqu))},
            {"Indv_Occ1", code16(data_.nIndvOcc1)},
            {"Indv_Occ2", dao::Variant(dao::trim(data_.sIndvOcc2))},
            {"Indv_Dsgn", dao::Variant(dao::trim(data_.sIndvDsgn))},
            {"Indv_DSer", dao::Variant(data_.cIndvDSer)},
            {"Indv_ENam", dao::Variant(dao::trim(data_.sIndvENam))},
            {"Indv_PENm", dao::Variant(dao::trim(data_.sIndvPENm))},
            {"Indv_InPm", dao::Variant(data_.cIndvInPm)},
            {"Indv_Sinc", dao::Variant(dao::trim(data_.sIndvSinc))},
            {"Indv_IcTx", dao::Variant(data_.bIndvIcTx)},
            {"Indv_INum", dao::Variant(dao::trim(data_.sIndvINum))}};
}

void frmHusband::shown()
{
    // A code other than M or F selects neither option.
    sexGroup_->setExclusive(false);
    btnMale_->setChecked(sex_ == "M");
    btnFemale_->setChecked(sex_ == "F");
    sexGroup_->setExclusive(true);
    // The dialog never deletes a client.
    deleteButton()->setEnabled(false);
    // A stored occupation shows the inputs it allows, as leaving its box would.
    if (data_.nIndvOcc1 != 0) occupationStates(data_.nIndvOcc1);
}

std::int16_t frmHusband::comboCode(widgets::QDBCombo* c) const
{
    const dao::Variant v = c->Value();
    return hsbBlank(v) ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

void frmHusband::sexClicked(const char* code)
{
    sex_ = code;
    binder().setChanged(true);
}

bool frmHusband::validateName()
{
    const std::string name = dao::trim(txtIndvName_->text().toStdString());
    if (name.empty() || static_cast<unsigned char>(name[0]) <= '*') {
        infoBox("Individual Name!!..Invalid Character");
        return false;
    }
    const std::int32_t self = mode() == ui::kEditMoveAdd ? -1 : currentCode();
    if (hsbSameName(name, txtIndvPostNm_->text().toStdString(), self) != 0) {
        infoBox("Duplicate Individual Name");
        return false;
    }
    return true;
}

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
    const std::int32_t self = add ? -1 : currentCode();
    if (hsbSameName(hsbText(row.at("Indv_Name")), hsbText(row.at("Indv_PostN")), self) != 0)
        throw std::runtime_error("Individual Name!!..Same Individual Added by other User");
    if (!add) {
        dao::Recordset rs = setup().table;
        rs.setIndex("O_INDV_SNO");
        rs.seek("=", {dao::Variant(static_cast<int>(self))});
        if (rs.noMatch()) throw std::runtime_error("The individual is no longer on file.");
    }

    clsIndvData d = data_;
    auto code = [&](const char* c) {
        const dao::Variant& v = row.at(c);
        return hsbBlank(v) ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
    };
    d.nIndvTtle = code("Indv_Ttle");
    d.sIndvName = hsbText(row.at("Indv_Name"));
    d.sIndvPostN = hsbText(row.at("Indv_PostN"));
    d.sIndvSex = sex_;
    d.nIndvRlgn = code("Indv_Rlgn");
    d.sIndvFNam = hsbText(row.at("Indv_FNam"));
    d.nFmlySno = hsbBlank(row.at("Fmly_Sno")) ? 0 : row.at("Fmly_Sno").toLong();
    d.dIndvDob = hsbDateOf(row.at("Indv_Dob"));
    d.dIndvDobAc = hsbDateOf(row.at("Indv_DobAc"));
    d.dIndvDoM = hsbDateOf(row.at("Indv_DoM"));
    d.sIndvEdqu = hsbText(row.at("Indv_Edqu"));
    d.nIndvOcc1 = code("Indv_Occ1");
    d.sIndvOcc2 = hsbText(row.at("Indv_Occ2"));
    d.sIndvDsgn = hsbText(row.at("Indv_Dsgn"));
    d.cIndvDSer = hsbMoney(row.at("Indv_DSer"));
    d.sIndvENam = hsbText(row.at("Indv_ENam"));
    d.sIndvPENm = hsbText(row.at("Indv_PENm"));
    d.cIndvInPm = hsbMoney(row.at("Indv_InPm"));
    d.sIndvSinc = hsbBlank(row.at("Indv_Sinc")) ? std::string() : row.at("Indv_Sinc").toString();
    d.bIndvIcTx = !hsbBlank(row.at("Indv_IcTx")) && row.at("Indv_IcTx").toBool();
    d.sIndvINum = hsbText(row.at("Indv_INum"));
    if (add) d.nIndvSno = 1;

    // The update object draws a new client's number and raises the family's
    // member count; nested in this transaction, it commits with it.
    updt_.Update(d, add ? 1 : 2);
    return d.nIndvSno;
}

bool frmHusband::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible() && !quiet_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A window or popup taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaving(static_cast<QWidget*>(watched));
    }
    return ui::EntryForm::eventFilter(watched, event);
}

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
        if (v < dao::Currency() || v > dao::Currency::fromWhole(99)) {
            // Never saved out of range: the box starts again from 0.
            txtServDuration_->setCurrency(dao::Currency());
            infoBox("Service Duration should be 0 -> 99");
            QTimer::singleShot(0, txtServDuration_, [box = txtServDuration_] { box->setFocus(); });
        }
    } else if (w == txtIncomPerMonth_) {
        incomeLeft();
    }
}

void frmHusband::checkDob(bool certificate)
{
    widgets::DateBox* self = certificate ? txtIndvDob_ : txtIndvDobAc_;
    widgets::DateBox* other = certificate ? txtIndvDobAc_ : txtIndvDob_;
    dao::Date& remembered = certificate ? rememberedDob_ : rememberedDobAc_;
    const std::optional<dao::Date> d = self->date();
    if (!d) {
        if (self->isBlank()) infoBox(certificate ? "Blank Date of Birth" : "Blank Individual Date of Birth");
        else infoBox(certificate ? "Invalid Date of Birth" : "Invalid Individual Date of Birth");
        return;
    }
    const std::optional<dao::Date> o = other->date();
    if (*d != remembered && o && *o != *d)
        infoBox(certificate ? "DOB is not equal to D.O.B.(Actual)" : "DOB is not equal to D.O.B.(Certificate)");
    remembered = *d;
    if (other->isBlank()) other->setDate(*d);
}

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
    rememberedDoM_ = *m;
}

void frmHusband::occupationStates(std::int16_t code)
{
    const bool service = code == kHsbOccService;
    for (QWidget* w : std::initializer_list<QWidget*>{txtIndvDsgn_, txtIndvENam_, txtServDuration_, txtIndvPENm_,
                                                      txtIncomPerMonth_, txtIndvSInc_})
        w->setEnabled(service);
    if (service || code == kHsbOccStudent) {
        txtIndvOcc2_->setEnabled(service);
        chkIncomTax_->setEnabled(service);
    }
}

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

void frmHusband::incomeLeft()
{
    const bool income = txtIncomPerMonth_->currency() != dao::Currency();
    if (!income) {
        txtIndvSInc_->clear();
        chkIncomTax_->setChecked(false);
        txtIndvINum_->clear();
    }
    txtIndvSInc_->setEnabled(income);
    chkIncomTax_->setEnabled(income);
    txtIndvINum_->setEnabled(income && chkIncomTax_->isChecked());
}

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
    const std::int32_t code = ui::glNewMastCode;
    if (code == 1)
        form->openAdd(true, true);
    else
        form->openEdit(code, true, true);
    runModal(&dlg);
}

void installHusbandOpener() { ui::formOpeners().husband = &ShowHusbandDialog; }

}  // namespace kd::masters
