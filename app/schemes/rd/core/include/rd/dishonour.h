#pragma once
// Dishonoured cheques: a deposit or withdrawal repayment whose cheque came
// back stays in RD_Tran with IsDisHonoured set, and the account is put back
// as if it had never been posted (balances, counter, due date, maturity,
// withdrawal figures, standing-instruction dues); taking the mark back
// posts it again. The account stays equal to its transactions
// (DeriveRDAccount leaves the dishonoured ones out) either way.

#include <rd/agency_rules.h>

#include <kd/data/cheque_list.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One listed cheque transaction (accountId: RD_Idno).
using RDChequeTran = data::ChequeTran;

// The window's query over RD_Main / RD_Tran (subscriber: Indv_Sno).
struct RDChequeFilter : data::ChequeQuery {
    RDAgencyRules agency;  // group mode: the agency's accounts only
};

// Cheque-paid deposits and repayments of the agency's normal accounts, and
// the dishonoured ones of accounts closed since (so the mark can be taken
// back), in the filter's order (by name, then date). In group mode only the
// current agency's, whatever the column condition. Rows first..first+count-1
// of them; a negative count: all from first. Each row of the unnarrowed
// list, in the name order or a column's, carries its place: given back as
// the filter's `after`, the `count` rows after that row are read on from it
// (`first` unused).
std::vector<RDChequeTran> RDChequeTrans(const RDChequeFilter& filter, int first = 0, int count = -1,
                                        dao::Database db = gdbPos);
// How many rows RDChequeTrans lists in all.
int RDChequeTranCount(const RDChequeFilter& filter, dao::Database db = gdbPos);

using RDDisHonourMark = data::DisHonourMark;

// Posts the marks that differ from what is stored, all in one write
// transaction; a transaction no longer on file is skipped. Returns how many
// were changed. Throws RDPostingRefused (nothing written) when a cheque of
// an account no longer open would be marked dishonoured (a closed account
// only takes a mark back), or when a dishonour date is before the deposit
// date or after today.
int RDPostDisHonour(const std::vector<RDDisHonourMark>& marks, dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
