#pragma once
// Dishonoured cheques: a deposit or withdrawal repayment whose cheque came
// back stays in RD_Tran with IsDisHonoured set, and the account is put back
// as if it had never been posted (balances, counter, due date, maturity,
// withdrawal figures, standing-instruction dues); taking the mark back
// posts it again. The account stays equal to its transactions
// (DeriveRDAccount leaves the dishonoured ones out) either way.

#include <rd/agency_rules.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::rd {

// One listed cheque transaction.
struct RDChequeTran {
    std::int32_t rdId = 0;
    std::int32_t tranId = 0;
    std::string name;       // Indv_NmPst
    std::string acntNo;
    std::string chequeNo;
    dao::Currency amount;   // Tran_Amt
    dao::Date tranDate;
    bool dishonoured = false;
    dao::Date dishonouredOn;  // zero date when not dishonoured
};

struct RDChequeFilter {
    std::int32_t subscriber = -1;  // Indv_Sno, -1: any
    std::string acntNo;            // trimmed; empty: any
    // The list pop-ups' column condition over RD_Main / RD_Tran, with its
    // values bound; empty: none.
    std::string condition;
    std::vector<dao::Variant> conditionParams;
    // A field of RD_Main / RD_Tran to order by; empty: the client's name
    // (kept in the agency file, so that order is made after the query).
    std::string orderBy;
    bool descending = false;
    RDAgencyRules agency;  // group mode: the agency's accounts only
};

// Cheque-paid deposits and repayments of the agency's normal accounts, and
// the dishonoured ones of accounts closed since (so the mark can be taken
// back), in the filter's order (by name, then date). In group mode only the
// current agency's, whatever the column condition.
std::vector<RDChequeTran> RDChequeTrans(const RDChequeFilter& filter, dao::Database db = gdbPos);

// The user's mark for one transaction.
struct RDDisHonourMark {
    std::int32_t tranId = 0;
    bool dishonoured = false;
    dao::Date date;  // zero: today
};

// Posts the marks that differ from what is stored, all in one write
// transaction; a transaction no longer on file is skipped. Returns how many
// were changed. Throws RDPostingRefused (nothing written) when a cheque of
// an account no longer open would be marked dishonoured: a closed account
// only takes a mark back.
int RDPostDisHonour(const std::vector<RDDisHonourMark>& marks, dao::Database db = gdbPos);

}  // namespace kd::rd
