/*
 * Edits one row of the FAMILY table and, when its address changes, can carry the new address over
 * to the family's members in INDIVIDUAL. fetch loads the stored row into data_, check lays the
 * typed values over it and asks the address questions, and store writes the family and then the
 * members named in plan_. plan_ links the last two: check fills it, store uses and empties it, and
 * fetch drops one left behind. A deletion runs in a transaction of its own. The launcher at the
 * end registers the form for its openers.
 */
#include <masters/family.h>
#include <masters/individual.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/chngconf.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kFamilyCaption = "Family Information";
constexpr std::int16_t kFamilyFilter = 511;  // families above the built-in row 1

QToolBar* familyToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

// The order counts: place i is address line i + 1 in the description, in txtFmlyAdd_ and in the
// rule that a line opens only after the one before it.
const char* const kFmlyAddCols[4] = {"Fmly_Add1", "Fmly_Add2", "Fmly_Add3", "Fmly_Add4"};


// A code list's "none chosen": the family record's code 0.
const dao::Variant kFmlyNoCode{std::int16_t{0}};

const ui::FormDesc& familyForm()
{
    // The constructor finds its widgets by the names given here, or by the column name for the
    // address lines, so a changed name has to be changed there too.
    static const ui::FormDesc d =
        ui::FormDesc(data::agencyTable("FAMILY"))
            .section({}, 2)
            // "&&": a label with a buddy reads a single "&" as its shortcut letter.
            .codeList("Fmly_Title", "Title && Name", "txtFmlyTitle", 7).none(kFmlyNoCode)
            .field("Fmly_Name", {}, "txtfmlyName").wholeValue()
            .field("Fmly_PostN", {}, "txtFmlyPostNm").wholeValue().beside()
            // The name's row is a grid of its own: the boxes under it keep their share of the width.
            .section({}, 3)
            .codeList("Fmly_City", "City", "txtFmlyCity", 11).none(kFmlyNoCode)
            .codeList("City_Locat", "Locality", "txtFmlyLocat", 12).none(kFmlyNoCode)
            .field("Fmly_ScheduleNo", "Schedule No", "txtScheduleNo").size(10)
            .page("Address", 2)
            .field(kFmlyAddCols[0], {}, "txtFmlyAdd1").span(2)
            .field(kFmlyAddCols[1], {}, "txtFmlyAdd2").span(2)
            .field(kFmlyAddCols[2], {}, "txtFmlyAdd3").span(2)
            .field(kFmlyAddCols[3], {}, "txtFmlyAdd4").span(2)
            .field("Fmly_PhnO", "Phone Numbers (Off.)", "txtFmlyPhnO")
            .field("Fmly_PhnR", "(Resi.)", "txtFmlyPhnR")
            .page("Mobile-EMail", 1)
            .field("Fmly_Mobil", "Mobile No", "txtFmlyMobil")
            .field("Fmly_PagNo", "Pager No", "txtFmlyPagNo")
            .field("Fmly_EMail", "E-Mail", "txtFmlyEMail")
            .field("Fmly_FaxNo", "Fax No", "txtFmlyFaxNo");
    return d;
}

// Any answer but Yes counts as no.
bool familyYes(const std::string& text)
{
    return widgets::MsgBox(text, widgets::msgbox::YesNo | widgets::msgbox::Question, kTitle) == widgets::msgbox::Yes;
}

}  // namespace

frmFamily::frmFamily(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmFamily");
    fields_.build(this, familyForm())->addLayout(buttonRow());
    txtfmlyName_ = fields_.get<QLineEdit>("txtfmlyName");
    txtFmlyPostNm_ = fields_.get<QLineEdit>("txtFmlyPostNm");
    txtScheduleNo_ = fields_.get<QLineEdit>("txtScheduleNo");
    for (int i = 0; i < 4; ++i) txtFmlyAdd_[i] = fields_.get<QLineEdit>(kFmlyAddCols[i]);
    txtFmlyPhnR_ = fields_.get<QLineEdit>("txtFmlyPhnR");
    txtFmlyMobil_ = fields_.get<QLineEdit>("txtFmlyMobil");
    SSTab1_ = fields_.pages();

    okButton()->setStatusTip("Update the current Family Information");
    cancelButton()->setStatusTip("Cancel the current operation");
    deleteButton()->setStatusTip("Delete the current Family Information");

    for (QLineEdit* line : txtFmlyAdd_) {
        line->installEventFilter(this);
        // Typing in one line opens the next at once; clearing the lines after a gap waits until a
        // line is left.
        connect(line, &QLineEdit::textChanged, this, [this] { EnableAddressLines(); });
    }
    for (QLineEdit* e : {txtFmlyPostNm_, txtScheduleNo_, txtFmlyPhnR_}) e->installEventFilter(this);
}

frmFamily::~frmFamily() = default;

void frmFamily::Addn(bool ibOnceOnly, bool ibAllowAddition) { open(1, true, ibOnceOnly, ibAllowAddition); }

void frmFamily::Altr(std::int32_t inFmlySno, bool ibOnceOnly, bool ibAllowAddition)
{
    open(inFmlySno, false, ibOnceOnly, ibAllowAddition);
}

void frmFamily::open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition)
{
    // Every road here (menu, kit routine, an opener elsewhere) meets the right.
    if (!openIfAllowed(shell::rightHeld("frmFamily"), sno, add, onceOnly, allowAddition)) return;
    showForm(this, false);
}

void frmFamily::prepare(Setup& s)
{
    if (!onceOnly() && !toolBar()) setToolBar(familyToolBar());
    s.caption = kFamilyCaption;
    s.what = "The family";
    s.db = kd::gdbAgent;
    s.table = openTable(kd::gdbAgent, "FAMILY", "O_FMLY_SNO");
    s.codeIndex = "O_FMLY_SNO";
    s.nameIndex = "O_FMLY_NAME";
    s.codeField = "Fmly_Sno";
    s.nameField = "Fmly_Name";
    s.filterId = kFamilyFilter;
    s.okCancelKeys = true;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;  // typed changes are not dropped unasked
    data_.init();
    updt_.init(kd::gdbAgent);

    fields_.bind(binder());
}

dao::RowValues frmFamily::fetch(std::int32_t code, bool add)
{
    updt_.Store(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, code);
    // A plan left by a save that failed after check must not reach the family loaded now.
    plan_ = {};
    return clsFmlyData::rowMap().toValues(data_);
}

void frmFamily::shown()
{
    // textChanged is sent only when a text really changes, so the state is worked out again after
    // a load.
    EnableAddressLines();
    SSTab1_->setCurrentIndex(0);
}

// check calls this before the address questions, which compare data_, and store calls it again
// with the row to be written.
void frmFamily::collect(const dao::RowValues& row) { clsFmlyData::rowMap().fromValues(row, data_); }

// Runs at the save and when the user moves on from txtFmlyPostNm. The two texts must be unique as
// a pair: "Green" with "A" and "Green" with "B" may both exist, but "GREEN " with "a" clashes with
// the first. The row being edited is left out by its number.
bool frmFamily::ValidateFamilyName()
{
    const std::string name = dao::trim(str(txtfmlyName_->text()));
    const std::string post = dao::trim(str(txtFmlyPostNm_->text()));
    if (name.empty()) {
        infoBox("Family Name can't be Blank");
        return false;
    }
    // The first byte has to lie above '*' (42): '(' is 40 and is refused, '+' is 43 and passes.
    if (static_cast<unsigned char>(name[0]) <= static_cast<unsigned char>('*')) {
        infoBox("Invalid Character in Family Name");
        return false;
    }
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE upper(trim(ifnull(Fmly_Name, ''))) = ? "
        "AND upper(trim(ifnull(Fmly_PostN, ''))) = ? AND Fmly_Sno <> ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(name)), dao::Variant(dao::upper(post)), dao::Variant(static_cast<int>(currentCode()))});
    const bool clash = !rs.eof();
    rs.close();
    if (clash) {
        infoBox("Duplicate Family Name");
        return false;
    }
    return true;
}

bool frmFamily::ValidateScheduleNo()
{
    const std::string no = dao::trim(str(txtScheduleNo_->text()));
    if (no.empty()) return true;  // any number of families may have none
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE upper(trim(ifnull(Fmly_ScheduleNo, ''))) = ? AND Fmly_Sno <> ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(no)), dao::Variant(static_cast<int>(currentCode()))});
    const bool clash = !rs.eof();
    rs.close();
    if (clash) {
        infoBox("Duplicate Schedule No");
        return false;
    }
    return true;
}

// Asks whether the members' addresses shall follow the family's and puts the chosen members into
// plan. Each way out before the list is read leaves plan without members, and store then writes
// the family alone. data_ must already hold the typed values.
bool frmFamily::askAddressCopy(FmlyAddrCopy& plan)
{
    plan = {};
    if (mode() != ui::kEditMoveEdit || data_.nFmlyINum < 1) return false;
    const std::string* const was[6] = {&data_.soFmlyAdd1, &data_.soFmlyAdd2, &data_.soFmlyAdd3,
                                       &data_.soFmlyAdd4, &data_.soFmlyPhnR, &data_.soFmlyPhnO};
    const std::string* const now[6] = {&data_.sFmlyAdd1, &data_.sFmlyAdd2, &data_.sFmlyAdd3,
                                       &data_.sFmlyAdd4, &data_.sFmlyPhnR, &data_.sFmlyPhnO};
    bool anyBefore = false, differs = false;
    for (int i = 0; i < 6; ++i) {
        anyBefore = anyBefore || !was[i]->empty();
        // Letter case and outer blanks do not count: "12 main road" changed to "12 Main Road" asks
        // nothing.
        differs = differs || !dao::iequals(dao::trim(*was[i]), dao::trim(*now[i]));
    }
    // A first address for a family that had none, or a change of city or
    // mobile alone, leaves the members as they are.
    if (!anyBefore || !differs) return false;

    // The dialog answers through these globals: the flag is cleared first, so a dialog left
    // without agreement reads as no, and the date starts as the run date.
    ui::gbAddrChange = false;
    ui::gdAddrChangeDate = runDate();
    ui::frmChngConf::Show(this);
    if (!ui::gbAddrChange) return false;
    if (!familyYes("Change addresses of all related individuals")) return false;
    const bool confirmEach = familyYes("Confirm before Changing Address of every individual");
    plan.post = familyYes("Post Changes in Address Change File");
    plan.effective = ui::gdAddrChangeDate;

    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Fmly_Sno = ? ORDER BY FmlySno_Id, Indv_Sno",
        dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(static_cast<int>(data_.nFmlySno))});
    // All names are read and the recordset is closed before the questions start, so this query
    // does not stay open while the user decides.
    std::vector<std::pair<std::int32_t, std::string>> members;
    for (; !rs.eof(); rs.moveNext())
        members.emplace_back(rs.value("Indv_Sno").toLong(),
                             rs.value("Indv_Name").isNull() ? std::string() : dao::trimRight(rs.value("Indv_Name").toString()));
    rs.close();
    // Without confirmEach no question is asked and every member is listed; with it, yes, no, yes
    // for three members lists the first and the third.
    for (const auto& [sno, name] : members)
        if (!confirmEach || familyYes("Change Address of " + name)) plan.members.push_back(sno);
    return !plan.members.empty();
}

bool frmFamily::check()
{
    // Both checks run, so both messages can come from one save.
    const bool nameOk = ValidateFamilyName();
    const bool scheduleOk = ValidateScheduleNo();
    if (!nameOk || !scheduleOk) return false;
    collect(binder().values());
    if (const std::int32_t other = updt_.SameFamily(data_)) {
        // Stored by another user meanwhile: nothing is written, and a new
        // family becomes that one. An edited family stays as typed, so its
        // address never reaches another family's members.
        infoBox("Same Family Added by other User");
        if (mode() == ui::kEditMoveAdd) {
            // The typed entry is given up for the stored family and must not count as unsaved
            // changes.
            binder().setChanged(false);
            showChosen(other);
            if (onceOnly()) closeAs(1);
        }
        return false;
    }
    // Asked last, so a save that the checks refuse brings no address questions. The result is not
    // needed: an empty member list tells store the same.
    askAddressCopy(plan_);
    return true;
}

std::int32_t frmFamily::store(const dao::RowValues& row, bool add)
{
    collect(row);
    // The write runs on a copy that data_ takes over at the end, so a step that throws does not
    // leave data_ with what Write changed.
    clsFmlyData work = data_;
    updt_.Write(work, add ? ui::kEditMoveAdd : ui::kEditMoveEdit);
    if (!add && !plan_.members.empty()) {
        for (const std::int32_t sno : plan_.members) {
            clsIndvData member;
            // A member removed or moved since the question keeps its address.
            if (!clsIndvData::mailingRecord().find(kd::gdbAgent, {dao::Variant(static_cast<int>(sno))}, member) ||
                member.nFmlySno != work.nFmlySno)
                continue;
            // The old address has to be filed before the lines below overwrite it in member.
            if (plan_.post)
                PostIndvOldAddress(kd::gdbAgent,
                                   {sno, member.sIndvName,
                                    {member.sIndvAdd1, member.sIndvAdd2, member.sIndvAdd3, member.sIndvAdd4,
                                     member.sIndvPhnR, member.sIndvPhnO},
                                    member.nIndvCity, member.nCityLocat},
                                   plan_.effective, "M");
            member.sIndvAdd1 = work.sFmlyAdd1, member.sIndvAdd2 = work.sFmlyAdd2;
            member.sIndvAdd3 = work.sFmlyAdd3, member.sIndvAdd4 = work.sFmlyAdd4;
            member.sIndvPhnR = work.sFmlyPhnR, member.sIndvPhnO = work.sFmlyPhnO;
            member.nIndvCity = work.nFmlyCity, member.nCityLocat = work.nCityLocat;
            clsIndvData::mailingRecord().update(kd::gdbAgent, member);
        }
    }
    plan_ = {};
    data_ = work;
    return work.nFmlySno;
}

bool frmFamily::canDelete(std::int32_t code)
{
    // Read from the table and not from data_, so members who joined since the form was filled are
    // counted.
    clsFmlyData stored;
    if (!clsFmlyData::record().find(kd::gdbAgent, {dao::Variant(static_cast<int>(code))}, stored)) {
        ui::modLibMisc::ShowSysError("frmFmlyEdit:VldDelete", 1023);
        return false;
    }
    if (stored.nFmlyINum != 0 || code <= 1) {
        infoBox("Deletion of this Family (Group) is not possible");
        return false;
    }
    return true;
}

void frmFamily::remove(std::int32_t code)
{
    data_.nFmlySno = code;
    updt_.Remove(data_);
}

// canDelete has looked at the members before the question; Remove can still refuse inside the
// transaction, and the error then becomes a message and a false result.
bool frmFamily::deleteEntry(std::int32_t code)
{
    try {
        dao::inTransaction(kd::gdbAgent.workspace(), [&] { remove(code); });
    } catch (const dao::Error& e) {
        // A member joined while the question was open.
        infoBox(e.number() == clsFmlyUpdt::kFamilyHasMembers ? std::string("Deletion of this Family (Group) is not possible")
                                                              : "The family could not be deleted.\n" + describe(e));
        return false;
    } catch (const std::exception& e) {
        infoBox("The family could not be deleted.\n" + describe(e));
        return false;
    }
    return true;
}

bool frmFamily::select()
{
    if (onceOnly()) return false;
    std::int32_t code = currentCode();
    std::string name, post;
    std::int16_t title = 0;
    if (ui::modComnNscL::PickFamily(static_cast<std::uint8_t>(mode()), code, "Group Index", kFamilyFilter, name, post,
                                    title))
        showChosen(code);
    return true;
}

void frmFamily::EnableAddressLines()
{
    for (int i = 1; i < 4; ++i) txtFmlyAdd_[i]->setEnabled(!txtFmlyAdd_[i - 1]->text().isEmpty());
}

void frmFamily::ClearAddressTail()
{
    // Front to back, so that one gap empties everything behind it: from "A", "", "C", "D" first
    // "C" goes and then, as its line is now empty, "D". The other way round "D" would stay.
    for (int i = 1; i < 4; ++i)
        if (txtFmlyAdd_[i - 1]->text().isEmpty() && !txtFmlyAdd_[i]->text().isEmpty()) txtFmlyAdd_[i]->clear();
    EnableAddressLines();
}

bool frmFamily::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The user moved on (not a box or another window taking the focus).
        const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        // Address lines are tidied however the focus was lost, as that shows no message. The two
        // checks below can show message boxes, which take the focus themselves, so they run only
        // when the user moved on.
        if (std::find(std::begin(txtFmlyAdd_), std::end(txtFmlyAdd_), watched) != std::end(txtFmlyAdd_)) {
            ClearAddressTail();
        } else if (movedOn && watched == txtFmlyPostNm_) {
            ValidateFamilyName();
        } else if (movedOn && watched == txtScheduleNo_) {
            ValidateScheduleNo();
        } else if (reason == Qt::TabFocusReason && watched == txtFmlyPhnR_) {
            // Tab from the last box of the Address page goes on to the next page. The page is
            // turned first, because a box on a hidden page cannot take the focus.
            SSTab1_->setCurrentIndex(1);
            txtFmlyMobil_->setFocus(Qt::TabFocusReason);
        }
    }
    return ui::EntryForm::eventFilter(watched, event);
}

void installFamilyOpeners()
{
    // The form meets its right itself, so the pickers may run this launcher as it is.
    shell::registerForm(ui::pickerform::Family, [](const shell::FormCall& c) {
        auto* f = new frmFamily;
        // An argument that was not given takes its default: Altr with 25 alone opens family 25
        // with false and true.
        const auto flag = [&](std::size_t i, bool dflt) { return c.args.size() > i ? c.args[i].toBool() : dflt; };
        // Altr without a number falls through to the last branch and opens as Menu does, with
        // true.
        if (c.method == "Altr" && !c.args.empty())
            f->Altr(c.args[0].toLong(), flag(1, false), flag(2, true));
        else if (c.method == "Addn")
            f->Addn(flag(0, false), flag(1, true));
        else
            f->Menu(flag(0, true));
    });
}

}  // namespace kd::masters
