#pragma once
// What the SB-103 deposit slips are printed for: the deposits of one scheme
// on one day, or for RD the day's ASLAAS-6 form groups with their totals,
// and the amounts an RD slip carries at the rates of its date.

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme {

struct DepoRow {
    std::int32_t tranId = 0;
    std::int32_t indvSno = 0;
    std::string acntNo;
    dao::Currency tranAmt;
    std::int16_t tranType = 1;
    dao::Currency bal;
    // What a slip prints beside the amount: the branch and how it was paid
    // (a DepoMode code; 2 is cash).
    std::int32_t brncSno = 0;
    std::int16_t depoBy = 0;
    std::string chkNumb;
    dao::Date chkDate;
    std::string chkBank;
};

// The deposits of `date` of a scheme other than RD (1 SB, 2 NSC, 3 KVP,
// 6 PPF, 7 FD, 8 MIS, 11 SCSS); `subscriber` below 0: every client. In an
// agency group only the current agency's.
std::vector<DepoRow> DepoListRows(dao::Database& db, int scheme, dao::Date date, std::int32_t subscriber);

struct DepoGroup {
    std::int32_t formGrp = 0;
    dao::Date depoDate;
    dao::Currency tdsRate;
    dao::Currency total, penalty, rebate;
    std::string label;  // "Form-15/04-012", or "Form-04-007" numbered by month
};

// The RD form groups of deposits and repayments (no dishonoured cheque):
// of `date` (none: every date) and of `branch` (0 or less: every branch).
std::vector<DepoGroup> DepoGroups(dao::Database& db, std::optional<dao::Date> date, std::int32_t branch,
                                  bool monthWise);

struct SB103Amounts {
    dao::Currency commission, scs, netDepo;
};
// An RD slip's commission and tax (with its cess, to the paisa) at the
// published rates of `date`; no tax in a year whose income, received and
// due, stays under the threshold.
SB103Amounts SB103AmountsOf(dao::Currency total, dao::Currency penalty, dao::Currency rebate, dao::Date date);

}  // namespace kd::crossscheme
