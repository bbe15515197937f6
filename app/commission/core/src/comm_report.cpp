/*
 * Collects the deposits of one agency over a period and prices each one for the commission report.
 * CommRptRefusals checks the user's choices, CommRptPeriod fixes the first and last day, and
 * CollectCommRptRows runs one query per chosen scheme and fills in commission, tax and cess. The
 * queries share the column names Day, Amt, BookNo, RcptNo, Brnc_Sno and DueDate, which lets a
 * single loop read them all. Deposits come from the pos database, branch names and agency details
 * from the common one.
 */
#include <commission/comm_report.h>
#include <commission/tds_summary.h>

#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <algorithm>
#include <map>

namespace kd::commission {

namespace {

namespace rules = data::rules;


std::string crTwo(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string crLongMonth(dao::Date d)
{
    return data::fullMonthName(d.month()) + "-" + std::to_string(d.year());
}

// Null and Empty both read as blank text here, and as zero in crMoney, so a gap in a record does
// not stop the report.
std::string crText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
dao::Currency crMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

// How one scheme's rows are read: its deciding date, amount and numbers.
struct CrSource {
    CommRptScheme scheme;
    // The three values are bound by position, so each query must keep its placeholders in this
    // order.
    std::string sql;  // binds the agency, the first day and the day after the last
};

// An account that is its own deposit, dated the day it was passed.
std::string crOwnDeposit(data::Scheme code)
{
    // Table and column names come from the scheme table. The branch column goes out without an
    // alias, and CollectCommRptRows reads it as Brnc_Sno.
    const data::SchemeInfo& s = data::scheme(code);
    const std::string pass = s.columns.passDate;
    return "SELECT " + pass + " AS Day, " + s.columns.amount + " AS Amt, Book_No AS BookNo, Rcpt_No AS RcptNo, " +
           s.columns.branch + ", NULL AS DueDate FROM " + s.mainTable + " WHERE Agnt_Sno = ? AND " + pass +
           " >= ? AND " + pass + " < ?";
}

// The period's bounds are bound as dates, the upper one exclusive so a
// date carrying a time of day on the last day still counts.
const CrSource kCrSources[] = {
    {CommRptScheme::KVP,
     "SELECT NK_Date AS Day, NK_Amount AS Amt, '' AS BookNo, NK_RegNo AS RcptNo, Brnc_Sno, NULL AS DueDate "
     "FROM NscKvpTransaction WHERE Agnt_Sno = ? AND NK_Type = 3 AND NK_Date >= ? AND NK_Date < ?"},
    // Every deposit earns commission, not the opening one alone.
    {CommRptScheme::PPF,
     "SELECT t.Tran_Date AS Day, t.Tran_Amt AS Amt, m.Ldgr_FoNo AS BookNo, '' AS RcptNo, m.Brnc_Sno, "
     "NULL AS DueDate FROM PPF_Tran AS t INNER JOIN PPF_Main AS m ON m.PPF_Idno = t.PPF_Idno "
     "WHERE m.Agnt_Sno = ? AND t.Tran_Type = 1 AND t.Tran_Date >= ? AND t.Tran_Date < ?"},
    // Deposits only: withdrawals, repayments and dishonoured cheques earn nothing.
    {CommRptScheme::RD,
     "SELECT t.Tran_Date AS Day, t.Tran_Amt AS Amt, m.Card_No AS BookNo, m.Acnt_No AS RcptNo, m.Brnc_Sno, "
     "m.FUP_Date AS DueDate FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_Idno = t.RD_Idno "
     "WHERE m.Agnt_Sno = ? AND t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) "
     "AND t.Tran_Date >= ? AND t.Tran_Date < ?"},
    // TD, MIS and SCSS by the day the account was passed, as Commission
    // Maintenance, the bills and the register date them: one deposit, one rate.
    {CommRptScheme::SCSS, crOwnDeposit(data::Scheme::SCSS)},
    {CommRptScheme::NSC,
     "SELECT NK_Date AS Day, NK_Amount AS Amt, '' AS BookNo, NK_RegNo AS RcptNo, Brnc_Sno, NULL AS DueDate "
     "FROM NscKvpTransaction WHERE Agnt_Sno = ? AND NK_Type = 2 AND NK_Date >= ? AND NK_Date < ?"},
    {CommRptScheme::FD, crOwnDeposit(data::Scheme::FD)},
    {CommRptScheme::MIS, crOwnDeposit(data::Scheme::MIS)},
};

// Each deposit is priced at the rate of its own day, so a change of rate within the period splits
// the rows correctly between old and new.
dao::Currency crCommissionOf(CommRptScheme s, dao::Date day, dao::Currency amount)
{
    switch (s) {
    case CommRptScheme::KVP: return rules::GetNKICommRate(day, rules::SchemeCode::KVP, amount);
    case CommRptScheme::NSC: return rules::GetNKICommRate(day, rules::SchemeCode::NSC, amount);
    case CommRptScheme::PPF: return rules::GetPPFCommRate(day, amount);
    case CommRptScheme::RD: return rules::GetRDCommRate(day, amount);
    case CommRptScheme::SCSS: return rules::GetSCSSCommRate(day, amount);
    case CommRptScheme::FD: return rules::GetFDCommRate(day, amount);
    // MIS leaves the switch and is priced by the return below it.
    case CommRptScheme::MIS: break;
    }
    return rules::GetMISCommRate(day, amount);
}

// Read once per report, which saves a query for each row. Should a number occur twice, the later
// row's name wins.
std::map<std::int32_t, std::string> crBranchNames(dao::Database& common)
{
    std::map<std::int32_t, std::string> names;
    dao::Recordset r = common.openRecordset("SELECT Brnc_Sno, Brnc_NameD FROM BranchMaster",
                                            dao::RecordsetType::Snapshot, dao::opt::FailOnError);
    for (; !r.eof(); r.moveNext())
        if (!r.value("Brnc_Sno").isNull()) names[r.value("Brnc_Sno").toLong()] = crText(r.value("Brnc_NameD"));
    r.close();
    return names;
}

}  // namespace

CommRptPeriod CommRptPeriod::ofMonth(dao::Date anyDay)
{
    // The last day is found by stepping to the first of the next month and back one day: any day
    // of February 2023 gives 1 March less one, 28 February.
    const dao::Date first = dao::Date::fromYmd(anyDay.year(), anyDay.month(), 1);
    return {true, first, rules::AddMonths(first, 1).addDays(-1)};
}

CommRptPeriod CommRptPeriod::ofRange(dao::Date from, dao::Date upto)
{
    // The dates are not put in order here; a range that ends before it starts yields no rows in
    // CollectCommRptRows.
    return {false, from.dateOnly(), upto.dateOnly()};
}

// The financial year starts on 1 April, so 10 February 2024 belongs to the year begun on 1 April
// 2023.
dao::Date CommRptFinYearStart(dao::Date today)
{
    return dao::Date::fromYmd(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
}

// Twelve months including the first day: from 1 April 2023 the range runs to 31 March 2024.
dao::Date CommRptRangeUpto(dao::Date from) { return rules::AddMonths(from.dateOnly(), 12).addDays(-1); }

std::string CommRptDepoDateText(const CommRptPeriod& p, dao::Date day)
{
    const std::string month = data::shortMonthName(day.month()) + "-" + std::to_string(day.year());
    if (p.month) return crTwo(day.day()) + "-" + month;
    // A range numbers its months from 1, the month of its first day. With a range from 1 April, a
    // deposit on 10 June is two months on and gets "03) " before its month.
    return crTwo(1 + rules::MonthsBetween(p.from, day)) + ") " + month;
}

std::string CommRptReportOf(const CommRptPeriod& p)
{
    if (p.month) return "Report Of Month " + crLongMonth(p.from);
    return "Report From " + crLongMonth(p.from) + " To " + crLongMonth(p.upto);
}

// Gathers all the complaints instead of stopping at the first, so the user sees them together. An
// empty list means the choice can be reported on. The order of the two dates is not looked at.
std::vector<std::string> CommRptRefusals(const CommRptChoice& c)
{
    std::vector<std::string> out;
    if (std::none_of(c.schemes.begin(), c.schemes.end(), [](bool b) { return b; }))
        out.emplace_back("Please Select At least One Scheme");
    if (!c.monthOrRangeChosen) out.emplace_back("Please Select Report Type");
    if (c.option < 1 || c.option > 3) out.emplace_back("Please Select Report Option");
    if (!c.commission && !c.tds && !c.depo) out.emplace_back("Please Select At Least One Print selection");
    if (!c.from || !c.upto) out.emplace_back("Please enter the dates of the period (dd/mm/yyyy).");
    return out;
}

// An agency that is not found gives an empty text. SCSS has no entry in the list below, so
// choosing it adds nothing.
std::string CommRptValidity(dao::Database& common, std::int32_t agency, const CommRptSchemes& schemes)
{
    dao::Recordset r = common.openRecordset("SELECT * FROM AgentMaster WHERE Agnt_Sno = ?",
                                            dao::RecordsetType::Snapshot, dao::opt::FailOnError, {agency});
    std::string out;
    if (!r.eof()) {
        const std::pair<CommRptScheme, const char*> order[] = {
            {CommRptScheme::KVP, "KVP"}, {CommRptScheme::RD, "RD"}, {CommRptScheme::PPF, "PPF"},
            {CommRptScheme::NSC, "NSC"}, {CommRptScheme::FD, "FD"}, {CommRptScheme::MIS, "MIS"}};
        for (const auto& [s, name] : order) {
            if (!schemes[static_cast<std::size_t>(s)]) continue;
            const std::string n = name;
            // The short name is also the prefix of the field names, as in KVP_AgencyRenual and
            // KVP_CertificateNo, so it cannot be changed for display alone.
            const dao::Variant upto = r.value(n + "_AgencyRenual");
            // A missing renewal date or certificate leaves its brackets empty; the scheme is still
            // listed.
            out += " |" + n + "-Upto(" + (upto.isNull() || upto.isEmpty() ? std::string() : upto.toDate().toDmy()) +
                   ")-Certificate(" + crText(r.value(n + "_CertificateNo")) + ")| ";
        }
    }
    r.close();
    return out;
}

// Rows come out in blocks, one per scheme in the order of kCrSources, and by day within a block.
// Choosing no scheme, or a period that ends before it starts, gives an empty list without touching
// the databases.
std::vector<CommRptRow> CollectCommRptRows(dao::Database& pos, dao::Database& common, std::int32_t agency,
                                           const CommRptPeriod& period, const CommRptSchemes& schemes)
{
    std::vector<CommRptRow> rows;
    if (std::none_of(schemes.begin(), schemes.end(), [](bool b) { return b; }) || period.from > period.upto)
        return rows;
    const std::map<std::int32_t, std::string> branches = crBranchNames(common);
    // Tax and cess of a row: those in force on its own date, looked up once a
    // day, and none in a year whose income, received and due, stays under the threshold.
    const TdsYears years = TdsYears::owed(pos, period.from, period.upto);
    // Many deposits share a day, so the terms found for a day are kept and reused for the rest of
    // the report.
    std::map<dao::Date, rules::TdsTerms> taxOfDay;
    auto taxOn = [&taxOfDay, &years](dao::Date day) {
        auto it = taxOfDay.find(day);
        if (it == taxOfDay.end()) it = taxOfDay.emplace(day, years.termsOn(day)).first;
        return it->second;
    };
    // For a period ending 31 March the queries get 1 April and ask for dates before it.
    const dao::Date after = period.upto.dateOnly().addDays(1);
    for (const CrSource& src : kCrSources) {
        if (!schemes[static_cast<std::size_t>(src.scheme)]) continue;
        dao::Recordset r = pos.openRecordset(src.sql, dao::RecordsetType::Snapshot, dao::opt::FailOnError,
                                             {agency, period.from.dateOnly(), after});
        std::vector<CommRptRow> found;
        for (; !r.eof(); r.moveNext()) {
            const dao::Variant day = r.value("Day");
            // A row without a date belongs to no period.
            if (day.isNull() || day.isEmpty()) continue;
            CommRptRow row;
            // The time of day is dropped before the day is used for the rate, the tax lookup and
            // the sort; otherwise two deposits of one day would count as different days.
            row.day = day.toDate().dateOnly();
            row.depoDate = CommRptDepoDateText(period, row.day);
            row.bookNo = crText(r.value("BookNo"));
            row.receiptNo = crText(r.value("RcptNo"));
            row.depoAmt = crMoney(r.value("Amt"));
            row.scheme = kCommRptSchemeNames[static_cast<std::size_t>(src.scheme)];
            row.commAmt = crCommissionOf(src.scheme, row.day, row.depoAmt);
            const rules::TdsTerms tax = taxOn(row.day);
            // The order matters: commission first, then tax on the commission, then cess on that
            // tax.
            row.tdsAmt = tax.taxOn(row.commAmt);
            row.ecAmt = tax.cessOn(row.tdsAmt);
            const dao::Variant branch = r.value("Brnc_Sno");
            if (!branch.isNull() && !branch.isEmpty()) {
                const auto it = branches.find(branch.toLong());
                // A branch number with no match in BranchMaster leaves the office name blank but
                // keeps the row.
                if (it != branches.end()) row.poName = it->second;
            }
            const dao::Variant due = r.value("DueDate");
            // Only the RD query supplies a due date; the others select Null and leave the field
            // unset.
            if (!due.isNull() && !due.isEmpty()) row.dueDate = due.toDate();
            found.push_back(std::move(row));
        }
        r.close();
        std::stable_sort(found.begin(), found.end(), [](const CommRptRow& a, const CommRptRow& b) {
            // Receipt numbers compare as text, so "10" comes before "9". Rows equal in both day
            // and number keep the order the database gave them.
            return a.day != b.day ? a.day < b.day : a.receiptNo < b.receiptNo;
        });
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return rows;
}

}  // namespace kd::commission
