/*
 * Rebuilds a summary table of commission, incentive and tax deducted from the agency's dated
 * receipts. The receipts are read and grouped in memory by financial year and rate first, then the
 * table is emptied and refilled in one transaction.
 */
#include <commission/tds_summary.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tables.h>

#include <map>
#include <optional>
#include <tuple>

namespace kd::commission {

namespace {

struct Row {
    FinYear year;
    dao::Currency rate;
    dao::Currency minAmount;
    data::rules::TdsIncome sums;
    dao::Currency tds;
};

}  // namespace

data::TableDesc tdsSummaryDesc() { return data::tables::TDS_Smry(); }

void RebuildTDSSmry(dao::Database& pos, const std::string& table, dao::Database& rates)
{
    const data::rules::TdsReceipts r = data::rules::readTdsReceipts(pos);
    const TdsYears years = TdsYears::of(pos, rates);

    // Per year and rate, in the order of the year and then the rate.
    std::map<std::tuple<int, std::int64_t>, Row> rows;
    for (const auto& [day, a] : r.days) {
        const FinYear fy = finYearOf(day);
        const data::rules::TdsTerms inForce = data::rules::TdsTermsOn(day, rates);
        // Keyed by the rate's integer units, so equal rates meet exactly. A year whose rate
        // changed midway gets two rows, the lower rate first.
        Row& row = rows[std::make_tuple(fy.begin, inForce.rate.units())];
        row.year = fy;
        row.rate = inForce.rate;
        row.minAmount = years.threshold(fy);
        row.sums.comm += a.comm;
        row.sums.incv += a.incv;
        // Tax is worked out day by day on that day's terms and added up, not taken from the row's
        // total; a day without positive income adds none.
        if (a.income() > dao::Currency()) row.tds += years.termsOn(day, rates).deductedOn(a.income());
    }

    const std::string target = dao::bracketName(table);
    const std::string insert = "INSERT INTO " + target +
                               " (FinYearB, FinYearE, TDS_Rate, Min_TDSAmt, Comm_Recv, Incv_Recv, Income, TDS_DUD) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        pos.execute("DELETE FROM " + target);
        // Receipts without a date belong to no year, so they go in one row with year, rate and tax
        // zero.
        if (r.anyUndated) {
            pos.execute(insert, dao::opt::None,
                        {0, 0, 0.0, dao::Currency(), r.undated.comm, r.undated.incv, r.undated.income(),
                         dao::Currency()});
        }
        for (const auto& [key, row] : rows) {
            pos.execute(insert, dao::opt::None,
                        {row.year.begin, row.year.end, row.rate.toDouble(), row.minAmount, row.sums.comm,
                         row.sums.incv, row.sums.income(), row.tds});
        }
    });
}

}  // namespace kd::commission
