/*
 * Shows one SB account read-only beside the balance edit fields and turns the day and amount typed
 * into a new balance edit. Loading fills the dialog from the stored row; saving runs the check
 * first and writes only when it passes or the user accepts an earlier date.
 */
#include <sb/balance_edit_form.h>

#include <schemes/sb_balance_edit.h>
#include <schemes/sb_records.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/binder.h>

#include <QLineEdit>

namespace kd::schemes::sb {

namespace {

const ui::FormDesc& balEditDesc()
{
    using ui::EntryKind;
    // Built once, on first use, and shared by later dialogs, so nothing particular to one account
    // may go in here.
    static const ui::FormDesc d = [] {
        ui::FormDesc desc;
        desc.section({}, 2)
            .field("Acnt_No", "A/c No", "txtAcntNo").readOnly()
            .field({}, "Individual", "txtIndv").readOnly()
            .field({}, "Branch", "txtBranch").readOnly()
            .field({}, "Status", "txtStatus").readOnly()
            .field("Start_Date", "Start Date", "txtAcStDate", EntryKind::Date).readOnly()
            .field("Acnt_Bal", "A/c Balance", "txtAcntBal", EntryKind::Money).readOnly();
        return ui::withBalanceEditFields(desc);
    }();
    return d;
}

}  // namespace

frmSBEditBal::frmSBEditBal(QWidget* parent)
    : ui::BalanceEditDialog(parent, "frmSBEditBal", "Edit SB A/c Balance", balEditDesc())
{
    txtIndv_ = fields().get<QLineEdit>("txtIndv");
    txtBranch_ = fields().get<QLineEdit>("txtBranch");
    txtStatus_ = fields().get<QLineEdit>("txtStatus");
}

frmSBEditBal::~frmSBEditBal() = default;

// The last edit is shown only when dated strictly after the start: for an account started on 1
// April, an edit of 1 April stays hidden and one of 2 April appears.
bool frmSBEditBal::load(std::int32_t sbId)
{
    SBAccount acc;
    if (!SBAccount::find(kd::gdbPos, sbId, acc)) {
        plain("Invalid Account");
        return false;
    }
    // Fills the fields that name a column; holder, branch and status name none, so they are set by
    // hand from their codes.
    binder().load(SBAccount::rowMap().toValues(acc));
    txtIndv_->setText(QString::fromStdString(data::GetName::GetIndvName(acc.indvSno)));
    txtBranch_->setText(QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(acc.brncSno))));
    txtStatus_->setText(QString::fromStdString(data::rules::GetStatusName(acc.status)));
    // A new account stores an edit date before its start: no edit to show.
    if (!acc.balEditDate.isZero() && acc.balEditDate > acc.startDate)
        showLastEdit(acc.balEditDate, acc.balEditAmt);
    else
        showLastEdit(std::nullopt, dao::Currency());
    return true;
}

bool frmSBEditBal::save(std::int32_t sbId, std::optional<dao::Date> date, dao::Currency amount)
{
    // A missing date goes in as the zero date; the dereference of date further down relies on the
    // check answering InvalidDate for it.
    switch (CheckSBBalanceEdit(sbId, date ? *date : dao::Date(), amount)) {
    case SBBalanceEditCheck::InvalidAccount:
        plain("Invalid Account");
        return false;
    case SBBalanceEditCheck::InvalidDate:
        plain(ui::kBalanceEditBadDate);
        focusDate();
        return false;
    case SBBalanceEditCheck::NegativeAmount:
        plain("Invalid Closing Balance");
        focusAmount();
        return false;
    // The one finding the user may override; declining returns before anything is written.
    case SBBalanceEditCheck::EarlierThanLast:
        if (!askEarlier()) return false;
        break;
    case SBBalanceEditCheck::Ok:
        break;
    }
    try {
        SBBalanceEditApply(sbId, *date, amount);
    } catch (const std::exception& e) {
        plain(std::string("The balance could not be saved; nothing was stored.\n") + e.what());
        return false;
    }
    return true;
}

}  // namespace kd::schemes::sb
