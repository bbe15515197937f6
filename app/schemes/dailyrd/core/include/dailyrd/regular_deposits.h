#pragma once
// The regular-deposit list of the Daily Deposit window: the deposit rows (dues
// and ad-hoc deposits) of the agency's Daily RD accounts due on the day shown
// (every day when none is). Until a line is stored they are read from the
// agency's rows; the first store copies them into a work table of the list's
// own, so two windows open at once never share rows. The user's ticks and
// amounts are stored into the copy; posting carries into DlyRD_Tran only the
// rows that differ from it, all in one write transaction.

#include <kd/data/work_tables.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

inline constexpr const char* kDlyRDRegularRemark = "Regular Deposit";
// What a receipt dated outside the account's days so far is refused with: one
// before its start would be written and never counted in its balance (the
// opening balance stands from then), one ahead has not been received yet.
inline constexpr const char* kDlyRDRecdBeforeStart = "Recd. Date can't be before the A/c Start Date";
inline constexpr const char* kDlyRDRecdAhead = "Recd. Date can't be after today";
// The column of rows() with the holder's Indv_NmPst (Null when the client is gone).
inline constexpr const char* kDlyRDDepoHolderName = "Holder_NmPst";

// The work-table fields the list sorts by.
enum class DlyRDDepoKey { Subscriber, Account, UserDef, Start, Due, DueAmt, Received, RecdDate };

struct DlyRDDepoFilter {
    std::optional<dao::Date> dueDate;  // none: every date
    std::int32_t family = -1;          // -1: none chosen
    std::int32_t subscriber = -1;      // replaces the family when chosen
    std::vector<DlyRDDepoKey> order;
    bool descending = false;
};

// One row whose stored receipt differs from its transaction.
struct DlyRDDepoChange {
    std::int32_t idNo = 0;
    std::int32_t tranId = 0;
    bool received = false;  // false: a received due taken back
    dao::Date tranDate;
    dao::Currency tranAmt;
};

struct DlyRDDepoTally {
    long lines = 0;
    dao::Currency total;
};

// The lines Select All or Deselect All would store.
struct DlyRDDepoSweep {
    long lines = 0;
};

// A posting the rules refused: the account and their reason.
class DlyRDDepoRefusal : public std::runtime_error {
public:
    DlyRDDepoRefusal(std::int32_t idNo, const std::string& text);
    std::int32_t idNo() const noexcept { return idNo_; }

private:
    std::int32_t idNo_;
};

class DlyRDDepositList {
public:
    // `agent` > 0 takes only that agency's accounts (an agency group's file).
    DlyRDDepositList(dao::Database db, std::int32_t agent);
    ~DlyRDDepositList();

    // The work table, the day's rows copied into it if they were not yet.
    const std::string& tableName() const;
    // Whether the day's rows are in the work table yet (a line was stored).
    bool copied() const
    {
        settle();
        return copied_;
    }

    // The dues up to `date` are created (none for a date after today), then
    // the list holds that day's transactions (none: every day's), the copy
    // left to the first line stored.
    void openDate(std::optional<dao::Date> date);
    // The list taken again from the agency's rows for the day last opened.
    void rebuild();

    // The rows under the filter (every field of the work table, and the
    // holder's name), `count` of them from the `first` (0 on; -1: all): a
    // window reads only the rows it shows of a day's tens of thousands.
    std::vector<dao::RowValues> rows(const DlyRDDepoFilter& f, int first = 0, int count = -1) const;
    // The number of rows under the filter and their received amounts, in one read.
    DlyRDDepoTally tally(const DlyRDDepoFilter& f) const;
    // What Select All (received) or Deselect All would store of the lines
    // under the filter: Select All the lines with nothing received that have
    // something due on a day (the others, extra deposits among them, cannot
    // be received and are left as they are), Deselect All those with a
    // receipt, the account's opening due apart.
    DlyRDDepoSweep sweepOf(const DlyRDDepoFilter& f, bool received) const;
    // Stores those lines as storeAll() would, in one statement.
    void storeSweep(const DlyRDDepoFilter& f, bool received);
    // The received amounts of the rows under the filter.
    dao::Currency total(const DlyRDDepoFilter& f) const;
    // Stores a line's receipt into its copy (not received: amount 0, no date).
    void store(std::int32_t tranId, bool received, std::optional<dao::Date> tranDate, dao::Currency tranAmt);
    // Stores the lines received as due (each its due amount on its due day) or
    // not received, as store() would each, in one statement.
    void storeAll(const std::vector<std::int32_t>& tranIds, bool received);

    // The rows the user changed since the copy was made or last posted.
    std::vector<DlyRDDepoChange> changes() const;
    // Posts the changes in one write transaction: received ones through
    // DlyRDDepoApply, taken-back ones through DlyRDDepoUndo. A refusal undoes
    // them all and raises DlyRDDepoRefusal naming the account; a receipt
    // with no date, dated before its account's start or after today is
    // refused before anything is written.
    void post(const std::vector<DlyRDDepoChange>& changes);

private:
    // One read of the lines under a filter, in their numbers' order, with the
    // count and total: what a window opening shows, before anything is copied.
    struct Pass {
        std::optional<dao::Date> day;
        std::int32_t family = -1, subscriber = -1;
        std::vector<std::int32_t> ids;
        DlyRDDepoTally tally;
        bool inOrder = true;  // every number given, none twice
    };
    // Refuses (DlyRDDepoRefusal) the first receipt of `changes` dated outside its account's days so far.
    void checkReceiptDates(const std::vector<DlyRDDepoChange>& changes) const;
    bool passFits(const DlyRDDepoFilter& f) const;
    const Pass& passOf(const DlyRDDepoFilter& f) const;

    // The SELECT of the day's lines from the agency's rows, with the work
    // table's columns (and the holder's name).
    std::string sourceSql(std::vector<dao::Variant>& params, bool withHolder = false) const;
    // What a read of the lines reads from: the copy once made, else the agency's rows.
    std::string from(std::vector<dao::Variant>& params) const;
    void makeTable() const;
    void ensureCopy() const;
    // A copy made inside a caller's transaction that was rolled back is made again when next needed.
    void settle() const;

    // The filter's condition on the columns of `in` (an alias and its dot, or "").
    std::string where(const DlyRDDepoFilter& f, std::vector<dao::Variant>& params, const std::string& in = "") const;
    // where() narrowed to the lines a sweep stores.
    std::string sweepWhere(const DlyRDDepoFilter& f, bool received, std::vector<dao::Variant>& params) const;
    // The lines of the condition `w` (with its params) stored as storeAll() has it.
    void storeWhere(const std::string& w, const std::vector<dao::Variant>& params, bool received);

    mutable dao::Database db_;
    std::int32_t agent_;
    std::optional<dao::Date> day_;
    // The one day the list holds, once opened for it.
    std::optional<dao::Date> heldDay_;
    // Made with the first copy (makeTable).
    mutable std::unique_ptr<data::WorkTable> work_;
    // Made inside a caller's transaction: a rollback takes the table too.
    mutable bool tableUnsure_ = false;
    mutable bool copied_ = false;
    // Whether the work table may hold rows: it is made empty, and only a copy fills it.
    mutable bool copyTried_ = false;
    mutable bool copyUnsure_ = false;
    mutable long copyRows_ = 0;
    mutable std::optional<Pass> pass_;
    // After the work table: it goes before the table is dropped.
    mutable dao::Statement storeStmt_;
};

}  // namespace kd::schemes::dailyrd
