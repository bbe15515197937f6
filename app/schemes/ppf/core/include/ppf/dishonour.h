#pragma once
// Dishonoured PPF cheques: a cheque deposit whose cheque came back stays in
// PPF_Tran flagged IsDisHonoured, and the ledger leaves it out of every sum;
// taking the mark back un-flags the same row (its number, fee and
// non-interest-bearing part kept). Either way the account's counters and
// non-interest-bearing balance move by the deposit's own figures and its
// years are recalculated from the deposit's financial year.

#include <ppf/engine.h>

#include <kd/data/cheque_list.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// One listed cheque deposit (accountId: PPF_Idno).
using PPFChequeTran = data::ChequeTran;

// The window's query over PPF_Main / PPF_Tran (subscriber: Indv_Idno).
struct PPFChequeFilter : data::ChequeQuery {
    AgencyRules agency;  // group mode: the agency's accounts only
};

// Cheque deposits of the normal accounts, flagged or not, in the filter's
// order (then by date). In group mode only the current agency's.
std::vector<PPFChequeTran> PPFChequeTrans(const PPFChequeFilter& filter, dao::Database& db = kd::gdbPos);

using PPFDisHonourMark = data::DisHonourMark;

// A mark the account's state does not allow: nothing was written. what()
// is the text the window shows.
struct PPFDisHonourRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Posts the marks that differ from what is stored, all in one write
// transaction; a transaction no longer on file, or no deposit, is skipped.
// Edited interest credits the recalculation meets are asked (through
// `keep`, else the installed choice) before that transaction opens.
// Throws PPFDisHonourRefused, nothing written, for an account not passed,
// matured or closed early. Returns how many marks were posted.
int PPFPostDisHonour(const std::vector<PPFDisHonourMark>& marks, dao::Database& db = kd::gdbPos,
                     dao::Database& rates = kd::gdbRates, const EditedCreditChoice& keep = {});

}  // namespace kd::schemes::ppf
