#pragma once
// The texts that read an account's deposit totals, shared by the one-off
// reads and by the run that keeps them prepared.

#include <string>

namespace kd::schemes::rd::detail {

// The deposits that count for the balances (dishonoured ones were taken
// back), summed exactly; ?1 is the account.
inline constexpr const char* kDepositSumsSql =
    "SELECT kd_sumcur(Tran_Amt) AS RegularBal, kd_sumcur(IrRegular_Amt) AS IrRegularBal, Sum(Gap_Mnth) AS GapMonths,"
    " Max(Tran_Date) AS LastDate FROM RD_Tran WHERE RD_Idno = ?1 AND Tran_Type = 1"
    " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";

// The account and those totals in one statement: a posting reads both under
// one lock. The account is joined first so that its index already gives the
// first row written, with no sort of whole rows for the ORDER BY.
inline const std::string& accountWithDepositsSql()
{
    static const std::string sql = std::string("SELECT m.*, s.RegularBal, s.IrRegularBal, s.GapMonths, s.LastDate"
                                               " FROM RD_Main AS m CROSS JOIN (") +
                                   kDepositSumsSql + ") AS s WHERE m.RD_IdNo = ?1 ORDER BY m.rowid LIMIT 1";
    return sql;
}

}  // namespace kd::schemes::rd::detail
