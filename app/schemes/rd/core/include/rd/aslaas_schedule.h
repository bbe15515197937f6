#pragma once
// The figures of the ASLAAS-6 schedule, apart from how it is printed: how
// the cash deposits of a lot above the agency's cash limit are cut into
// parts, which sub-schedule each row lands on, and the commission, incentive
// and TDS of a schedule at the rates in force on the lot's deposit date.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One deposit or repayment of a lot, as the schedule takes it.
struct AslaasLine {
    std::int32_t formGrp = 0;
    std::int32_t tranId = 0;
    std::string acntKey;  // the account number the schedule sorts by (text order)
    dao::Currency deno;   // the account's monthly instalment
    dao::Currency amount; // Tran_Amt
    dao::Currency penalty;
    dao::Currency rebate;
    std::uint8_t depoBy = 2;    // 2 cash, 3 cheque, 4 draft, 5 pay order
    std::uint8_t tranType = 1;  // 1 deposit, 3 repayment
};

// One printed row: a whole line, or one part of a split cash line.
struct AslaasPart {
    std::size_t line = 0;  // index of its line in the input
    int subCount = 1;      // parts of its line
    int part = 1;          // which part, from 1
    int currSub = 1;       // the sub-schedule of its lot it prints on
    dao::Currency amount;  // what the row prints
    dao::Currency penalty; // the line's default fee, on its last part only
    dao::Currency rebate;  // likewise
    std::string narr;      // "" when whole; "2/3 Conti." on every part but the last, "3/3" on it
};

struct AslaasSplit {
    std::string refusal;  // not empty: nothing was split, tell the user this
    std::vector<AslaasPart> parts;
};

// The refusal for a cash limit of 0 or less.
inline constexpr const char* kAslaasNoLimit =
    "The ASLAAS cash limit of the agency is not set.\nEnter it in the agency's RD details before printing the schedule.";

// The size of a part: the most whole instalments the limit holds, or the
// limit itself when one instalment is above it.
dao::Currency aslaasPartSize(dao::Currency deno, dao::Currency limit);

// Every cash line above `limit` becomes parts of at most the part size, the
// last taking what remains together with the line's fee and rebate. In a
// lot, each split line (in account order) prints its earlier parts on
// sub-schedules of their own; the last sub-schedule holds the last parts and
// every other line. Each line is split once. Parts come back ordered by lot,
// sub-schedule, account and line.
AslaasSplit splitAslaasLots(const std::vector<AslaasLine>& lines, dao::Currency limit);

// The money of one schedule. Commission and incentive are on the deposits
// less repayments of withdrawals; TDS is on commission and incentive.
struct AslaasCommission {
    dao::Currency base;        // amount - repayments
    dao::Currency commission;  // to the paisa
    dao::Currency incentive;   // to the paisa
    dao::Currency tdsRate;     // percent, the cess on the tax added; 0 when the lot bears no TDS
    dao::Currency tds;         // to the rupee with `tdsRound`, else to the paisa
    dao::Currency lotNet;      // amount + fee - rebate - commission - incentive + tds, to the paisa
    // What the schedule's foot pays in: lotNet, and the amount less
    // commission and incentive; both to the rupee with `tdsRound`.
    dao::Currency net;
    dao::Currency lessCommission;
};

// `bearsTds`: the lot carries a TDS rate; the rate used is the one in force on
// `lotDate` with its cess.
AslaasCommission aslaasCommission(dao::Date lotDate, dao::Currency amount, dao::Currency repayments,
                                  dao::Currency fee, dao::Currency rebate, bool bearsTds, bool tdsRound);

}  // namespace kd::schemes::rd
