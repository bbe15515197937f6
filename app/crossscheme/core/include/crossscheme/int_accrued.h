#pragma once
// The yearly interest accrued on a client's or a family's accounts: the
// work table of the accounts running in one financial year, and each row's
// interest of that year by its scheme's own rule.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kd::crossscheme {

// The financial year of a year text: 1 April of its first four characters and
// 31 March of its last four, which must be the next year ("2007 - 2008").
// nullopt for anything else, "2007 - 2009" among them.
std::optional<std::pair<dao::Date, dao::Date>> intAccruedYear(const std::string& text);
// What the form says when intAccruedYear refuses the text.
inline constexpr const char* kIntAccruedYearRefusal =
    "Enter the financial year as two successive years, e.g. 2007 - 2008.";

// Financial years from the one holding `pass` to the one starting on
// `yearStart`: 0 for an account passed in the reported year.
int intAccruedYearsElapsed(dao::Date pass, dao::Date yearStart);

// The rows of one run: which schemes, whose accounts, which year.
struct IntAccruedChoice {
    bool bNSC = false, bKVP = false, bPPF = false, bRD = false, bFD = false, bMIS = false, bSCSS = false;
    bool bFmlyWise = false;
    std::int32_t nIndv = 0;  // 0 or less: every holder
    std::int32_t nFmly = 0;  // 0 or less: every family
    dao::Date dFinYrB, dFinYrE;
    bool groupMode = false;  // the agency is one of a group: its own accounts alone
    std::int32_t agency = 0;
};

// The work table's columns; NK_Year is a certificate's term (10 for the
// ten-year NSC, else 0), which its interest needs.
dao::TableDesc intAccruedTable();
// Fills `table` (made from intAccruedTable) with the accounts of `c` that
// are Normal and run in the year, scheme by scheme. The caller holds the
// transaction.
void fillIntAccrued(dao::Database& db, const std::string& table, const IntAccruedChoice& c);

// One row of the work table, as its interest needs it.
struct IntAccruedRow {
    std::int32_t scheme = 0;  // 2 NSC, 3 KVP, 5 RD, 6 PPF, 7 FD, 8 MIS, 11 SCSS
    std::int32_t schmIdNo = 0;
    dao::Currency deno;       // the amount the interest runs on
    dao::Date pass;
    std::int32_t fdCode = 0;  // a TD's term in years
    std::int32_t nkYear = 0;  // a certificate's term: 10 for the ten-year NSC
};

// The interest accrued on `row` in the year from `yearStart` to `yearEnd`,
// to four decimals.
//  - NSC, KVP, RD: the shipped factor of the certificate (account) year that
//    begins in the reported year, that is year n + 1 with n the financial
//    years elapsed: the factor rows count certificate years, whose
//    anniversaries fall one a financial year. The ten-year NSC compounds at
//    its own issue's rate half-yearly over all ten years.
//  - TD: a year's interest for each account year completed in the
//    reported year, never past the term.
//  - MIS, SCSS: the payouts due in the year (from the pass date in the
//    year of passing), stopping at maturity.
//  - PPF: the interest of the year's ledger row, 0 without one.
dao::Currency intAccruedOf(const IntAccruedRow& row, dao::Date yearStart, dao::Date yearEnd,
                           dao::Database& pos = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::crossscheme
