/*
 * Shows one row of BranchMaster in an entry form and saves or deletes it. A form description ties
 * each column to a widget; prepare opens the table, readies updt_ and binds the fields, so it has
 * to run before the other steps. fetch reads a branch through updt_ into data_ and hands it on as
 * row values; once check has passed, store takes the row values back into data_ and writes them.
 * data_ thus holds the branch between the steps, up to a deletion.
 */
#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/tables.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>

#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {
constexpr const char* kCaption = "Branch Information";

// The main window's edit toolbar, when there is a main window.
QToolBar* mainToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

// A code list's "none chosen": the branch record's code -1.
const dao::Variant kNoCode{std::int16_t{-1}};

const ui::FormDesc& branchForm()
{
    // Built on the first call and shared by all forms after that, so nothing in it may depend on
    // one form's state.
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::BranchMaster())
            .messages("VELTRA")
            .section({}, 2)
            .field("Brnc_Name", "Name to Print", "txtBrncName").span(2)
            .field("Brnc_NameD", "Branch Name", "txtBranchNameD").span(2).required("Please enter the Branch Name.")
            .codeList("BRH_TitleCode", "Branch Manager", "qdbBrHTitleCode", 7, true).none(kNoCode)
            .field("BRH_Name", {}, "txtBranchManager")
            .codeList("Cnt_TitleCode", "Contact Person", "qdbCntTitleCode", 7).none(kNoCode)
            .field("CNT_Title", {}, "txtcontactPerson").size(35)  // the record keeps the first 10
            .field("BR_DESIGNA", "Designation", "txtDesignation").span(2)
            // The schemes the office serves: one letter each.
            .letters("BR_BranchOf", "Branch Schemes", "fraBranchOf",
                     {{"N", "NSC", "chkNSC"}, {"K", "KVP", "chkKVP"}, {"R", "RD", "chkRD"}, {"P", "PPF", "chkPPF"}})
            .list("BR_TYPE", "Office Type", "cboOfficeType", {"Post Office", "Bank"})
            .required("Please select a Office Type.")
            .section("Address", 2)
            .field("Brnc_Add1", {}, "txtPAdd1")
            .field("Brnc_Add2", {}, "txtPAdd2")
            .field("Brnc_Add3", {}, "txtPAdd3")
            .field("Brnc_Add4", {}, "txtPAdd4")
            .codeList("Brnc_City", "City", "qdbCity", 11).none(kNoCode)
            .field("Brnc_PinCode", "Pin Code", "txtPPincode")
            .codeList("Brnc_State", "State", "QDBState", 17).none(kNoCode)
            .field("BR_Phone", "Phone", "txtPPhone")
            .field("Brnc_FaxNo", "Fax", "txtPFax").at(1)
            .field("Brnc_Mobil", "Mobile", "txtPMobile").at(1);
    return d;
}

}  // namespace

frmBranchN::frmBranchN(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmBranchN");
    fields_.build(this, branchForm())->addLayout(buttonRow());
    okButton()->setStatusTip("Save this branch");
    deleteButton()->setStatusTip("Delete this branch");
}

frmBranchN::~frmBranchN() = default;

void frmBranchN::Addn(bool ibOnceOnly, bool ibAllowAddition)
{
    openAdd(ibOnceOnly, ibAllowAddition);
    showForm(this, false);
}

void frmBranchN::Altr(std::int16_t inBrncSno, bool ibOnceOnly, bool ibAllowAddition)
{
    openEdit(inBrncSno, ibOnceOnly, ibAllowAddition);
    showForm(this, false);
}

void frmBranchN::prepare(Setup& s)
{
    // A form opened once only gets no toolbar from here, and one that already has a toolbar keeps
    // it.
    if (!onceOnly() && !toolBar()) setToolBar(mainToolBar());
    s.caption = kCaption;
    s.what = "The branch";
    s.db = kd::gdbCommon;
    s.table = openTable(kd::gdbCommon, "BranchMaster", "O_BRNC_SNO");
    s.codeIndex = "O_BRNC_SNO";
    s.nameIndex = "O_BRNC_NAME";
    s.codeField = "Brnc_Sno";
    s.nameField = "Brnc_Name";
    data_.init();
    updt_.init(kd::gdbCommon);
    fields_.bind(binder());
}

dao::RowValues frmBranchN::fetch(std::int32_t code, bool add)
{
    // For an add the code has no effect: Store blanks data_ and keeps only the office type. For an
    // edit it reads that row, or raises an error when the branch is gone.
    updt_.Store(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, static_cast<std::int16_t>(code));
    return clsNBrnData::rowMap().toValues(data_);
}

bool frmBranchN::check()
{
    const auto* schemes = fields_.get<ui::LetterFlags>("BR_BranchOf");
    // One ticked scheme is enough, so the order of the letters does not matter.
    for (const QChar letter : QString("NKRP"))
        if (schemes->isSet(letter)) return true;
    infoBox("Please select a branch type.", "VELTRA");
    schemes->box('N')->setFocus();
    return false;
}

std::int32_t frmBranchN::store(const dao::RowValues& row, bool add)
{
    clsNBrnData::rowMap().fromValues(row, data_);
    // When the name already belongs to another branch, Update writes nothing and puts that
    // branch's number into data_, so the number returned below is then the existing branch's.
    updt_.Update(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit);
    return data_.nBrncSno;
}

bool frmBranchN::canDelete(std::int32_t code)
{
    const std::string title = str(windowTitle());
    dao::Recordset branches = setup().table;
    branches.setIndex("O_BRNC_SNO");
    branches.seek("=", {dao::Variant(static_cast<std::int16_t>(code))});
    if (branches.noMatch()) {
        ui::modLibMisc::ShowSysError("frmBranchN:CanDelete", 1023);
        return false;
    }
    // Branch 1 is refused here, before any file is searched for its use.
    if (code <= 1) {
        infoBox("This branch cannot be deleted.", title);
        return false;
    }
    // A branch that accounts or the agent master still name is kept: deleting
    // it would leave them pointing at nothing.
    std::string usedBy;
    // A lookup that fails counts as a refusal: without an answer the branch might still be in use.
    try {
        usedBy = BranchUsedBy(static_cast<std::int16_t>(code));
    } catch (const std::exception& e) {
        infoBox("This branch cannot be deleted now: its use could not be checked.\n" + describe(e), title);
        return false;
    }
    if (!usedBy.empty()) {
        infoBox("This branch cannot be deleted: it is still used by " + usedBy + ".", title);
        return false;
    }
    return true;
}

// The argument is not used: the row that goes is the one whose number data_ carries.
void frmBranchN::remove(std::int32_t) { updt_.Delete(data_); }

bool frmBranchN::select()
{
    // A form opened for one branch stays on it.
    if (onceOnly()) return false;
    std::int16_t code = currentNumber();
    // code goes in as the current branch and is shown only if the picker reports a choice; the
    // result is true either way.
    if (ui::modNSC_Get::PickBranchMaster(0, code, 0)) showChosen(code);
    return true;
}

}  // namespace kd::masters
