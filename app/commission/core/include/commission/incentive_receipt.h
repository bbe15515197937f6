#pragma once
// The incentive the post office paid for one scheme's calendar quarter, as
// the agent records it on the quarterly view: proposed when "Received" is
// ticked, checked as typed, and stored (or taken back) with the summary row
// in one transaction. Receipts are the agency's own: in an agency group each
// agency keeps its own receipt of a quarter.

#include <commission/incentive_summary.h>

#include <kd/data/current_agency.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::commission {

struct IncvKey {
    int scheme = 0;
    int year = 0;
    int quarter = 0;  // calendar quarter 1 to 4
};

// The next receipt id: the largest Incv_Idno plus one (1 for none), read
// only inside the write transaction of the receipt that takes it.
std::int32_t GetNewIncvId(dao::Database& pos);

// What a ticked quarter proposes: the receipt its summary row holds, else
// the quarter's last day (today for the quarter still running) and the
// incentive due. None when the summary has no row of the key.
struct IncvProposal {
    std::optional<dao::Date> date;  // none: the stored receipt has no date
    dao::Currency amount;
};
std::optional<IncvProposal> proposedIncvReceipt(dao::Database& pos, const std::string& summary, const IncvKey& key);

// A quarterly row as the user leaves it: received on this date with this
// amount (as typed or held: a date, text or Null), or not received.
struct IncvReceiptEdit {
    IncvKey key;
    bool received = false;
    dao::Variant recvDate;
    dao::Variant recvAmt;
};

// The message for a typed field that cannot be stored (a date after today
// among them); none when it can.
std::optional<std::string> incvRecvDateProblem(const dao::Variant& recvDate);
std::optional<std::string> incvRecvAmountProblem(const dao::Variant& recvAmt);
// Both, for a received row (a row not received is always right).
std::optional<std::string> incvReceiptProblem(const IncvReceiptEdit& e);

// Stores the edit, one transaction: received, the quarter's receipt of this
// agency is added (a new id) or edited (its id kept; in a group, one of no
// known agency edited becomes this agency's); not received, it is deleted. The summary row of the key takes the receipt (or id 0, no date,
// amount 0). The edit is checked inside the write: a problem comes back as
// its message and nothing is written; a database failure throws and leaves
// nothing.
std::optional<std::string> commitIncvReceipt(dao::Database& pos, const std::string& summary, const IncvReceiptEdit& e,
                                             AgencyRules agency = currentAgencyRules());

}  // namespace kd::commission
