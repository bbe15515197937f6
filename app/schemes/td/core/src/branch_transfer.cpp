#include <td/branch_transfer.h>

#include <kd/data/account_transfer.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::td {

// A running deposit alone moves, and never to the branch it is in.
const data::TransferDesc& TDTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t = data::RunningAccountsTransfer(data::rules::SchemeCode::FD, "FD_Main", "FD_IdNo");
        t.untilColumn = "Wdrl_Date";  // the maturity date while the deposit runs
        return t;
    }();
    return d;
}

std::string TDTransferRefusal(dao::Database& db, std::int32_t fdId, std::int32_t newBranch, dao::Date date)
{
    return data::TransferRefusal(db, TDTransfer(), fdId, newBranch, date);
}

void TransferTDAccount(dao::Database& db, std::int32_t fdId, std::int32_t newBranch, dao::Date date)
{
    data::TransferAccount(db, TDTransfer(), fdId, newBranch, date);
}

void UndoTDTransfer(dao::Database& db, std::int32_t fdId) { data::UndoTransfer(db, TDTransfer(), fdId); }

}  // namespace kd::schemes::td
