#pragma once
// One month of an RD account holding several penalty-free deposits (a
// duplicate posting): each is checked against the denomination, penalty and
// rebate rules, one is offered to keep, and the others are taken back
// through the posting class so the account follows.

#include <rd/agency_rules.h>
#include <rd/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::rd {

struct RDMonthDeposit {
    std::int32_t tranId = 0;
    dao::Date tranDate;
    dao::Currency amount;    // Tran_Amt
    std::string forMnth;
    dao::Currency penalty;
    dao::Currency rebate;
    std::int32_t lot = 0;    // Form_Grp, the lodgement lot; 0 none
    // Listed deposits only. 0 consistent; 3 the amount is not the
    // denomination times the months paid; 2 the penalty differs; 1 the rebate.
    int status = 0;
};

struct RDMonthReview {
    std::vector<RDMonthDeposit> all;    // every deposit of the account, by Tran_Idno
    std::vector<RDMonthDeposit> month;  // penalty-free deposits dated in the month, by Tran_Idno
    bool inconsistent = false;          // some listed one fails a check, or lots disagree
    int preselected = -1;               // index into `month` to keep; -1 none
};

// "mmyyyy" as a month count (year * 12 + month - 1, so months compare in
// calendar order); -1 when it is not that form.
int RDMonthOfText(const std::string& mmyyyy);
inline int RDMonthOf(dao::Date d) { return d.year() * 12 + d.month() - 1; }

// The months a For_Mnth text pays for ("mmyyyy" or "mmyyyy-mmyyyy"); 0 when
// it is in neither form.
int RDForMnthMonths(const std::string& forMnth);

// The account's deposits not dishonoured, in the order they were taken: a
// withdrawal and its repayments are no instalments.
std::vector<RDTransaction> RDAccountDeposits(std::int32_t rdId, dao::Database db = gdbPos);

// Throws RDPostingRefused when the account is not on file.
RDMonthReview RDReviewMonth(std::int32_t rdId, int month, int year, const RDAgencyRules& agency,
                            dao::Database db = gdbPos);

// Keeps the one listed deposit the user ticked and takes back the others of
// `listed` (tranId, ticked), in one write transaction. Refused with the
// text to show, nothing written: no tick ("At Least Retain one Deposit ... "),
// more than one ("Retain one Deposit Only ... "), or what the posting class
// refuses (e.g. the account's opening deposit).
void RDRewriteMonth(std::int32_t rdId, const std::vector<std::pair<std::int32_t, bool>>& listed,
                    dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
