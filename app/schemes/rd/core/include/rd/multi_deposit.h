#pragma once
// Many RD accounts' dues taken at once: the due lists (one month's
// instalment, or every instalment due up to a date), the dues of a row when
// one of its cells changes, the cheque check of a row and the posting of one
// row. The window (multi_deposit_form.h) holds the grid; these work on a
// row's values so the arithmetic and the writing are the same wherever a
// row comes from.
//
// Every row is posted through clsRDDeposit in one write transaction of its
// own, with the advance cheques it paid: the cheques due in the months the
// deposit paid, linked to that deposit's own Tran_Idno (never the highest
// number in RD_Tran, which another workstation may have moved).

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <rd/agency_rules.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::rd {

class clsRDDeposit;
class RDDepositRun;

enum class RDMultiMode : std::uint8_t { Regular = 0, UptoDate = 1 };

// Which due accounts a list holds.
struct RDMultiQuery {
    RDMultiMode mode = RDMultiMode::Regular;
    int year = 0;           // regular: the month's year and number (0: none)
    int month = 0;
    dao::Date upto;         // up to date: the date D
    std::int32_t family = -1;      // -1: any
    std::int32_t subscriber = -1;  // -1: any; wins over the family
    std::optional<std::string> scheduleNo;  // exact, trimmed
    // Columns to sort by (the account columns' names), then the account number.
    std::vector<std::string> order;
    bool descending = false;
    int page = 0;           // pages of kRDMultiPageSize
    RDAgencyRules agency;   // group mode: the agency's accounts only; the default fee's rules
};

constexpr int kRDMultiPageSize = 50;

struct RDMultiPage {
    int dueCount = 0;                   // every page
    std::vector<dao::RowValues> rows;   // this page, by the grid's column names
};

// The due accounts of the query and the values each row starts with.
// Amounts are dao::Currency, dates dao::Date; an empty cell is Null.
// Depo_By holds the deposit-mode code (2 cash, 3 cheque). Without a chosen
// order only the page's rows are read, with the count of the whole list.
RDMultiPage RDMultiDues(const RDMultiQuery& q);

// Every due row of the query in the list's order, without the advance
// cheques a page adds; RDMultiDues is page q.page of it.
std::vector<dao::RowValues> RDMultiDueRows(const RDMultiQuery& q);

// Page q.page of a list RDMultiDueRows gave, each row with the account's
// pending advance cheques.
RDMultiPage RDMultiPageOf(const std::vector<dao::RowValues>& list, const RDMultiQuery& q);

// Reads the accounts `ids` of such a list again, and their clients: an
// account no longer due leaves the list, the others take their values as
// stored now and their place in the query's order. The other rows are not
// read. Looks first among the rows of page q.page, where posted rows are.
// Returns the ids whose row left or changed.
std::vector<std::int32_t> RDMultiRefreshRows(std::vector<dao::RowValues>& list, const RDMultiQuery& q,
                                             const std::vector<std::int32_t>& ids);

// What tells whether the files a due list is read from were written since:
// the writes of this program's connections, and the version of each file
// other connections' commits move. Equal marks: nobody wrote.
struct RDMultiWriteMark {
    long long changes = -1;
    long long posVersion = -1, agentVersion = -1;
    bool operator==(const RDMultiWriteMark&) const = default;
};
RDMultiWriteMark RDMultiWrites();

// "1 - 50/ 123"
std::string RDMultiPageStatus(int page, int dueCount);

// The years the accounts' terms cover, from the first passing to the last
// maturity, of agent `agent` alone when set; empty when there are none.
std::vector<int> RDTermYears(dao::Database& db, std::optional<std::int32_t> agent);

// The dues of an up-to-date row after its `column` changed: the deposit
// date, the months, the penalty, the rebate or the collection due. Returns
// the refusal's text (the row is then left as it was, except a collection
// due above the total, which is put back to the total); nullopt when taken.
// The rebate is on the instalment for the months paid ahead, not on the
// whole deposit.
std::optional<std::string> RDMultiCalcRow(dao::RowValues& row, const std::string& column,
                                          const RDAgencyRules& agency);

// The cheque fields a row not paid in cash (or by the agent) must have;
// the refusal's text, nullopt when complete.
std::optional<std::string> RDMultiChequeFault(const dao::RowValues& row);

// What the cheque (number, case ignored, and date) already paid in deposits
// not dishonoured.
dao::Currency RDPostedChequeAmount(const std::string& chequeNo, dao::Date chequeDate);

// One row handed to the posting.
struct RDMultiPosting {
    RDMultiMode mode = RDMultiMode::Regular;
    dao::RowValues row;
    dao::Date depoDate;       // regular: the composed date; up to date: Tran_Date
    dao::Date chequeMarkDate; // Deposit_Date of the advance cheques marked
    // Regular: the month's advance cheque the deposit paid (0: none of them;
    // -1: the first of the month, when the account has only one).
    std::int64_t advanceCheque = -1;
};

// An advance cheque still to be presented.
struct RDPendingCheque {
    std::int64_t chqNo = 0;
    dao::Date chequeDate, dueDate;
    std::string bank;
    dao::Currency amount;
};

// The account's pending advance cheques due in the month, by due date.
std::vector<RDPendingCheque> RDMonthCheques(std::int32_t rdId, int year, int month);
// The account's pending advance cheques due on or before `upto`, by due date.
std::vector<RDPendingCheque> RDPendingChequesUpto(std::int32_t rdId, dao::Date upto);

// Posts the row on its account (`depo` initialised on it for a new
// deposit) and marks the advance cheques it paid, in one write transaction.
// RDPostingRefused or a dao error: nothing of the row was written.
// Returns the deposit's Tran_Idno. `run`, when given, is the lot's, made
// on the scheme file `depo` writes: the account is read and the deposit
// written through its kept statements, with the same values.
std::int32_t RDMultiPostRow(clsRDDeposit& depo, const RDMultiPosting& p, RDDepositRun* run = nullptr);

}  // namespace kd::schemes::rd
