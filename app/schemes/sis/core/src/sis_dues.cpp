/*
 * Decides which dues a payment covers and keeps the allocations in SISTRAN_CHILD in step with the
 * deposited marks in SISTran. SISDuesUpto builds the lines a payment can be put against,
 * SpreadSISAmount can fill in their shares, and SISAllocateDues stores them; SISUndoDues takes
 * them back. A mark is recomputed from the sum of the stored allocations, not switched by the
 * payment itself. For that reason the dues a transaction touches are read before its rows are
 * deleted, and marked again after the rows have changed.
 */
#include <schemes/sis_dues.h>

#include <schemes/sis_master.h>
#include <schemes/sis_postings.h>

#include <kd/data/db_helpers.h>
#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <algorithm>
#include <tuple>

namespace kd::schemes::sis {

namespace {


// A due of SISTran as the allocation reads it.
struct SisDueRow {
    std::int32_t sisNo = 0;
    std::int32_t sisIdNo = 0;
    dao::Date dueDate;
    dao::Currency amount;

    static const dao::RowMap<SisDueRow>& rowMap()
    {
        using D = SisDueRow;
        static const dao::RowMap<D> map = dao::RowMap<D>()
                                              .add("SISNo", &D::sisNo)
                                              .add("SISIdNo", &D::sisIdNo)
                                              .add(data::recDate("DueDate", &D::dueDate))
                                              .add("Amount", &D::amount);
        return map;
    }
    // The amount alone, of a due found by its key.
    static const dao::RowMap<SisDueRow>& amountMap()
    {
        // Goes with queries that select Amount alone; the other members keep their defaults and
        // must not be read.
        static const dao::RowMap<SisDueRow> map = rowMap().only({"Amount"});
        return map;
    }
};

// A due as the allocations name it.
struct SISDueKey {
    std::int32_t sisNo = 0;
    std::int32_t sisIdNo = 0;
    dao::Date dueDate;
    // Compares the full date serial, so a time of day would make two keys differ. SISAllocateDues
    // strips the time from the keys it adds.
    auto tie() const { return std::make_tuple(sisNo, sisIdNo, dueDate.serialValue()); }
    bool operator==(const SISDueKey& o) const { return tie() == o.tie(); }
};

// What the scheme's allocations to the due add up to; only those dated before
// `before` when it is given (the zero date: all).
dao::Currency sisPaid(dao::Database& db, std::uint8_t scheme, const SISDueKey& due, dao::Date before = {})
{
    // The half-open day range finds a due date whatever time is stored with it: for 10 June it
    // covers everything from 10 June up to, but not including, 11 June.
    std::string sql =
        "SELECT Sum(Tran_Amount) FROM SISTRAN_CHILD WHERE Scheme = ? AND SIS_No = ? AND SIS_IdNo = ?"
        " AND Due_Date >= ? AND Due_Date < ?";
    std::vector<dao::Variant> params{scheme, due.sisNo, due.sisIdNo, due.dueDate, due.dueDate.addDays(1)};
    // Strictly earlier: allocations dated on the day of before itself are left out.
    if (!before.isZero()) {
        sql += " AND Tran_Date < ?";
        params.emplace_back(before);
    }
    return data::curOf(data::firstValue(db, sql, params));
}

// The allocations of the scheme's transaction, by due date.
std::vector<SISDueKey> sisAllocatedDues(dao::Database& db, std::uint8_t scheme, std::int32_t tranIdNo)
{
    static const dao::RowMap<SISChild> allocation = SISChild::rowMap().only({"SIS_No", "SIS_IdNo", "Due_Date"});
    std::vector<SISDueKey> keys;
    for (const SISChild& c : data::readRows(
             db, "SELECT SIS_No, SIS_IdNo, Due_Date FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ? ORDER BY Due_Date",
             {scheme, tranIdNo}, allocation))
        keys.push_back({c.sisNo, c.sisIdNo, c.dueDate});
    return keys;
}

// Marks the scheme's due deposited while its allocations reach its amount, open otherwise.
void sisRemark(dao::Database& db, std::uint8_t scheme, const SISDueKey& due)
{
    const std::optional<SisDueRow> row = data::readFirstRow(
        db,
        "SELECT Amount FROM SISTran WHERE SISNo = ? AND SISIdNo = ? AND Account_Type = ? AND DueDate >= ?"
        " AND DueDate < ?",
        {due.sisNo, due.sisIdNo, scheme, due.dueDate, due.dueDate.addDays(1)}, SisDueRow::amountMap());
    // A due that is no longer in SISTran has nothing to mark.
    if (!row) return;
    const dao::Currency amount = row->amount;
    const dao::Currency paid = sisPaid(db, scheme, due);
    // Several payments can fill one due: at an amount of 500, allocations of 300 and 200 mark it
    // deposited, and losing the 200 opens it again. The test for more than zero keeps a due with a
    // zero amount open until something has been paid on it.
    MarkSISDue(due.sisNo, due.sisIdNo, scheme, due.dueDate,
                            paid > dao::Currency() && paid >= amount, db);
}

void sisRemarkAll(dao::Database& db, std::uint8_t scheme, std::vector<SISDueKey> keys)
{
    std::vector<SISDueKey> done;
    for (const SISDueKey& k : keys) {
        // A due kept through an edit appears among both the old and the new allocations; marking
        // it once is enough.
        if (std::find(done.begin(), done.end(), k) != done.end()) continue;
        sisRemark(db, scheme, k);
        done.push_back(k);
    }
}

bool sisListed(const std::vector<SISDueLine>& lines, dao::Date day)
{
    // Only the line's date is stripped of its time, so the day passed in must have none.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const SISDueLine& l) { return l.dueDate.dateOnly() == day; });
}

}  // namespace

// Lists first the dues the given transaction already covers, then the open dues of the account up
// to and including upto. Since SpreadSISAmount fills lines in order, an edited payment goes to its
// own dues first. Only confirmed dues appear in either part.
SISDueList SISDuesUpto(std::uint8_t scheme, std::int32_t schmIdNo, const std::string& acntNo, dao::Date upto, std::int32_t tranIdNo,
                     dao::Database& db)
{
    SISDueList list;
    // Zero stands for a new payment, which has no allocations of its own yet.
    if (tranIdNo != 0) {
        static const dao::RowMap<SISChild> allocation =
            SISChild::rowMap().only({"SIS_No", "SIS_IdNo", "Due_Date", "Tran_Amount", "Tran_Date"});
        for (const SISChild& own : data::readRows(db,
                                                  "SELECT SIS_No, SIS_IdNo, Due_Date, Tran_Amount, Tran_Date FROM SISTRAN_CHILD"
                                                  " WHERE Schm_IdNo = ? AND Scheme = ? AND Tran_IdNo = ? ORDER BY Due_Date",
                                                  {schmIdNo, scheme, tranIdNo}, allocation)) {
            const SISDueKey key{own.sisNo, own.sisIdNo, own.dueDate};
            const std::optional<SisDueRow> due = data::readFirstRow(
                db,
                "SELECT Amount FROM SISTran WHERE SISNo = ? AND SISIdNo = ? AND Account_Type = ? AND Confirmation = ?"
                " AND DueDate >= ? AND DueDate < ?",
                {key.sisNo, key.sisIdNo, scheme, std::string(kConfirmed), key.dueDate, key.dueDate.addDays(1)},
                SisDueRow::amountMap());
            // An allocation whose due is gone or no longer confirmed gets no line.
            if (!due) continue;
            const dao::Currency amount = due->amount;
            SISDueLine line;
            line.sisNo = key.sisNo;
            line.sisIdNo = key.sisIdNo;
            line.dueDate = key.dueDate;
            line.amount = amount;
            // Counts only what was paid before the transaction's own date, which leaves its own
            // share out of the executed amount. That share is shown separately in line.share.
            line.executed = sisPaid(db, scheme, key, own.tranDate);
            line.share = own.tranAmount;
            list.lines.push_back(line);
        }
    }

    // A due whose mark is null counts as open. The ordering by date is needed below, where a due
    // is compared only with the last line to see whether it shares that line's date.
    const std::vector<SisDueRow> open = data::readRows(
        db,
        "SELECT SISNo, SISIdNo, DueDate, Amount FROM SISTran WHERE Account_Type = ? AND Account_IdNo = ?"
        " AND (IsDeposited = ? OR IsDeposited IS NULL) AND DueDate < ? AND Confirmation = ?"
        " ORDER BY DueDate, SISNo, SISIdNo",
        {scheme, acntNo, false, upto.dateOnly().addDays(1), std::string(kConfirmed)}, SisDueRow::rowMap());
    // Marks where the transaction's own lines end, so that an open due is not merged into one of
    // them.
    const std::size_t ownLines = list.lines.size();
    for (const SisDueRow& r : open) {
        // Set before the due is merged or skipped, so it tells that open dues exist even when none
        // gets a line of its own.
        list.anyOpen = true;
        const dao::Date day = r.dueDate;
        const SISDueKey key{r.sisNo, r.sisIdNo, day};
        const dao::Currency amount = r.amount;
        const dao::Currency paid = sisPaid(db, scheme, key);
        // Dues of one account on one date share a line.
        if (list.lines.size() > ownLines && list.lines.back().dueDate == day) {
            SISDueLine& l = list.lines.back();
            l.amount = std::min(l.amount, amount);
            l.sisNo = std::min(l.sisNo, key.sisNo);
            l.sisIdNo = std::min(l.sisIdNo, key.sisIdNo);
            l.executed += paid;
            continue;
        }
        // A due date the transaction already covers is on the list, and a second line would offer
        // it twice.
        if (sisListed(list.lines, day)) continue;
        SISDueLine line;
        line.sisNo = key.sisNo;
        line.sisIdNo = key.sisIdNo;
        line.dueDate = day;
        line.amount = amount;
        line.executed = paid;
        list.lines.push_back(line);
    }
    return list;
}

// Fills the lines from the top and returns what found no place. With balances of 500 and 300, an
// amount of 700 gives shares of 500 and 200 and returns zero; an amount of 1000 gives 500 and 300
// and returns 200. Earlier shares are overwritten.
dao::Currency SpreadSISAmount(std::vector<SISDueLine>& lines, dao::Currency amount)
{
    dao::Currency left = amount;
    for (SISDueLine& l : lines) {
        // An overpaid line has a negative balance. Treating it as no room avoids a negative share,
        // which would add to the amount left.
        const dao::Currency room = std::max(l.balance(), dao::Currency());
        l.share = std::min(left, room);
        left -= l.share;
    }
    return left;
}

bool SISShareFits(const SISDueLine& line, dao::Currency share)
{
    return share >= dao::Currency() && share <= line.balance();
}

// Trims shares from the end so that they do not exceed the amount, and returns the index of the
// line where the cut fell, or -1 if all fitted. Shares of 300, 300 and 300 against 500 become 300,
// 200 and 0, with 1 returned. Shares that add up to less are not raised.
int FitSISShares(std::vector<SISDueLine>& lines, dao::Currency amount)
{
    dao::Currency total;
    int cut = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SISDueLine& l = lines[i];
        if (cut >= 0) {
            l.share = dao::Currency();
            continue;
        }
        if (total + l.share > amount) {
            l.share = amount - total;
            cut = static_cast<int>(i);
            continue;
        }
        total += l.share;
    }
    return cut;
}

// Replaces all allocations of the transaction, so it serves both a new payment and an edited one.
// The lines are taken by value: trimming them here leaves the caller's list as it was.
void SISAllocateDues(const SISDuePayment& p, std::vector<SISDueLine> lines, const AgencyRules& agency,
                    dao::Database& db)
{
    FitSISShares(lines, p.tranAmt);
    dao::inTransaction(db.workspace(), [&] {
        // Must come before the DELETE. A due that the edited payment no longer covers is known
        // only from the old rows, and without this it would keep its deposited mark.
        std::vector<SISDueKey> touched = sisAllocatedDues(db, p.scheme, p.tranIdNo);
        db.execute("DELETE FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?", dao::opt::FailOnError,
                   {p.scheme, p.tranIdNo});
        for (const SISDueLine& l : lines) {
            // A line without a share leaves no row.
            if (l.share <= dao::Currency()) continue;
            SISChild c;
            c.schmIdNo = p.schmIdNo;
            c.tranIdNo = p.tranIdNo;
            c.sisNo = l.sisNo;
            c.sisIdNo = l.sisIdNo;
            c.scheme = p.scheme;
            c.sisCrDr = p.tranType == 1 ? kDeposit : kWithdrawal;
            c.tranAmount = l.share;
            c.tranDate = p.tranDate;
            c.dueDate = l.dueDate.dateOnly();
            // SISChildApply finds its row by scheme, transaction and due day, so two lines with
            // the same date would end up in one row.
            SISChildApply(c, agency, db);
            touched.push_back({l.sisNo, l.sisIdNo, l.dueDate.dateOnly()});
        }
        // Runs after all rows are written, because sisRemark sums what is stored at that moment.
        sisRemarkAll(db, p.scheme, touched);
    });
}

int SISUndoDues(std::uint8_t scheme, std::int32_t tranIdNo, dao::Database& db)
{
    int removed = 0;
    dao::inTransaction(db.workspace(), [&] {
        // Read first, since SISChildUndo deletes the rows that name these dues and opens every one
        // of them.
        const std::vector<SISDueKey> touched = sisAllocatedDues(db, scheme, tranIdNo);
        removed = SISChildUndo(scheme, tranIdNo, db);
        // Another transaction may still cover a due this one shared.
        sisRemarkAll(db, scheme, touched);
    });
    return removed;
}

}  // namespace kd::schemes::sis
