#pragma once
// The time-deposit plan of a scheme-feature sheet: the proposed amount goes
// into a TD, and every year what comes back (each deposit's yearly interest,
// the principal of those that mature) with the savings balance goes into a
// new TD that ends with the term, while a small residue stays in savings
// and earns its quarterly interest. Worked out in memory from the rates in
// force; nothing is written anywhere.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::plans {

// One line of the plan: a deposit opened, or the closing line (no deposit:
// the money received on the last payment day and the final savings balance).
struct TdFlowRow {
    bool closing = false;
    std::uint8_t acntNo = 0;       // 1, 2, 3 ... in opening order; 0 on the closing line
    dao::Date startDate;           // the day the deposit opens; closing: the day after its payment day
    dao::Currency denoAmt;         // amount deposited
    std::uint8_t duration = 0;     // term in years
    dao::Currency intAmt;          // interest the deposit pays each year, to the paisa
    dao::Date matDate;             // its maturity date
    dao::Currency intPrev;         // interest received on the payment day before the line
    dao::Currency matPrev;         // principal received back that day
    dao::Currency sbInt;           // savings interest credited over the year before the line
    dao::Currency sbBal;           // savings balance left after the line's deposit
};

struct TdFlow {
    std::vector<TdFlowRow> rows;
    // "interest + principal + savings = total" of the closing line.
    std::string totalReturn;
};

// A sum to reinvest split into a deposit in fifties and what stays in savings.
struct TdSplit {
    dao::Currency deposit;
    dao::Currency savings;
};
TdSplit tdReinvestSplit(dao::Currency sum);

// The plan for `amount` proposed on `date` for `years` (1 or more) years.
TdFlow BuildFDFlow(dao::Date date, dao::Currency amount, std::uint8_t years);

// "2450.5 + 10000 + 45 = 12495.5": each to two decimals, no grouping, no
// trailing zeros.
std::string tdTotalReturnText(dao::Currency interest, dao::Currency principal, dao::Currency savings);

// `d` plus whole calendar years (29 February goes to 28 February).
dao::Date tdPlusYears(dao::Date d, int years);

// The compounding words of a TD rate row's Calc_Mode as the sheet prints them.
std::string tdModeWords(int calcMode);

}  // namespace kd::plans
