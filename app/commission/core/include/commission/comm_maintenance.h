#pragma once
// Commission maintenance: the commission due on each deposit of a period at
// the rate in force on its date, beside what was received (Comm_Recv), in a
// work table of the window's own; which rows a list shows, its eight totals,
// and the receipts recorded or taken back. No widgets: the window asks its
// questions first and then calls one of these, each one transaction.

#include <kd/data/databases.h>
#include <kd/data/rules_commwork.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kd::commission {

// Irregular receipts carry a pseudo account number from here on.
inline constexpr std::int32_t kIrregularIdFrom = 90000000;

// The work table's shape (Comm_Smry's fields and key).
data::TableDesc commSummaryDesc();
// Commission Maintenance's work table as it is made: without the key, which
// the first look-up by key after a month's copy makes.
data::TableDesc commWorkDesc();

// ---- the rate and the commission due ---------------------------------------

struct CommDue {
    float rate = 0;  // percent, as the rate table holds it
    dao::Currency due;
};
// The rate in force on `date` for `scheme` (2 NSC, 3 KVP, 5 RD, 6 PPF, 7 TD,
// 8 MIS, 11 SCSS) and the commission due on `amount`. NSC, KVP, RD and PPF
// take their first rate for a date before every row; TD, MIS and SCSS get
// nothing then. Four decimals kept; PPF to the rupee, half to even.
CommDue commissionDue(int scheme, dao::Date date, dao::Currency amount);
// The commission and the incentive due on `amount` deposited on `date` in
// `scheme`, at the rates in force then; nothing for a scheme that earns none.
dao::Currency commissionOn(int scheme, dao::Date date, dao::Currency amount);
dao::Currency incentiveOn(int scheme, dao::Date date, dao::Currency amount);

// ---- one refresh ------------------------------------------------------------

struct CommStates {
    bool notReceived = false;
    bool correct = false;
    bool wrong = false;
};
// The condition on the work table that selects rows of the ticked states;
// "" when all three are ticked.
std::string stateCondition(const CommStates& s);

// The wrong-commission condition: up to two comparisons of the commission
// due less the commission received, and whether irregular rows show.
enum class CommOp { None, AtMost, AtLeast, Equal, NotEqual };
// The operators as the filter lists them, in order ("<=", ">=", "=", "<>").
const std::vector<std::string>& commOpTexts();
CommOp commOpOf(const std::string& text);  // None for anything else
struct WrongCommFilter {
    CommOp op1 = CommOp::None;
    dao::Currency amount1;
    CommOp op2 = CommOp::None;
    dao::Currency amount2;
    bool showIrregular = true;
};

// Seven scheme boxes, the period, the person and the states of one refresh.
struct CommRequest {
    bool nsc = false, kvp = false, rd = false, ppf = false, fd = false, mis = false, scss = false;
    std::optional<dao::Date> from, upto;
    std::int32_t family = -1;      // -1: none chosen
    std::int32_t subscriber = -1;  // -1: none chosen; replaces the family
    CommStates states;
    WrongCommFilter wrong;         // showIrregular false leaves irregular rows out
    std::string orderBy;           // work-table columns; "" for date, then scheme
};

struct CommKey {
    int scheme = 0;
    std::int32_t schmIdno = 0;
    std::int32_t tranIdno = 0;
    bool operator==(const CommKey&) const = default;
};

struct CommRow {
    CommKey key;
    std::int32_t commIdno = 0;  // the receipt's; 0 for none
    std::int32_t indvSno = 0;
    std::string acntNo;
    std::optional<dao::Date> depoDate;
    dao::Currency depoAmt;
    float rate = 0;
    dao::Currency due;
    std::optional<dao::Date> recvDate;
    dao::Currency recvAmt;

    bool irregular() const { return key.schmIdno >= kIrregularIdFrom; }
    bool received() const { return commIdno != 0; }
};

struct CommTotals {
    dao::Currency iDeposit, iCommission, iReceived, iExcess, iIrRegular, iRegular, iLess, iNotRecv;
    void add(const CommRow& r);
};

struct CommList {
    std::vector<CommRow> rows;
    CommTotals totals;
};

// The condition and values the list reads the work table with (the family's
// members read from the agency file). Nothing typed goes into the text.
struct CommWhere {
    std::string sql;  // "" for none, else without "WHERE"
    std::vector<dao::Variant> params;
};
CommWhere commWhere(const CommRequest& r, dao::Database& agency = gdbAgent);

// Rebuilds `table` for the request's schemes and period and puts the rate
// and the due commission on every row, one transaction: a failure leaves
// the table as it was.
void rebuildCommWork(const CommRequest& r, const std::string& table, dao::Database& pos = gdbPos);

// The schemes a rebuild brings for a choice of ticks; one rebuild brings
// both certificates, a list drops the unticked one.
template <class Ticks>
data::modNSC_Get::CommSchemes commSchemesTicked(const Ticks& t)
{
    data::modNSC_Get::CommSchemes s;
    s.nscKvp = t.nsc || t.kvp;
    s.rd = t.rd;
    s.ppf = t.ppf;
    s.scss = t.scss;
    s.fd = t.fd;
    s.mis = t.mis;
    return s;
}
// The rows the request lists from `table`, in its order, with the totals.
CommList readCommList(const CommRequest& r, const std::string& table, dao::Database& pos = gdbPos,
                      dao::Database& agency = gdbAgent);
// The list as a refresh leaves it, for a window that reads its rows as they
// come into view: which rows of `table`, in which order (kept as they are
// whatever is received after), and the totals, read without reading a row out.
struct CommListIndex {
    std::vector<std::int64_t> rows;  // the work table's row ids
    CommTotals totals;
};
CommListIndex readCommIndex(const CommRequest& r, const std::string& table, dao::Database& pos = gdbPos,
                            dao::Database& agency = gdbAgent);
// The rows of `ids` as `table` holds them now, in that order; none for a row gone since.
std::vector<std::optional<CommRow>> readCommRows(const std::string& table, std::span<const std::int64_t> ids,
                                                 dao::Database& pos = gdbPos);
// Both: one refresh. Without both dates nothing is rebuilt and the list is empty.
CommList refreshComm(const CommRequest& r, const std::string& table, dao::Database& pos = gdbPos,
                     dao::Database& agency = gdbAgent);

// ---- receipts ---------------------------------------------------------------

// What a ticked row proposes: the stored receipt when the work-table row has
// one, else the deposit date and the commission due. None when the key is
// not in the table.
struct CommProposal {
    std::optional<dao::Date> date;
    dao::Currency amount;
};
std::optional<CommProposal> defaultReceipt(const std::string& table, const CommKey& key, dao::Database& pos = gdbPos);

// A listed row as the user leaves it: received with this date and amount, or not.
struct CommReceiptEdit {
    CommKey key;
    std::optional<dao::Date> depoDate;
    dao::Currency depoAmt;
    bool received = false;
    dao::Variant recvDate;  // as typed or held: a date, text or Null
    dao::Variant recvAmt;
};
// Commission or incentive cannot have been received on a day still to come
// (the program's clock): such a date is a typing slip.
bool receivedAfterToday(dao::Date recvDate);

// The message naming what is wrong with a received row, none when it is
// right (a row not received is always right): a receipt dated before its
// deposit or after today among others.
std::optional<std::string> receiptProblem(const CommReceiptEdit& e);
// The same for one field as it is typed.
std::optional<std::string> recvDateProblem(const std::optional<dao::Date>& depoDate, const dao::Variant& recvDate);
std::optional<std::string> recvAmountProblem(const dao::Variant& recvAmt);
// A typed amount: a plain number (no digit grouping); none otherwise.
std::optional<dao::Currency> plainAmount(const dao::Variant& v);
// A typed or held date (dd/mm/yyyy text or a date); none for anything else
// and for the unset date.
std::optional<dao::Date> receiptDateOf(const dao::Variant& v);

// Stores the edits, one transaction: a received row gets or keeps its
// Comm_Recv row (the receipt its deposit already has is updated; Comm_Idno by
// NextCommId when new) with the deposit, the receipt and `agntSno`, the agency
// working; a row not received loses its receipt. The work table's row takes
// the receipt too. Irregular rows are left alone (their receipts are kept in
// their own form). Every edit is checked inside the write, whoever calls: on
// the first problem nothing is written and its message comes back.
std::optional<std::string> commitReceipts(const std::vector<CommReceiptEdit>& edits, const std::string& table,
                                          std::int16_t agntSno, dao::Database& pos = gdbPos);

// Select All: every regular listed row without a receipt above 0 and with
// commission due, received on its deposit date at the commission due; a
// deposit dated after today can have had nothing paid on it yet.
std::vector<CommReceiptEdit> selectAllEdits(const std::vector<CommRow>& rows);
// Deselect All: every regular listed row with a receipt, not received.
// Irregular receipts are never among them.
std::vector<CommReceiptEdit> deselectAllEdits(const std::vector<CommRow>& rows);

// ---- printing ---------------------------------------------------------------

// The report a list prints and its title: the SAS certificate (1276, the
// title kept) when its box is ticked, else by the ticked states. None when
// no state is ticked (number and title stay as they were).
struct CommReport {
    std::int16_t number = 0;
    std::string title;  // "" with the certificate: the title stays
};
std::optional<CommReport> commReportOf(bool sasCertificate, const CommStates& s);

// ---- the SAS certificate's options -----------------------------------------

// month 1..12 (0: none chosen), year 1950..2050; the message for the first
// that is wrong.
std::optional<std::string> sasCertificateProblem(int month, int year);

}  // namespace kd::commission
