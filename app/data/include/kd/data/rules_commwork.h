#pragma once
// A commission work table of Comm_Smry's shape (scheme data file): one row
// for every commission-bearing deposit of the chosen schemes in a period,
// with the commission received against it (Comm_Recv), then every extra
// commission row. Each commission window rebuilds its own table (a
// data::WorkTable) at each refresh and then fills the rates and dues, so two
// windows never empty each other's rows.
// The rebuild computes no commission itself: it selects deposits and matches
// receipts, and writes the rates and dues a caller's functions give.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::data::modNSC_Get {

struct CommSchemes {
    bool nscKvp = false;  // NSC and KVP purchases together
    bool rd = false;
    bool ppf = false;
    bool scss = false;
    bool fd = false;  // time deposits
    bool mis = false;
};

// Empties `table` and fills it again, in this order: NSC/KVP, PPF, RD, TD,
// MIS, SCSS (each its deposits with a receipt, one row per receipt, then
// those without one), then the extra commission rows. A deposit belongs to
// the period when its date lies from `from` to `upto`, both days included.
// In an agency group (gbGroupMode) only the deposits of gnAgntSno count, and
// only the extra rows of gnAgntSno or of no known agency (Agnt_Sno 0). Rows without a receipt have Comm_Idno 0,
// Recv_Amt 0 and a Null Recv_Date; Comm_Rate and Comm_DueAmt stay Null.
//
// One transaction (joining the caller's when one is open on the file's
// workspace): a failure leaves the table as it was before the rebuild.
void RebuildCommSmry(const CommSchemes& schemes, dao::Date from, dao::Date upto, const std::string& table,
                     dao::Database& pos = gdbPos);
// The same with each deposit's rate and due written as it is copied: SQL
// functions of the caller's registered on pos, each called with the row's
// scheme, Schm_Idno, deposit date and amount as the deposit holds them,
// give its Comm_Rate and Comm_DueAmt. Extra commission rows take 0 for both.
struct CommDueFunctions {
    std::string rate, due;
};
void RebuildCommSmry(const CommSchemes& schemes, dao::Date from, dao::Date upto, const std::string& table,
                     dao::Database& pos, const CommDueFunctions& dues);

// The commission-bearing deposits of every scheme summed per scheme and day
// stored (the deposits RebuildCommSmry lists, this agency's in a group; a
// day kept with a time of day may come twice, its time dropped): the whole
// amount, and the part no commission receipt is recorded against. A zero
// `from` or `upto` leaves that end open. Scheme is 2 NSC, 3 KVP, 5 RD, 6 PPF,
// 7 TD, 8 MIS, 11 SCSS.
struct CommDepositDay {
    std::uint8_t scheme = 0;
    dao::Date day;
    dao::Currency amount, unreceived;
};
std::vector<CommDepositDay> CommDepositDays(dao::Database& pos, dao::Date from, dao::Date upto);
// The same, one table's deposits at a time (NSC and KVP together): NSC/KVP,
// TD, MIS, SCSS, PPF, then RD, the one with the most rows. Stops when `each`
// answers false.
void ForEachCommDepositScheme(dao::Database& pos, dao::Date from, dao::Date upto,
                              const std::function<bool(const std::vector<CommDepositDay>&)>& each);

}  // namespace kd::data::modNSC_Get
