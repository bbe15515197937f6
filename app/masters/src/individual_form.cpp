/*
 * Shows one client's record for entry, change and deletion, in a form built from a table of field
 * descriptions. The openers at the end create the form and call Addn, Altr or Menu; the first two
 * go through open, which checks the user's right before showing anything. A client is read into
 * rec_ by fetch, which raises filling_ so that setting the boxes does not count as a change, and
 * shown lowers it again. Saving runs the other way: check validates, copies the boxes back into
 * rec_ and writes it, so store only reports the number. Husband and group travel in hsno_ and
 * fsno_, apart from the bound boxes. Deletion has two steps, with canDelete asking the questions
 * and deleteEntry acting on the answers.
 */
#include <masters/individual_form.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/binder.h>
#include <ui/choices.h>
#include <ui/clientupkeep.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <kit/dialogs.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kIndfCaption = "Individual Information";

// Gives null when there is no main window, and also when that window has no tool bar of this name,
// so the result needs no further search but may be empty.
QToolBar* indfToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

// A code list's "none chosen": the client record's code 0.
const dao::Variant kIndfNoCode{std::int16_t{0}};

// Shared by the form description and takeDatesAndCategories, so both agree on the names. Names
// count from 0 but columns from 1: entry 0, txtIndvCatg0, shows Indv_Catg1.
const char* const kIndfCatgNames[5] = {"txtIndvCatg0", "txtIndvCatg1", "txtIndvCatg2", "txtIndvCatg3", "txtIndvCatg4"};

// Describes each box by column, label, control name, kind and size. The control names are the keys
// by which the take functions later look the widgets up, so a name changed here must change there
// as well. The order of the page calls fixes the tab numbers, and vldDatesNotAhead relies on
// "Important Dates" being tab 1.
const ui::FormDesc& individualForm()
{
    using ui::EntryKind;
    // Built on the first call and kept for the whole run; later forms share the same description,
    // so nothing in it may depend on one client.
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        f.section({}, 2)
            .codeList("Indv_Ttle", "Title :", "txtIndvTtle", 7).none(kIndfNoCode)
            .field("Indv_Name", "Name :", "txtIndvName").size(30).wholeValue()
            .field("Indv_PostN", {}, "txtIndvPostNm").size(5).beside().wholeValue();
        // The name's row is a grid of its own: the boxes under it keep their share of the width.
        f.section({}, 2)
            .field("Indv_FNam", "Father's Name :", "txtIndvFNam").size(30)
            .options("Indv_Sex", {}, "fraIndvSex", {{"M", "Male", "btnIndvSex0"}, {"F", "Female", "btnIndvSex1"}})
            .codeList("Indv_Rlgn", "Religion :", "txtIndvRlgn", 14).none(kIndfNoCode)
            // The husband and the group pickers read the form's own recordsets.
            .field("Indv_HSno", "Husband's Name :", "txtHusbName", EntryKind::CodeList).none(dao::Variant(0))
            .field("Fmly_Sno", "Group Name :", "txtFmlyName", EntryKind::CodeList).none(dao::Variant(0))
            .field("Indv_ScheduleNo", "Schedule No", "txtScheduleNo").size(10)
            .codeList("Indv_BPlac", "Birth Place", "txtBrthPlace", 11).none(kIndfNoCode)
            .codeList("Indv_Natio", "Nationality", "txtNationality", 16).none(kIndfNoCode);
        f.page("Addresses").pageBox("Permanent Address");
        // Box names here count from 0 and columns from 1: i = 0 puts Indv_PAdd1 into txtIndvPAdd0,
        // and i = 3 puts Indv_PAdd4 into txtIndvPAdd3.
        for (int i = 0; i < 4; ++i)
            f.field("Indv_PAdd" + std::to_string(i + 1), {}, "txtIndvPAdd" + std::to_string(i)).size(40);
        f.field("Indv_PPhnO", "(Off.)", "txtIndvPPhnO").size(20)
            .field("Indv_PPhnR", "(Res.)", "txtIndvPPhnR").size(20)
            .field({}, "Copy To Mailing ->", "cmdCopyToMailing", EntryKind::Button)
            .pageBox("Mailing Address");
        // Unlike the permanent address, box and column share a number here: i = 0 puts Indv_Add1
        // into txtIndvAdd1. takeNameAndAddress repeats both ways of counting.
        for (int i = 0; i < 4; ++i)
            f.field("Indv_Add" + std::to_string(i + 1), {}, "txtIndvAdd" + std::to_string(i + 1)).size(40);
        f.field("Indv_PhnO", "(Off.)", "txtIndvPhnO").size(20)
            .field("Indv_PhnR", "(Res.)", "txtIndvPhnR").size(20)
            .codeList("Indv_City", "City", "txtIndvCity", 11).none(kIndfNoCode)
            .codeList("City_Locat", "Locality", "txtIndvLocat", 12).none(kIndfNoCode)
            .field({}, "<- Copy To Permanent ", "cmdCopyToPermanent", EntryKind::Button);
        f.page("Important Dates")
            .field("Indv_Dob", "Date of Birth (Certificate)", "txtIndvDob", EntryKind::Date)
            .field({}, "...", "cmdCal", EntryKind::Button).beside()
            .field("Indv_DobAc", "Date of Birth (Actual)", "txtIndvDobAc", EntryKind::Date)
            .field("Indv_DoM", "Date of Marriage", "txtIndvDoM", EntryKind::Date)
            .field("Indv_DoExp", "Date of Death", "txtIndvDoExpr", EntryKind::Date).label("lblDoExpr")
            .field({}, "Alive", "chkIndvDoExpr", EntryKind::Tick).beside()
            .codeList("Indv_AgeProof", "Age Proof", "qdbAgeProof", 3).none(kIndfNoCode)
            .codeList("Indv_MStat", "Marital Status", "qdbMrgStat", 43, true).none(kIndfNoCode);
        f.page("Categories");
        for (int i = 0; i < 5; ++i)
            f.codeList("Indv_Catg" + std::to_string(i + 1), "Category " + std::to_string(i + 1), kIndfCatgNames[i], 13)
                .none(kIndfNoCode);
        f.page("Personal Information")
            .codeList("Indv_Occ1", "Occupation", "txtOccupation", 9).none(kIndfNoCode)
            .field("Indv_Occ2", "Nature of Duties", "txtIndvOcc2").size(20)
            .field("Indv_Dsgn", "Designation", "txtIndvDsgn").size(20)
            .field("Indv_Sinc", "Source of Income", "txtSourceOfIncome").size(20)
            .field("Indv_InPm", "Income Per Month (Taxable)", "txtIncomPerMonth", EntryKind::Money)
            .field("Indv_ENam", "Employer's Name", "txtIndvENam").size(30)
            .field("Indv_DSer", "Service Duration", "txtServDuration", EntryKind::Money)
            .field("Indv_Edqu", "Qualification", "txtIndvEdqu").size(15)
            .field("Indv_PENm", "Previous Employer", "txtIndvPENm").size(30)
            .field("Indv_Idty", "Identification Mark", "txtIndvIdMark").size(100)
            .field("Indv_AddO", "Address Of Employer/ Business Premises ", "txtEmpAdd").size(80);
        f.page("Mobile-EMail")
            .field("Indv_Mobil", "Mobile No", "txtIndvMobil").size(20)
            .field("Indv_PagNo", "Pager No", "txtIndvPagNo").size(20)
            .field("Indv_EMail", "E-Mail", "txtIndvEMail").size(50)
            .field("Indv_Email2", "Alternate E-Mail", "txtEmail2").size(50)
            .field("Indv_FaxNo", "Fax No", "txtIndvFaxNo").size(20);
        f.page("I.T./Bank/ECS")
            .field("Indv_IcTx", "Income Tax Payer", "chkIncomTax", EntryKind::Tick)
            .field("Indv_INum", "Income Tax GIR No", "txtIncomTaxNumber").size(20)
            .field("Indv_PanNo", "I. T. PAN No", "txtPANNo").size(15)
            .field("Indv_BankAcnt", "Bank A/c Number", "txtBankAcnt").size(20)
            .field("Indv_Bank", "Bank Name", "txtBankName").size(50)
            .field("Bank_Branch", "Bank Branch", "txtBankBranch").size(50)
            // Set by its click alone, never collected.
            .field("Indv_AskECS", "Electronic Clearing Services", "chkIndvAskECS", EntryKind::Tick).readOnly()
            .field({}, "E.C.S.", "cmdECS", EntryKind::Button).beside();
        return f;
    }();
    return d;
}

}  // namespace

// The controls are made here rather than on opening, so the control pointers are already set when
// Addn, Altr or Menu is called. Since closing deletes the form, it has to be created with new, and
// no pointer to it may be used after it closes.
frmIndividual::frmIndividual(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmIndividual");
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

frmIndividual::~frmIndividual()
{
    // The two picker recordsets are opened in bindControls. A form that never got that far holds
    // empty ones, hence the test before asking isOpen.
    for (dao::Recordset* rs : {&husbands_, &families_})
        if (*rs && rs->isOpen()) rs->close();
}

// The form's controls by name; a button keeps off Enter's default.
struct frmIndividual::IndfControlPick {
    // Borrows the form's field collection by reference and lives only as long as buildControls
    // runs; it owns nothing.
    ui::FormFields& fields;
    QLineEdit* line(const std::string& name) const { return fields.get<QLineEdit>(name); }
    widgets::QDBCombo* combo(const std::string& name) const { return fields.get<widgets::QDBCombo>(name); }
    widgets::DateBox* date(const std::string& name) const { return fields.get<widgets::DateBox>(name); }
    QPushButton* button(const std::string& name) const
    {
        auto* b = fields.get<QPushButton>(name);
        b->setAutoDefault(false);
        return b;
    }
};

void frmIndividual::buildControls()
{
    // Has to come first: it creates the widgets that the take functions then find by name. The row
    // with Ok, Cancel and Delete is added to the layout that build returns.
    fields_.build(this, individualForm())->addLayout(buttonRow());
    const IndfControlPick pick{fields_};
    takeNameAndAddress(pick);
    takeDatesAndCategories(pick);
    takeWorkAndBank(pick);
    okButton()->setText("&Ok");
    cancelButton()->setText("&Cancel");
    deleteButton()->setText("&Delete");

    cmdCopyToMailing_->setStatusTip("Copy From Permanent to Mailing Address");
    cmdCopyToPermanent_->setStatusTip("Copy From Mailing to Permanent Address");
    okButton()->setStatusTip("Update the current Individual Information");
    cancelButton()->setStatusTip("Cancel the current operation");
    deleteButton()->setStatusTip("Delete the current Individual Information");
}

// The name, sex, family and both addresses with their phones.
void frmIndividual::takeNameAndAddress(const IndfControlPick& pick)
{
    SSTab1_ = fields_.pages();
    txtIndvTtle_ = pick.combo("txtIndvTtle");
    txtIndvName_ = pick.line("txtIndvName");
    txtIndvPostNm_ = pick.line("txtIndvPostNm");
    txtIndvFNam_ = pick.line("txtIndvFNam");
    sex_ = fields_.get<ui::OptionGroup>("fraIndvSex");
    // The buttons keep their own width: a click on the blank of a widened one would miss it.
    sex_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The two radio buttons are found as children of the group, under the names given in the
    // description's option list.
    optMale_ = sex_->findChild<QRadioButton*>("btnIndvSex0");
    optFemale_ = sex_->findChild<QRadioButton*>("btnIndvSex1");
    txtIndvRlgn_ = pick.combo("txtIndvRlgn");
    txtHusbName_ = pick.combo("txtHusbName");
    txtFmlyName_ = pick.combo("txtFmlyName");
    txtBrthPlace_ = pick.combo("txtBrthPlace");
    txtNationality_ = pick.combo("txtNationality");
    txtScheduleNo_ = pick.line("txtScheduleNo");
    // Index i means the same address line in both arrays although the widget names differ:
    // txtIndvAdd_[0] is the box txtIndvAdd1, while txtIndvPAdd_[0] is txtIndvPAdd0.
    for (int i = 0; i < 4; ++i) {
        txtIndvAdd_[i] = pick.line("txtIndvAdd" + std::to_string(i + 1));
        txtIndvPAdd_[i] = pick.line("txtIndvPAdd" + std::to_string(i));
    }
    txtIndvPhnO_ = pick.line("txtIndvPhnO");
    txtIndvPhnR_ = pick.line("txtIndvPhnR");
    txtIndvPPhnO_ = pick.line("txtIndvPPhnO");
    txtIndvPPhnR_ = pick.line("txtIndvPPhnR");
    txtIndvCity_ = pick.combo("txtIndvCity");
    txtIndvLocat_ = pick.combo("txtIndvLocat");
    cmdCopyToMailing_ = pick.button("cmdCopyToMailing");
    cmdCopyToPermanent_ = pick.button("cmdCopyToPermanent");
}

// Birth, marriage and certificate dates, the calendar, proofs and categories.
void frmIndividual::takeDatesAndCategories(const IndfControlPick& pick)
{
    txtIndvDob_ = pick.date("txtIndvDob");
    txtIndvDobAc_ = pick.date("txtIndvDobAc");
    txtIndvDob_->setNoDateMessage("Invalid Date of Birth");
    txtIndvDobAc_->setNoDateMessage("Invalid Date of Birth (Actual)");
    txtIndvDoM_ = pick.date("txtIndvDoM");
    txtIndvDoExpr_ = pick.date("txtIndvDoExpr");
    txtIndvDoM_->setNoDateMessage("Invalid Date of Marriage");
    txtIndvDoExpr_->setNoDateMessage("Invalid Date of Death");
    lblDoExpr_ = fields_.label("txtIndvDoExpr");
    cmdCal_ = pick.button("cmdCal");
    // Takes the focus by mouse only, so neither Tab nor the Enter key, which moves on through
    // focusNextChild, stops at this button between the dates.
    cmdCal_->setFocusPolicy(Qt::ClickFocus);
    // Out of the layout: it pops up over the certificate date.
    calCalendar_ = new QCalendarWidget(this);
    calCalendar_->setObjectName("calCalendar");
    // A child widget outside any layout would otherwise appear together with the form, at its
    // default position.
    calCalendar_->hide();
    chkIndvDoExpr_ = fields_.get<QCheckBox>("chkIndvDoExpr");
    qdbAgeProof_ = pick.combo("qdbAgeProof");
    qdbMrgStat_ = pick.combo("qdbMrgStat");
    for (int i = 0; i < 5; ++i) txtIndvCatg_[i] = pick.combo(kIndfCatgNames[i]);
}

// Occupation, employer, contacts, tax and bank details.
void frmIndividual::takeWorkAndBank(const IndfControlPick& pick)
{
    txtOccupation_ = pick.combo("txtOccupation");
    txtIndvOcc2_ = pick.line("txtIndvOcc2");
    txtIndvDsgn_ = pick.line("txtIndvDsgn");
    txtSourceOfIncome_ = pick.line("txtSourceOfIncome");
    txtIncomPerMonth_ = fields_.get<widgets::RealBox>("txtIncomPerMonth");
    txtIncomPerMonth_->setAllowNegative(true);
    txtIndvENam_ = pick.line("txtIndvENam");
    txtServDuration_ = fields_.get<widgets::RealBox>("txtServDuration");
    txtServDuration_->setAllowNegative(true);
    txtIndvEdqu_ = pick.line("txtIndvEdqu");
    txtIndvPENm_ = pick.line("txtIndvPENm");
    txtIndvIdMark_ = pick.line("txtIndvIdMark");
    txtEmpAdd_ = pick.line("txtEmpAdd");
    txtIndvMobil_ = pick.line("txtIndvMobil");
    txtIndvPagNo_ = pick.line("txtIndvPagNo");
    txtIndvEMail_ = pick.line("txtIndvEMail");
    txtEmail2_ = pick.line("txtEmail2");
    txtIndvFaxNo_ = pick.line("txtIndvFaxNo");
    chkIncomTax_ = fields_.get<QCheckBox>("chkIncomTax");
    txtIncomTaxNumber_ = pick.line("txtIncomTaxNumber");
    txtPANNo_ = pick.line("txtPANNo");
    txtBankAcnt_ = pick.line("txtBankAcnt");
    txtBankName_ = pick.line("txtBankName");
    txtBankBranch_ = pick.line("txtBankBranch");
    chkIndvAskECS_ = fields_.get<QCheckBox>("chkIndvAskECS");
    cmdECS_ = pick.button("cmdECS");
}

// Code 1 stands for "no client yet": numbers up to 1 are not real clients here, as the husband
// picker's filter and canDelete show too.
void frmIndividual::Addn(bool ibOnceOnly, bool ibAllowAddition) { open(1, true, ibOnceOnly, ibAllowAddition); }

void frmIndividual::Altr(std::int32_t inIndvSno, bool ibOnceOnly, bool ibAllowAddition)
{
    open(inIndvSno, false, ibOnceOnly, ibAllowAddition);
}

// Common end of Addn and Altr. When openIfAllowed says no, the method leaves without showing the
// window or touching the tabs.
void frmIndividual::open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition)
{
    // Every road here (menu, kit routine, an opener elsewhere) meets the right.
    if (!openIfAllowed(shell::rightHeld("frmIndividual"), sno, add, onceOnly, allowAddition)) return;
    showForm(this, false);
    SSTab1_->setCurrentIndex(0);
}

void frmIndividual::prepare(Setup& s)
{
    // A form opened for a single entry gets no tool bar, and one that is already set is not
    // replaced.
    if (!onceOnly() && !toolBar()) setToolBar(indfToolBar());
    s.caption = kIndfCaption;
    s.what = "The individual";
    s.db = kd::gdbAgent;
    // Opened on the client number's index. canDelete and deleteEntry seek in this same table and
    // set that index again first, because seek searches whichever index is current.
    s.table = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
    s.codeIndex = "O_INDV_SNO";
    s.nameIndex = "O_INDV_NAME";
    s.codeField = "Indv_Sno";
    s.nameField = "Indv_Name";
    s.filterId = 521;
    // The base form does not ask on quitting because closeEvent puts its own question; with both,
    // the user could be asked twice.
    s.quitQuestion = Setup::QuitQuestion::Never;
    s.askBeforeDelete = false;  // canDelete asks with the client's own words
    // The record and its updater must be initialised before fetch, which loads the client through
    // updt_ into rec_.
    rec_.init();
    updt_.init(kd::gdbAgent);
    bindControls();
    connectRules();
}

// The husband and group pickers read the agency's own tables; the rest is described.
void frmIndividual::bindControls()
{
    ui::Binder& b = binder();
    b.setColumnSizes([](const std::string&) { return 0; });
    txtHusbName_->CodeField = "Indv_Sno";
    txtHusbName_->NameField = "Indv_Name";
    txtHusbName_->CodeOrder = "O_INDV_SNO";
    txtHusbName_->NameOrder = "O_INDV_NAME";
    // Leaves the rows numbered 0 and 1 out of the husband list, so the first client on offer is
    // number 2.
    connect(txtHusbName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Indv_Sno").toLong() > 1; });
    // A recordset separate from setup().table, although both read INDIVIDUAL: searching in the
    // picker thus does not move the current row of the form's own table. It is a member because
    // the picker works on it while the form is open and the destructor closes it.
    husbands_ = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
    txtHusbName_->setRecordSource(husbands_);

    txtFmlyName_->CodeField = "Fmly_Sno";
    txtFmlyName_->NameField = "Fmly_NmPst";
    txtFmlyName_->CodeOrder = "O_FMLY_SNO";
    txtFmlyName_->NameOrder = "O_FMLY_NMPST";
    // The same bound as for husbands: groups 0 and 1 are not offered, which matches
    // validateBeforeSave, where those two count as no group chosen.
    connect(txtFmlyName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Fmly_Sno").toLong() > 1; });
    families_ = openTable(kd::gdbAgent, "FAMILY", "O_FMLY_SNO");
    txtFmlyName_->setRecordSource(families_);

    fields_.bind(b);
    sayWhenFull(txtIndvPostNm_, kPostNameSize);
}

// Loads the client, or the defaults for a new one, into rec_ and returns the values for the boxes.
// What is put right in rec_ must be put right before the row is built from it, or the boxes would
// show the old value.
dao::RowValues frmIndividual::fetch(std::int32_t code, bool add)
{
    // Stays up until shown has finished, so signals raised by filling the boxes pass through
    // setChanged without marking the client as changed.
    filling_ = true;
    updt_.Store(rec_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, code);
    // Both marks describe edits to the client on screen. They are cleared on each load so that
    // nothing carries over from the client shown before.
    rec_.addrModified = false;
    rec_.isAddedHusband = false;
    // From here on these two members, not the bound boxes, hold the chosen husband and group;
    // collectControls writes them back into the record.
    hsno_ = rec_.nIndvHSno;
    fsno_ = rec_.nFmlySno;
    // The record's placeholder is no address: a new client's box starts empty.
    if (add) rec_.sEmail2.clear();
    // A sex code other than "M" is shown, and kept, as "F".
    if (dao::upper(rec_.sIndvSex) != "M") rec_.sIndvSex = "F";
    // The record's columns come from two maps, one for the client's row and one for the permanent
    // address; together they make one row for the binder. collectControls uses the same pair in
    // the other direction.
    dao::RowValues row = clsIndvData::rowMap().toValues(rec_);
    row.merge(clsIndvData::permanentAddressMap().toValues(rec_));
    return row;
}

// Lowers filling_ last, because setting the control states may itself change boxes, and that must
// not count as the user's edit.
void frmIndividual::shown()
{
    setControlStates();
    SSTab1_->setCurrentIndex(0);
    filling_ = false;
}

// The record gets the form's values as typed; husband and group as the form holds them.
void frmIndividual::collectControls()
{
    const dao::RowValues row = binder().values();
    clsIndvData::rowMap().fromValues(row, rec_);
    clsIndvData::permanentAddressMap().fromValues(row, rec_);
    // Set after both maps have run, so these values win over whatever the row brought for husband
    // and group.
    rec_.nIndvHSno = hsno_;
    rec_.nFmlySno = fsno_;
}

// Refuses a blank name, a bad first character and a name already in use, in that order; the blank
// test must come first because the next one reads name[0].
bool frmIndividual::vldName()
{
    const std::string name = dao::trim(str(txtIndvName_->text()));
    const std::string post = dao::trim(str(txtIndvPostNm_->text()));
    if (name.empty()) {
        infoBox("Individual Name can't be Blank");
        return false;
    }
    // In ASCII '*' is 42, so a name starting with a control character or one of !"#$%&'()* is
    // refused, while '+' (43), digits and letters pass. The cast keeps bytes above 127 positive:
    // 0xC3 counts as 195 and passes, but as a signed char it would be -61 and be refused.
    if (static_cast<unsigned char>(name[0]) <= '*') {
        infoBox("Invalid Character in Individual Name");
        return false;
    }
    // Both parts are trimmed before the search, so outer blanks do not make a name different. The
    // answer is reduced to 0 or 1, since only whether one was found matters.
    const long others = FindSameIndividual(kd::gdbAgent, name, post, currentCode()) != 0 ? 1 : 0;
    if (others > 0) {
        infoBox("Duplicate Individual Name");
        return false;
    }
    return true;
}

// Stops at the first failure, so the user sees one message at a time.
bool frmIndividual::validateBeforeSave()
{
    if (!vldName()) return false;
    // Anything but a ticked "Male" is passed on as "F", in line with fetch, which turns other
    // codes into "F".
    if (!ui::modComnNscL::CheckSexCode(optMale_->isChecked() ? "M" : "F")) return false;
    if (fsno_ == 0 || fsno_ == 1) {
        infoBox("Family Name cannot be Blank");
        return false;
    }
    return true;
}

// A birth or a death after today is a typing slip; stored, it would stand as the client's.
bool frmIndividual::vldDatesNotAhead()
{
    // Each box is paired with its own message. The order decides which one is reported when
    // several dates lie ahead, as the loop stops at the first.
    const std::pair<widgets::DateBox*, const char*> dates[] = {
        {txtIndvDob_, "Date of Birth can't be after today"},
        {txtIndvDobAc_, "Date of Birth (Actual) can't be after today"},
        {txtIndvDoExpr_, "Date of Death can't be after today"}};
    const dao::Date today = runDate().dateOnly();
    for (const auto& [box, message] : dates) {
        const std::optional<dao::Date> d = box->date();
        // An empty date passes, and so does today itself; only tomorrow or later is refused.
        if (!d || *d <= today) continue;
        infoBox(message);
        // The date boxes sit on tab 1, "Important Dates". The tab must be turned before setFocus,
        // since a box on a hidden page cannot take the keyboard.
        SSTab1_->setCurrentIndex(1);
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

// The record class asks its address questions and then writes in its own one
// transaction, so the save runs here, before the form's (empty) transaction.
bool frmIndividual::check()
{
    if (!validateBeforeSave()) return false;
    // The save is made here, before the base's own look at the typed boxes:
    // a date or amount that is no value would be stored as none.
    if (!binder().checkAmounts() || !binder().checkDates() || !vldDatesNotAhead()) return false;
    // Runs only after all the checks, so a refused form leaves rec_ as it was loaded or last
    // collected.
    collectControls();
    // Any mode other than adding is treated as an edit, so Update is given one of just two values.
    const std::uint8_t mode = this->mode() == ui::kEditMoveAdd ? ui::kEditMoveAdd : ui::kEditMoveEdit;
    // A failed write ends as a message and a refusal. The boxes keep what was typed, and the next
    // attempt collects them into rec_ afresh.
    try {
        updt_.Update(rec_, mode);
    } catch (const std::exception& e) {
        infoBox("The individual could not be saved; nothing was stored.\n" + describe(e), str(windowTitle()));
        return false;
    }
    return true;
}

// Writes nothing and ignores its arguments: the record was already written in check, which
// therefore has to succeed first. For a new client too, the number is read from rec_.
std::int32_t frmIndividual::store(const dao::RowValues&, bool) { return rec_.nIndvSno; }

// Goes from refusals that need no answer to the questions, so the user is not asked to confirm a
// deletion that is then turned down. It changes no data; it only leaves the group answer in
// deleteGroup_.
bool frmIndividual::canDelete(std::int32_t code)
{
    // setup() hands out the table as const, but seeking moves its current row, hence the cast.
    dao::Recordset& t = const_cast<dao::Recordset&>(setup().table);
    t.setIndex("O_INDV_SNO");
    t.seek("=", {dao::Variant(code)});
    if (t.noMatch()) {
        ui::modLibMisc::ShowSysError("frmIndvEdit:VldDelete", 1023);
        return false;
    }
    // A null policy count is treated as zero below, and a null group as 0, meaning no group to
    // look after.
    const dao::Variant policies = t.value("Indv_TPol");
    const std::int32_t familyOfRow = t.value("Fmly_Sno").isNull() ? 0 : t.value("Fmly_Sno").toLong();
    // Number 1 and below are refused whatever they hold; client 57 is refused only when its policy
    // count is not zero.
    if (code <= 1 || (!policies.isNull() && policies.toLong() != 0)) {
        infoBox("Deletion of this Individual is not possible");
        return false;
    }
    // The account test runs only while this database is open; the check of isOpen must precede the
    // query on it.
    if (kd::gdbPos && kd::gdbPos.isOpen() && !IndividualAccountTable(kd::gdbPos, code).empty()) {
        infoBox("A/c(s) Exists Deletion not allowed");
        return false;
    }
    if (!widgets::goUiHelper().DeleteConfirm(str(windowTitle()), "of this Individual")) return false;
    // The group goes too when this was its last member: asked now, done in the delete.
    deleteGroup_ = false;
    if (familyOfRow > 1) {
        dao::Recordset fam = kd::gdbAgent.openRecordset("SELECT Fmly_Name, Fmly_INum FROM FAMILY WHERE Fmly_Sno = ?",
                                                        dao::RecordsetType::Snapshot, dao::opt::None,
                                                        {dao::Variant(familyOfRow)});
        if (!fam.eof()) {
            const dao::Variant members = fam.value("Fmly_INum");
            const dao::Variant name = fam.value("Fmly_Name");
            // The count still includes the client to be deleted. With 1 member, 1 - 1 = 0 and the
            // question is asked; with 2, 1 remains and it is not. A null count gives -1 and asks
            // as well. Answering "no" keeps the group but does not stop the client's deletion.
            if ((members.isNull() ? 0 : members.toLong()) - 1 <= 0)
                deleteGroup_ = widgets::goUiHelper().YesNoBox(
                    kTitle, "Delete Group of " + (name.isNull() ? std::string() : name.toString()));
        }
        fam.close();
    }
    return true;
}

// Deletes the client's row and both kinds of address, then brings the group's count up to date. An
// exception from any of these steps leaves the transaction block and becomes a message with a
// false result.
bool frmIndividual::deleteEntry(std::int32_t code)
{
    try {
        dao::inTransaction(kd::gdbAgent.workspace(), [&] {
            dao::Recordset& t = const_cast<dao::Recordset&>(setup().table);
            // Sought anew instead of relying on the row canDelete found: time passes while the
            // questions are open, and the client may be gone by now.
            t.setIndex("O_INDV_SNO");
            t.seek("=", {dao::Variant(code)});
            if (t.noMatch()) dao::raise(dao::err::NoCurrentRecord, "frmIndividual:delete", "The client is gone.");
            // Read before deleteRecord, because the columns of a deleted row can no longer be
            // read.
            const dao::Variant family = t.value("Fmly_Sno");
            t.deleteRecord();
            ui::modComnNscL::DeleteIndvOldAddresses(code);
            ui::modComnNscL::DeleteIndvPermAddress(code);
            // Mirrors the bound in canDelete: groups 0 and 1 are placeholders, whose count is left
            // alone.
            if (!family.isNull() && family.toLong() > 1) {
                // The count goes down first, so the DELETE that may follow tests the new number: 1
                // becomes 0 and the group goes, while 2 becomes 1 and it stays. A NULL count
                // remains NULL after the subtraction and is taken as 0 by ifnull.
                kd::gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = Fmly_INum - 1 WHERE Fmly_Sno = ?",
                                     dao::opt::FailOnError, {family});
                // A member who joined since the question keeps the group.
                if (deleteGroup_)
                    kd::gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = ? AND ifnull(Fmly_INum, 0) <= 0",
                                         dao::opt::FailOnError, {family});
            }
        });
    } catch (const std::exception& e) {
        infoBox("The individual could not be deleted.\n" + describe(e), str(windowTitle()));
        return false;
    }
    // Set only once the transaction has ended without an exception, so a failed delete never
    // reports a deleted record.
    ui::gbRecordDeleted = true;
    // The client is gone: nothing left to ask about on closing.
    binder().setChanged(false);
    return true;
}

// Returns false only for a form opened for a single entry. Otherwise the request counts as handled
// even when nothing was picked, and the client on screen then stays.
bool frmIndividual::select()
{
    if (onceOnly()) return false;
    std::int32_t code = currentCode();
    // Needed only because the call hands back more than the number; apart from code, nothing it
    // fills is used here.
    std::string name, post, titled;
    std::int16_t policies = 0, title = 0;
    if (ui::modComnNscL::PickIndividual(static_cast<std::uint8_t>(mode()), code, "Individual Index", 521, name, post,
                                        titled, policies, title))
        showChosen(code);
    return true;
}

void frmIndividual::keyPressEvent(QKeyEvent* e)
{
    // Qt reports the main Enter key and the one on the number pad as different keys; both count
    // here.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Tested before plain Enter, so Ctrl+Enter confirms the form instead of moving to the next
    // box, also when Alt is held.
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        okFromKeyboard();
        return;
    }
    if (enter && !(e->modifiers() & Qt::AltModifier)) {
        focusNextChild();
        return;
    }
    // What is left here is Alt+Enter, which is swallowed: it neither moves the focus nor reaches
    // the base form.
    if (enter) return;
    // A form opened for a single entry passes other keys straight to QWidget, so the key handling
    // of EntryForm does not apply to it.
    if (onceOnly()) {
        QWidget::keyPressEvent(e);
        return;
    }
    ui::EntryForm::keyPressEvent(e);
}

// "No" is the default button, so a stray Enter keeps the form and its edits. Any answer but "Yes"
// leaves the window open, because the event is ignored.
void frmIndividual::closeEvent(QCloseEvent* e)
{
    // A changed client is left only when the user says so.
    if (changed() && widgets::MsgBox("The changes are not saved. Close anyway?",
                                     widgets::msgbox::YesNo | widgets::msgbox::Question |
                                         widgets::msgbox::DefaultButton2,
                                     str(windowTitle())) != widgets::msgbox::Yes) {
        e->ignore();
        return;
    }
    // Cleared before the base class takes over, so it no longer finds unsaved changes on a form
    // the user has agreed to leave.
    binder().setChanged(false);
    ui::EntryForm::closeEvent(e);
}

// Edits count only once the form has been filled; see fetch and shown for the two ends of that
// span.
void frmIndividual::setChanged()
{
    if (!filling_) binder().setChanged(true);
}

// ---- openers ------------------------------------------------------------------

void installIndividualOpeners()
{
    // The form meets its right itself (open), so the pickers may run this launcher as it is.
    shell::registerForm(ui::pickerform::Individual, [](const shell::FormCall& c) {
        // Nobody keeps this pointer: the form deletes itself on closing.
        auto* f = new frmIndividual;
        // A missing argument takes the default. "Altr" with just {57} opens client 57 with both
        // flags true, as positions 1 and 2 are absent.
        auto arg = [&](std::size_t i, bool dflt) { return c.args.size() > i ? c.args[i].toBool() : dflt; };
        // The number comes first for "Altr", which shifts its flags by one place compared with
        // "Addn". "Altr" without a number, like any other method name, falls through to Menu.
        if (c.method == "Altr" && !c.args.empty())
            f->Altr(c.args[0].toLong(), arg(1, true), arg(2, true));
        else if (c.method == "Addn")
            f->Addn(arg(0, true), arg(1, true));
        else
            f->Menu(arg(0, true));
    });
    // Once only, for a client box: the client saved, heard when the form ends
    // (a refusal for want of the right ends it at once).
    kit::registerDialog(ui::pickerform::Individual, [](const kit::FormCall& c,
                                                       const kit::AnswerSink& answer) {
        // No argument means 1, and below a code under 2 opens an empty form: 0 and 1 add a client,
        // 57 opens client 57.
        const std::int32_t code = c.args.empty() ? 1 : static_cast<std::int32_t>(c.args[0].toLong());
        auto* f = new frmIndividual;
        // Connected before Addn or Altr is called, since a refusal ends the form during that call
        // and its signal would otherwise be missed. The sink is captured by value because the form
        // outlives this function, whose reference parameter does not. Action 1 answers with the
        // client's number, anything else with no value.
        QObject::connect(f, &frmIndividual::ProcessOver, f, [answer](int nAction, int lMastCode, bool) {
            if (!answer) return;
            if (nAction == 1)
                answer(dao::Variant(static_cast<std::int32_t>(lMastCode)));
            else
                answer(std::nullopt);
        });
        if (code < 2)
            f->Addn(true, true);
        else
            f->Altr(code, true, true);
    });
}

}  // namespace kd::masters
