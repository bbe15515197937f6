/*
 * Works out what one deposit entry adds to an RD account, and finds the stored deposits and
 * cheques it builds on. RDDepositsOfMonth sums the other deposits of a calendar month;
 * RDFiguresOfDeposit takes such sums as its base, figures the month anew with the entry's
 * instalments and returns the difference as the entry's own share. The totals leave dishonoured
 * deposits out, and these functions only read.
 */
#include <rd/deposit_entry.h>

#include <rd/rd_posting_util.h>
#include <rd/rules_rd.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/rowmap.h>

#include <algorithm>

#include <cmath>

namespace kd::schemes::rd {

namespace {

// The deposits that count: dishonoured ones were taken back.
constexpr const char* kEntryHonoured = " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";

// Halves round away from zero: 10.126 becomes 10.13.
dao::Currency entryPaisaOf(double v) { return dao::Currency::fromDouble(std::round(v * 100) / 100); }

}  // namespace

std::int32_t RDLatestDepositId(dao::Database& db, std::int32_t rdId)
{
    // Only the number is wanted, of the newest row: read here, not through the record.
    return data::longOf(
        data::firstValue(db,
                         std::string("SELECT Tran_Idno FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1") +
                             kEntryHonoured + " ORDER BY Tran_Date DESC, Tran_Idno DESC",
                         {rdId}));
}

std::optional<RDTransaction> RDStoredDeposit(dao::Database& db, std::int32_t rdId, std::int32_t tranId)
{
    RDTransaction t;
    // A deposit of another account counts as not found, and number 0 is answered without a lookup.
    if (tranId == 0 || !RDTransaction::find(db, tranId, t) || t.rdId != rdId) return std::nullopt;
    return t;
}

RDMonthDeposits RDDepositsOfMonth(dao::Database& db, std::int32_t rdId, std::int32_t leaving, dao::Date day)
{
    // The month's sums as stored: the Single penalty and rebate are taken to the paisa after.
    struct EntryMonthSums {
        std::int32_t count = 0;
        dao::Currency amount;
        double penalty = 0, rebate = 0;
    };
    using S = EntryMonthSums;
    static const dao::RowMap<S> map = dao::RowMap<S>()
                                          .add("Cnt", &S::count)
                                          .add("DepoAmt", &S::amount)
                                          .add("Penalty", &S::penalty)
                                          .add("Rebate", &S::rebate);
    // Sums over the month: one aggregate reading, not every row.
    const dao::Date monthStart = dao::Date::fromYmd(day.year(), day.month(), 1);
    // The upper bound is the first of the next month, exclusive, so a deposit on the 31st with a
    // time of day still counts. The row numbered leaving stays out, so its stored amounts are not
    // added to the others.
    const S sums = data::readFirstRow(db,
                                      std::string("SELECT Count(*) AS Cnt, SUM(Tran_Amt) AS DepoAmt, "
                                                  "SUM(Pnlt_Amt) AS Penalty, SUM(Rebate_Amt) AS Rebate"
                                                  " FROM RD_Tran WHERE RD_IdNo = ? AND Tran_IdNo <> ? AND "
                                                  "Tran_Type = 1 AND Tran_Date >= ? AND Tran_Date < ?") +
                                          kEntryHonoured,
                                      {rdId, leaving, monthStart, dao::dateAdd("m", 1, monthStart)}, map)
                       .value_or(S{});
    RDMonthDeposits m;
    m.count = sums.count;
    // Over no rows SQL gives Null sums, so the figures are taken only when something was counted.
    if (m.count > 0) {
        m.amount = sums.amount;
        m.penalty = entryPaisaOf(sums.penalty);
        m.rebate = entryPaisaOf(sums.rebate);
    }
    return m;
}

RDDepositFigures RDFiguresOfDeposit(dao::Currency deno, long months, dao::Date due, dao::Date depoDate,
                                    const RDMonthDeposits& others, bool reposting, bool skipLateMonths,
                                    bool dueDateRule, bool roundFee)
{
    RDDepositFigures f;
    RDMonthFigures& b = f.before;
    dao::Date firstDue = due;
    if (others.count > 0) {
        // Whole instalments only: 1200 at 500 a month counts as 2. The test keeps a zero
        // instalment from dividing by zero.
        b.months = deno > dao::Currency() ? static_cast<long>(others.amount.units() / deno.units()) : 0;
        b.amount = others.amount;
        b.rebate = others.rebate;
        b.penalty = others.penalty;
        b.net = b.amount - b.rebate + b.penalty;
        // Penalty and rebate are figured for the whole month's deposits together, so the due date
        // goes back to where they began: with 2 months already paid, 10 June becomes 10 April.
        // When reposting, the entry's own months are taken back instead.
        firstDue = dao::dateAdd("m", -static_cast<double>(reposting ? months : b.months), firstDue);
    }
    RDMonthFigures& w = f.with;
    w.months = b.months + months;
    w.amount = b.amount + dao::Currency::fromUnits(deno.units() * months);
    long rebateMonths = w.months;
    if (!skipLateMonths) {
        // Clamped before narrowing, as 256 would wrap to 0 in a byte.
        std::uint8_t late = static_cast<std::uint8_t>(std::clamp<long>(w.months, 0, 255));
        w.penalty = GetRDPenalty(deno, firstDue, depoDate, late, dueDateRule, roundFee);
        rebateMonths = w.months - late;
    }
    w.rebate = GetRDRebateRate(firstDue, deno, static_cast<std::int16_t>(rebateMonths));
    w.net = w.amount + w.penalty - w.rebate;
    // The entry bears only what it adds: if the month's penalty is 30 with it and 10 before, its
    // share is 20.
    f.deposit = {months, w.amount - b.amount, w.rebate - b.rebate, w.penalty - b.penalty, w.net - b.net};
    return f;
}

dao::Currency RDPendingCollection(dao::Database& db, std::int32_t rdId)
{
    return data::curOf(data::firstValue(
        db,
        std::string("SELECT SUM(Due_Collection) FROM RD_Tran WHERE RD_IdNo = ? AND Due_Collection > 0") +
            kEntryHonoured,
        {rdId}));
}

std::optional<RDAdvanceCheque> RDChequeDueOn(dao::Database& db, std::int32_t rdId, dao::Date due)
{
    // A window of one day, so a cheque date that carries a time still matches.
    const dao::Date next = due.addDays(1);
    for (RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(db, rdId, "Chq_Idno"))
        if (c.dueDate >= due && c.dueDate < next && !c.deposited && !c.returned) return std::move(c);
    return std::nullopt;
}

std::optional<RDAdvanceCheque> RDUnusedCheque(dao::Database& db, std::int32_t rdId, std::int32_t chqNo,
                                              const std::string& acntNo)
{
    // The cheque number alone is not enough: the account number must match too, and the first fit
    // in Chq_Idno order is taken.
    for (RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(db, rdId, "Chq_Idno"))
        if (c.chqNo == chqNo && c.acntNo == acntNo && !c.deposited && !c.returned) return std::move(c);
    return std::nullopt;
}

}  // namespace kd::schemes::rd
