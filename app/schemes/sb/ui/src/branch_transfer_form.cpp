#include <sb/branch_transfer_form.h>

#include <schemes/sb_transfer.h>

#include <ui/accountpicklist.h>

namespace kd::schemes::sb {

namespace {

ui::AccountWindowDesc sbTransferDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSBBrncTran";
    d.caption = "SB Branch Transfer";
    ui::useAccountPickList(d, {.dateExpr = "a.Start_Date",
                               .amountExpr = "a.Acnt_Bal",
                               .idExpr = "a.SB_IdNo",
                               .lead = {{"a.Acnt_No", {"AcNo", "A/c No"}}},
                               .amountHeading = "A/c Balance"});
    // Accounts of every status: a running one moves, a transferred one has its
    // move corrected or taken back, a closed one is not opened.
    d.condition = "a.SB_IdNo > 0";
    d.gridName = "SSDBGAcInfo";
    d.filtersInDetail = ui::FiltersInDetail::SubscriberLocked;
    // Back on the list the subscriber box still shows the holder: the list is theirs.
    d.afterOk = ui::AfterOk::PostedHolder;
    // The list stays for the next account; a move taken back ends the window.
    d.closes = ui::Closes::AfterUndo;
    d.buttonTexts("&Zoom", "&Ok", "&Delete", "&Cancel");
    return d;
}

ui::FormDesc sbTransferFields()
{
    using K = ui::EntryKind;
    return ui::withMoveFields(ui::FormDesc()
                                  .section("", 2, ui::SectionDesc::Shape::Box, "fraAccount")
                                  .shown("Acnt_No", "A/c No", "txtAcntNo")
                                  .shown("", "Branch", "txtBranch")
                                  .shown("Start_Date", "Start Date", "txtAcStDate", K::Date)
                                  .shown("Acnt_Bal", "A/c Balance", "txtAmt", K::Money));
}

}  // namespace

frmSBBrncTran::frmSBBrncTran(QWidget* parent)
    : BranchMoveWindow(sbTransferDesc(), sbTransferFields(), SBTransfer(), parent)
{
}

}  // namespace kd::schemes::sb
