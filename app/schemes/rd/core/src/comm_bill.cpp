/*
 * Works out the commission bill for deposit lots in a date range. The query groups paid deposits
 * by lot and schedule, each group becomes a line priced at the rate for its lot's date, and the
 * lines are then summed into totals with commission, TDS and a grand total. Commission is rounded
 * to whole rupees both per line and per rate in the totals, so the two need not agree. The tax
 * step stands apart so that a changed TDS rate can be applied to finished totals.
 */
#include <rd/comm_bill.h>

#include <kd/data/tds_years.h>
#include <kd/data/databases.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <dao/rowmap.h>

#include <map>

namespace kd::schemes::rd {

namespace {

// Amounts and rates both carry this factor, so their product carries it twice and is divided by it
// twice.
constexpr std::int64_t kScale = dao::Currency::Scale;

// A dishonoured cheque paid nothing: its deposit earns no commission.
constexpr const char* kPaidDeposits =
    "RD_Tran.Tran_Type = 1 AND (RD_Tran.IsDisHonoured IS NULL OR RD_Tran.IsDisHonoured = 0) "
    "AND DateValue(RD_Aslass_Grp.Depo_Date) >= :From AND DateValue(RD_Aslass_Grp.Depo_Date) <= :Upto "
    "AND (:Agent IS NULL OR RD_Aslass_Grp.Agnt_Sno = :Agent)";

// Zero or less becomes Null, which satisfies the ":Branch IS NULL OR" style of test and so
// switches that filter off.
dao::Variant orNull(std::int32_t v) { return v > 0 ? dao::Variant(v) : dao::Variant(dao::Null); }

}  // namespace

const dao::QueryDesc& commBillQuery()
{
    // Null, blank and padded schedule numbers are normalised in both SELECT and GROUP BY; the two
    // expressions must stay alike, or the grouping no longer matches the column shown.
    static const dao::QueryDesc q{
        .sql = std::string("SELECT RD_Aslass_Grp.Form_Grp AS Form_Grp, RD_Aslass_Grp.Depo_Date AS Depo_Date, "
                           "RD_Aslass_Grp.Agnt_Sno AS Agnt_Sno, "
                           "Trim(Coalesce(RD_Tran.RD_Indv_SchduleNo, '')) AS RD_Indv_SchduleNo, "
                           "Count(RD_Tran.RD_Idno) AS Ac_Cnt, Sum(RD_Tran.Tran_Amt) AS DepoAmt, "
                           "Sum(Coalesce(RD_Tran.Pnlt_Amt, 0)) AS PnltAmt, "
                           "Sum(Coalesce(RD_Tran.Rebate_Amt, 0)) AS RebateAmt "
                           "FROM RD_Aslass_Grp INNER JOIN RD_Tran ON RD_Tran.Form_Grp = RD_Aslass_Grp.Form_Grp "
                           "WHERE ") +
               kPaidDeposits +
               " AND (:Branch IS NULL OR RD_Aslass_Grp.Brnc_Sno = :Branch)"
               " AND (:Mode IS NULL OR RD_Tran.Depo_By = :Mode)"
               " GROUP BY RD_Aslass_Grp.Form_Grp, RD_Aslass_Grp.Depo_Date, RD_Aslass_Grp.Agnt_Sno, "
               "Trim(Coalesce(RD_Tran.RD_Indv_SchduleNo, ''))",
        .columns = {{.name = "Form_Grp", .kind = dao::ColumnKind::Integer},
                    {.name = "Depo_Date", .kind = dao::ColumnKind::Date},
                    {.name = "RD_Indv_SchduleNo"},
                    {.name = "Ac_Cnt", .kind = dao::ColumnKind::Integer},
                    {.name = "DepoAmt", .kind = dao::ColumnKind::Money},
                    {.name = "PnltAmt", .kind = dao::ColumnKind::Money},
                    {.name = "RebateAmt", .kind = dao::ColumnKind::Money}},
        .defaultOrder = "Depo_Date, Form_Grp, RD_Indv_SchduleNo"};
    return q;
}

const dao::QueryDesc& commBillPenaltyQuery()
{
    // One row per lot, whatever its schedules, and only for lots with a penalty or rebate above
    // zero. It shares the paid-deposit condition but has no :Branch or :Mode.
    static const dao::QueryDesc q{
        .sql = std::string("SELECT RD_Aslass_Grp.Form_Grp AS Form_Grp, "
                           "Sum(Coalesce(RD_Tran.Pnlt_Amt, 0)) AS PnltAmt, "
                           "Sum(Coalesce(RD_Tran.Rebate_Amt, 0)) AS RebateAmt "
                           "FROM RD_Aslass_Grp INNER JOIN RD_Tran ON RD_Tran.Form_Grp = RD_Aslass_Grp.Form_Grp "
                           "WHERE ") +
               kPaidDeposits +
               " GROUP BY RD_Aslass_Grp.Form_Grp"
               " HAVING Sum(Coalesce(RD_Tran.Pnlt_Amt, 0)) > 0 OR Sum(Coalesce(RD_Tran.Rebate_Amt, 0)) > 0",
        .columns = {{.name = "Form_Grp", .kind = dao::ColumnKind::Integer},
                    {.name = "PnltAmt", .kind = dao::ColumnKind::Money},
                    {.name = "RebateAmt", .kind = dao::ColumnKind::Money}},
        .defaultOrder = "Form_Grp"};
    return q;
}

dao::QueryParams commBillParams(const CommBillFilter& f)
{
    // Both ends are inclusive and compared with a bare date. A time left on From, say 10:30, would
    // shut out that day's own lots.
    return {{"From", f.from.dateOnly()},
            {"Upto", f.upto.dateOnly()},
            {"Branch", orNull(f.branch)},
            {"Mode", f.mode == CommBillMode::All ? dao::Variant(dao::Null)
                                                  : dao::Variant(static_cast<std::int32_t>(f.mode))},
            {"Agent", orNull(f.agent)}};
}

dao::Currency commBillCommission(dao::Currency amount, dao::Currency ratePercent)
{
    // Widened to 128 bits before multiplying, as the product of two scaled values can outgrow 64.
    // At 4 percent, 1012.50 earns 40.50, which half-even rounding makes 40, while 1037.50 earns
    // 41.50 and gives 42.
    const __int128 num = static_cast<__int128>(amount.units()) * ratePercent.units();
    return dao::Currency::fromWhole(data::rules::divideHalfEven(num, __int128(100) * kScale * kScale));
}

// Converts the current row only; moving on is the caller's job.
CommBillLine commBillLineOf(dao::Recordset& row)
{
    // The columns of commBillQuery(); the rate and commission are worked out.
    using L = CommBillLine;
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add("Form_Grp", &L::formGrp)
                                          .add(data::recDate("Depo_Date", &L::depoDate))
                                          .add("RD_Indv_SchduleNo", &L::scheduleNo)
                                          .add("Ac_Cnt", &L::acCnt)
                                          .add("DepoAmt", &L::depoAmt)
                                          .add("PnltAmt", &L::pnltAmt)
                                          .add("RebateAmt", &L::rebateAmt);
    CommBillLine l;
    map.read(row, l);
    // The lot's own date prices it, as its ASLAAS-6 schedule does.
    l.commRate = dao::Currency::fromUnits(data::rules::rateUnits(data::rules::GetRDCommRate2(l.depoDate)));
    // Needs commRate, so it must follow the rate lookup.
    l.commission = commBillCommission(l.depoAmt, l.commRate);
    return l;
}

std::vector<CommBillLine> commBillLines(dao::Database& db, const CommBillFilter& f)
{
    std::vector<CommBillLine> lines;
    dao::Recordset r = dao::openQuery(db, commBillQuery(), commBillParams(f));
    for (; !r.eof(); r.moveNext()) lines.push_back(commBillLineOf(r));
    r.close();
    return lines;
}

// Commission is taken on the summed deposit of each rate, not by adding the line figures. Two lots
// of 1010 at 4 percent show 40 each, but 2020 together earns 80.80, so the total is 81.
CommBillTotals commBillTotals(const std::vector<CommBillLine>& lines, dao::Currency tdsRate)
{
    CommBillTotals t;
    std::map<dao::Currency, dao::Currency> depositAtRate;
    for (const CommBillLine& l : lines) {
        t.passBooks += l.acCnt;
        t.deposit += l.depoAmt;
        t.penalty += l.pnltAmt;
        t.rebate += l.rebateAmt;
        depositAtRate[l.commRate] += l.depoAmt;
    }
    for (const auto& [rate, deposit] : depositAtRate) t.commission += commBillCommission(deposit, rate);
    // Must be set before commBillRetax, which reads it for the grand total.
    t.netDeposit = t.deposit - t.commission;
    commBillRetax(t, tdsRate);
    return t;
}

// Writes only tds and grandTotal from fields it leaves alone, so repeated calls with different
// rates do not build up.
void commBillRetax(CommBillTotals& t, dao::Currency tdsRate)
{
    const __int128 num = static_cast<__int128>(t.commission.units()) * tdsRate.units();
    // Halves go up here, unlike the commission: 10 percent of 85 is 8.50 and gives 9.
    t.tds = dao::Currency::fromWhole(data::rules::divideHalfUp(num, __int128(100) * kScale * kScale));
    // With deposit 2020 and commission 81, the net is 1939; adding TDS 8 and penalty 30 and taking
    // off rebate 5 gives 1972.
    t.grandTotal = data::modNSC_Get::RoundToMultiple(t.netDeposit + t.tds + t.penalty - t.rebate, 1.0);
}

dao::Currency commBillTdsRate(dao::Date billDate)
{
    // No rates file open (a data folder without one): nothing is proposed.
    if (!gdbRates || !gdbRates.isOpen()) return {};
    // The early return above yields a zero rate, for which commBillRetax works out no TDS.
    return data::rules::TdsTermsOwedOn(billDate).rateWithCess();
}

std::pair<dao::Date, dao::Date> commBillQuarter(dao::Date day)
{
    // Integer division drops the month within the quarter: August gives 7 / 3 * 3 + 1 = 7, so
    // July.
    const int first = (day.month() - 1) / 3 * 3 + 1;
    // Day 0 of the month after the quarter is the quarter's last day, whatever its length. For
    // October to December this asks for month 13, which relies on serial carrying into the next
    // year to reach 31 December.
    return {dao::Date::fromYmd(day.year(), first, 1), dao::Date::serial(day.year(), first + 3, 0)};
}

}  // namespace kd::schemes::rd
