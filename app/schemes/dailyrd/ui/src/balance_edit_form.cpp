/*
 * Shows one account read-only and lets its forced opening balance be set. Loading fills the boxes
 * from the stored account and its current forced balance. Saving reads the account again, has the
 * rules judge the date and amount, and stores them only when the rules agree or the user confirms.
 */
#include <dailyrd/balance_edit_form.h>

#include <dailyrd/forced_balance.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <ui/binder.h>

#include <dao/error.h>

#include <QLineEdit>

namespace kd::schemes::dailyrd {

namespace {

// The five fields here are for reading only; the ones to type in are added by
// withBalanceEditFields.
const ui::FormDesc& drdBalEditDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d = [] {
        ui::FormDesc desc;
        desc.section({}, 2, ui::SectionDesc::Shape::Box, "Frame1")
            .field("UserDef_AccNo", "ID(User Def)", "txtID").readOnly()
            .field("DlyRD_IdNo", "A/c No", "txtAcntNo", EntryKind::Integer).readOnly()
            .field({}, "Individual", "txtIndv").readOnly()
            .field("Acnt_Bal", "A/c Balance", "txtAcntBal", EntryKind::Money).readOnly()
            .field("Start_Date", "Start Date", "txtAcStDate", EntryKind::Date).readOnly();
        return ui::withBalanceEditFields(desc);
    }();
    return d;
}

}  // namespace

frmDlyRDEditBal::frmDlyRDEditBal(QWidget* parent)
    : ui::BalanceEditDialog(parent, kDlyRDBalanceEditForm, "Edit A/c Balance of Daily Collection", drdBalEditDesc())
{
    // This box is bound to no column, so the binder does not fill it; load() sets the name itself.
    txtIndv_ = fields().get<QLineEdit>("txtIndv");
}

frmDlyRDEditBal::~frmDlyRDEditBal() = default;

bool frmDlyRDEditBal::load(std::int32_t idNo)
{
    const std::optional<DlyRDAccount> acc = ReadDlyRDAccount(kd::gdbPos, idNo);
    if (!acc) {
        plain("Invalid Account");
        return false;
    }
    binder().load(DlyRDAccountColumns().toValues(*acc));
    txtIndv_->setText(QString::fromStdString(data::GetName::GetIndvName(acc->indvSno)));
    // Without a forced balance the last edit is shown as no date and a zero amount.
    if (const std::optional<ForcedBalance> last = CurrentForcedBalance(*acc))
        showLastEdit(last->date, last->amount);
    else
        showLastEdit(std::nullopt, dao::Currency());
    return true;
}

bool frmDlyRDEditBal::save(std::int32_t idNo, std::optional<dao::Date> date, dao::Currency amount)
{
    // Read again and not kept from load(), so the check is made against the account as it is
    // stored now.
    const std::optional<DlyRDAccount> acc = ReadDlyRDAccount(kd::gdbPos, idNo);
    if (!acc) {
        plain("Invalid Account");
        return false;
    }
    switch (CheckForcedBalance(*acc, date, amount)) {
    case ForcedBalanceCheck::BadDate:
        plain(kForcedBalanceBadDate);
        focusDate();
        return false;
    case ForcedBalanceCheck::BadAmount:
        plain(kForcedBalanceBadAmount);
        focusAmount();
        return false;
    case ForcedBalanceCheck::AskEarlier:
        // A "yes" leaves the switch and goes on to the save below; a "no" stops without a further
        // message.
        if (!askEarlier()) return false;
        break;
    case ForcedBalanceCheck::Save:
        break;
    }
    // A failure is told and returned as false, so the caller can tell it from a finished save.
    try {
        SaveForcedBalance(kd::gdbPos, idNo, *date, amount);
    } catch (const std::exception& e) {
        plain(std::string("The balance could not be saved; nothing was stored.\n") + e.what());
        return false;
    }
    return true;
}

}  // namespace kd::schemes::dailyrd
