/*
 * Works out the figures of the incentive challan for a month, a quarter's early closures and a
 * quarter's claim. incvChallanMonth sums the staging table by scheme and adds details from the
 * account tables for the PPF and RD kinds; its results can be added up with operator+=.
 * incvRdPremature prices the RD deposits of accounts closed within the quarter, and
 * incvChallanClaim picks its amounts from the summary cells. The arrays of amounts share one
 * scheme order, so a position means the same scheme in each.
 */
#include <commission/incentive_challan.h>

#include <kd/data/rules_rates.h>

#include <rd/deposit_incentive.h>

#include <vector>

namespace kd::commission {

namespace {

// Positions in the amounts arrays, not scheme codes: the staging query finds the RD rows by Scheme
// = 5, yet their sum sits at position 3.
constexpr std::size_t kChallanPPF = 2, kChallanRD = 3;

// A Sum over no rows is Null and has to count as zero.
dao::Currency challanMoney(const dao::Variant& v) {
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

// Dates compare against the month's bounds, bound: never a text of the locale.
struct ChallanSpan {
    dao::Date from, next;  // next: the day after the last
};
ChallanSpan challanMonthSpan(int year, int month) {
    const dao::Date from = dao::Date::fromYmd(year, month, 1);
    // For December this asks for month 13, which serial() must carry over into January of the next
    // year.
    return {from, dao::Date::serial(year, month + 1, 1)};
}

// Appends the condition and its value together, and only in group mode. It must come after the
// other placeholders' values are in params, since binding goes by position. The column is passed
// in because the queries use different aliases.
void challanAgency(std::string& where, std::vector<dao::Variant>& params, const char* column, AgencyRules a) {
    if (!a.groupMode) return;
    where += std::string(" AND ") + column + " = ?";
    params.emplace_back(static_cast<std::int32_t>(a.agntSno));
}

}  // namespace

// Adds every figure, counts as well as money, so three months summed give a quarter. A new field
// has to be added here too or it would keep the first month's value.
IncvChallanMonth& IncvChallanMonth::operator+=(const IncvChallanMonth& m)
{
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i] += m.amounts[i];
    total += m.total;
    rdNewCount += m.rdNewCount;
    rdTotCount += m.rdTotCount;
    rdOldCount += m.rdOldCount;
    rdNewDepo += m.rdNewDepo;
    rdTotDepo += m.rdTotDepo;
    rdOldDepo += m.rdOldDepo;
    ppfPoDepo += m.ppfPoDepo;
    ppfBankDepo += m.ppfBankDepo;
    ppfNewCount += m.ppfNewCount;
    return *this;
}

IncvChallanKind incvChallanKindOf(int option) {
    // An option outside 0 to 3 is treated as all schemes rather than cast to a value the enum does
    // not have.
    return option >= 0 && option <= 3 ? static_cast<IncvChallanKind>(option) : IncvChallanKind::AllSchemes;
}

std::string incvQuarterText(int quarter) {
    switch (quarter) {
        case 1:
            return "Jan - March";
        case 2:
            return "April - June";
        case 3:
            return "July - Sept";
        default:
            return "Oct - Dec";
    }
}

// The agency condition reaches only the account-table queries; the staging table is summed as it
// stands, so it must already hold the right agency's rows.
IncvChallanMonth incvChallanMonth(dao::Database& pos, const std::string& staging, int year, int month,
                                  IncvChallanKind kind, AgencyRules agency) {
    IncvChallanMonth m;
    const ChallanSpan s = challanMonthSpan(year, month);
    dao::Recordset rs =
        pos.openRecordset("SELECT Scheme, Sum(Depo_Amt) AS SD FROM " + dao::bracketName(staging) +
                              " WHERE Depo_Date >= ? AND Depo_Date < ? GROUP BY Scheme",
                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {s.from, s.next});
    for (; !rs.eof(); rs.moveNext()) {
        const long scheme = rs.value("Scheme").toLong();
        // The code is looked up to find its position. A scheme that is not in kIncvSchemes is
        // passed over and so stays out of the totals.
        for (std::size_t i = 0; i < kIncvSchemes.size(); ++i)
            if (kIncvSchemes[i] == scheme) m.amounts[i] = challanMoney(rs.value("SD"));
    }
    rs.close();
    rs = pos.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(staging) +
                               " WHERE Scheme = 5 AND Depo_Date >= ? AND Depo_Date < ?",
                           dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {s.from, s.next});
    const std::int32_t rdRows = rs.eof() ? 0 : rs.value("N").toLong();
    rs.close();

    switch (kind) {
        case IncvChallanKind::AllSchemes:
            for (const dao::Currency& a : m.amounts) m.total += a;
            break;
        case IncvChallanKind::SAS:
            // The five positions other than PPF (2) and RD (3).
            for (std::size_t i : {0u, 1u, 4u, 5u, 6u}) m.total += m.amounts[i];
            break;
        case IncvChallanKind::RD:
            m.total = m.amounts[kChallanRD];
            break;
        case IncvChallanKind::PPF:
            m.total = m.amounts[kChallanPPF];
            break;
    }

    if (kind == IncvChallanKind::PPF) {
        // Every honoured transaction of the month, by the kind of its account's branch.
        std::string where = " WHERE t.Tran_Date >= ? AND t.Tran_Date < ? AND Nz(t.IsDisHonoured, 0) = 0";
        std::vector<dao::Variant> params{s.from, s.next};
        challanAgency(where, params, "p.Agnt_Sno", agency);
        rs = pos.openRecordset(
            "SELECT Nz(b.BR_TYPE, 0) AS BT, Sum(t.Tran_Amt) AS S FROM (PPF_Tran AS t INNER JOIN "
            "PPF_Main AS p ON p.PPF_Idno = t.PPF_Idno) LEFT JOIN BranchMaster AS b ON b.Brnc_Sno = "
            "p.Brnc_Sno" +
                where + " GROUP BY Nz(b.BR_TYPE, 0)",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        // Type 1 is a bank; every other type goes to the post office sum, including the 0 given to
        // an account without a matching branch. More than one type can land there, hence the
        // addition.
        for (; !rs.eof(); rs.moveNext())
            (rs.value("BT").toLong() == 1 ? m.ppfBankDepo : m.ppfPoDepo) += challanMoney(rs.value("S"));
        rs.close();
        where = " WHERE Pass_Date >= ? AND Pass_Date < ?";
        // Started afresh, because this query has only two dates and params may still hold the
        // agency number from the last one.
        params = {s.from, s.next};
        challanAgency(where, params, "Agnt_Sno", agency);
        rs = pos.openRecordset("SELECT Count(*) AS N FROM PPF_Main" + where, dao::RecordsetType::Snapshot,
                               dao::opt::ReadOnly, params);
        m.ppfNewCount = rs.eof() ? 0 : rs.value("N").toLong();
        rs.close();
    }

    if (kind == IncvChallanKind::RD) {
        // Accounts passed in the month with a counting deposit in it, and those deposits.
        std::string where =
            " AND tr.Tran_Date >= ? AND tr.Tran_Date < ? AND m.Pass_Date >= ? AND m.Pass_Date < ?";
        // The month is bound twice: first for the deposit's date, then for the day the account was
        // passed. The text begins with AND because countingDepositsSql() already carries a WHERE.
        std::vector<dao::Variant> params{s.from, s.next, s.from, s.next};
        challanAgency(where, params, "m.Agnt_Sno", agency);
        rs = pos.openRecordset("SELECT m.RD_IdNo AS Id, Sum(tr.Tran_Amt) AS S " +
                                   schemes::rd::countingDepositsSql() + where + " GROUP BY m.RD_IdNo",
                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        for (; !rs.eof(); rs.moveNext()) {
            // Grouping gives one row per account, so this counts accounts, however many deposits
            // each made.
            ++m.rdNewCount;
            m.rdNewDepo += challanMoney(rs.value("S"));
        }
        rs.close();
        m.rdTotCount = rdRows;
        // Old deposits are the difference: with 50,000 in all and 12,000 from new accounts, 38,000
        // is left for the old ones.
        m.rdTotDepo = m.amounts[kChallanRD];
        // The rest of the month's deposits are old accounts' business.
        m.rdOldCount = rdRows - m.rdNewCount;
        m.rdOldDepo = m.rdTotDepo - m.rdNewDepo;
    }
    return m;
}

// Takes accounts with Status 4 and an AcMat_Date in the quarter, and of those only the deposits
// also made in the quarter; earlier deposits do not count.
IncvPremature incvRdPremature(dao::Database& pos, int year, int quarter, AgencyRules agency) {
    IncvPremature p;
    const dao::Date from = quarterFirstDay(year, quarter);
    // The day after the quarter's last day, used as an exclusive end for both dates.
    const dao::Date next = quarterLastDay(year, quarter).addDays(1);
    std::string where =
        " AND m.Status = 4 AND m.AcMat_Date >= ? AND m.AcMat_Date < ? AND tr.Tran_Date >= ? AND "
        "tr.Tran_Date < ?";
    std::vector<dao::Variant> params{from, next, from, next};
    challanAgency(where, params, "m.Agnt_Sno", agency);
    dao::Recordset rs = pos.openRecordset("SELECT Count(*) AS N, Sum(tr.Tran_Amt) AS S " +
                                              schemes::rd::countingDepositsSql() + where,
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    if (!rs.eof()) {
        // Counts deposits, not accounts: one account with three deposits in the quarter adds 3.
        p.count = rs.value("N").toLong();
        p.deposits = challanMoney(rs.value("S"));
    }
    rs.close();
    // At the rate the quarter's own incentive is due at: that of its last day.
    p.incentive = data::rules::GetRDIncvRate(quarterLastDay(year, quarter), p.deposits);
    return p;
}

// Sums deposits only; the incentive is kept apart. For the PPF kind no deposit is taken over, so
// it adds nothing here.
dao::Currency IncvChallanClaim::total() const {
    dao::Currency t;
    for (const dao::Currency& a : amounts) t += a;
    return t;
}

IncvChallanClaim incvChallanClaim(dao::Database& pos, const IncvTables& t, int year, int quarter,
                                  IncvChallanKind kind) {
    IncvChallanClaim c;
    const std::array<IncvChallanCell, 7> cells = incvChallanSummary(pos, t, year, quarter);
    // An empty cell counts as zero. The incentive is added for each cell taken, while the deposit
    // is copied only on request.
    const auto take = [&](std::size_t i, bool deposit) {
        if (deposit) c.amounts[i] = cells[i].deposit.value_or(dao::Currency());
        c.incentive += cells[i].incentive.value_or(dao::Currency());
    };
    switch (kind) {
        case IncvChallanKind::AllSchemes:
            for (std::size_t i = 0; i < cells.size(); ++i) take(i, true);
            break;
        case IncvChallanKind::SAS:
            for (std::size_t i : {0u, 1u, 4u, 5u, 6u}) take(i, true);
            break;
        case IncvChallanKind::RD:
            take(kChallanRD, true);
            break;
        case IncvChallanKind::PPF:
            // The claim for PPF carries the incentive without its deposit.
            take(kChallanPPF, false);
            break;
    }
    return c;
}

}  // namespace kd::commission
