#pragma once
// The date and amount rules every PPF routine shares: the financial year
// (1 April to 31 March) and its label, the yearly deposit ceiling, minimum
// and default fee by the date they applied from, and the extension blocks
// after the first maturity (data::rules::PPFFirstMaturity gives that date).

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::ppf {

// "2010 - 2011": the two calendar years of the date's financial year. Forms
// and reports compare and key on this text, so its form never changes.
std::string FinYearText(dao::Date date);
// 31 March that ends the date's financial year, and that year alone.
dao::Date FinYearEnd(dao::Date date);
int FinYearEndYear(dao::Date date);
// 1 April that begins the date's financial year.
dao::Date FinYearStart(dao::Date date);

// In force on `date`: the most a year takes as interest-bearing deposits,
// the least a year must receive, and the fee for each year that did not.
dao::Currency MaxYearDeposit(dao::Date date);
dao::Currency MinYearDeposit(dao::Date date);
dao::Currency DefaultFee(dao::Date date);

// The amounts of one financial-year row (PPF_FinYr) that make its closing
// balance; an empty field counts as 0.
struct YearAmounts {
    dao::Currency openBal;    // Open_Bal
    dao::Currency depoAmt;    // Depo_Amt: interest-bearing deposits
    dao::Currency depoInt;    // Depo_Int
    dao::Currency miscTDr;    // Misc_TDr, added
    dao::Currency loanRepay;  // Loan_Repay
    dao::Currency miscTCr;    // Misc_TCr, subtracted
    dao::Currency intDed;     // Int_Ded
    dao::Currency wdrlAmt;    // Wdrl_Amt
    dao::Currency loanAvail;  // Loan_Avail
};
YearAmounts YearAmountsOf(const dao::Recordset& yearRow);
// The one closing-balance formula of a year that is not forced.
dao::Currency YearClosingBalance(const YearAmounts& year);

// What the account row says about its extensions: the current maturity
// (Mat_Date, the first one plus five years per extension), the number of
// extensions and the blocks' text ("1D/2W/": block 1 with deposits, block 2
// without).
struct ExtensionState {
    dao::Date matDate;
    int extensions = 0;
    std::string extType;
};
// The first maturity the state implies.
dao::Date FirstMaturity(const ExtensionState& state);
// The five-year extension block (1, 2 ...) the date's financial year falls
// in, for a date after the first maturity: block 1 holds the five financial
// years that follow it.
int ExtensionBlock(dao::Date firstMaturity, dao::Date date);
// The day a block starts from: the first maturity, five years on per block.
dao::Date ExtensionBlockStart(dao::Date firstMaturity, int block);
// Whether a deposit on `date` bears interest: always up to the first
// maturity; after it, unless the five-year block the date's financial year
// falls in is one without deposits. A date past the recorded blocks follows
// the last one; no blocks recorded allows deposits.
bool DepositsAllowed(const ExtensionState& state, dao::Date date);
// The same for a stored account (PPF_Main); dao::Error 3021 when it is missing.
bool IsPPFDepoAllowed(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::ppf
