/*
 * Lists the deposits of one commission bill and works out the money and the wording for it.
 * CommBillRows gets its SELECT from rowsSql, which gives certificates and account schemes the same
 * column names, and prices each row at the rates on its pass date. CommBillFigures takes the
 * totals and the two tax rates from the caller and leaves the rounding to the Bill functions for
 * tax, cess and net commission, so equal input gives equal amounts wherever they are asked for.
 * Nothing is written to the database.
 */
#include <commission/comm_bill.h>

#include <kd/data/periods.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <array>

namespace kd::commission {

namespace {

namespace code = data::rules::SchemeCode;

bool certificates(std::uint8_t scheme) { return scheme == code::NSC || scheme == code::KVP; }

// The deposit mode the bill's rows were paid in: 2 is cash.
constexpr std::int32_t kCash = 2;

// Both branches must deliver the same output names, as CommBillRows reads them without knowing the
// source. A certificate purchase joined to its book issues gives one row per issue, so one
// transaction can appear several times, each with its own amount.
std::string rowsSql(std::uint8_t scheme, const CommBillQuery& q)
{
    const std::string clients = data::agencyClientsTable();
    std::string sql, date, mode, branch, agency, order;
    if (certificates(scheme)) {
        sql = "SELECT t.NK_Date AS Tran_Date, t.NK_Date AS Pass_Date, b.NK_BookNo AS BookNo, b.NK_Rcpt AS RcptNo, "
              "t.NK_RegNo AS Acnt_No, i.Indv_NmPst AS Indv_NmPst, b.NK_Amount AS Tran_Amt, b.NK_PageNo AS PageNo, "
              "t.NK_Chk_Numb AS Chk_No, t.NK_Chk_Date AS Chk_Date, t.NK_Bank_Name AS Bank_Name, "
              "t.Brnc_Sno AS Brnc_Sno FROM (NscKvpTransaction AS t INNER JOIN " +
              clients + " AS i ON i.Indv_Sno = t.Indv_Sno) INNER JOIN NscKvpBookIssue AS b ON b.Trans_Sno = "
                        "t.Trans_Sno WHERE t.NK_Type = :Scheme";
        date = "t.NK_Date";
        mode = "t.NK_DepositBy";
        branch = "t.Brnc_Sno";
        agency = "t.Agnt_Sno";
        order = "i.Indv_NmPst, t.Brnc_Sno, t.NK_Date, b.NK_BookNo, b.NK_Rcpt, t.NK_RegNo";
    } else {
        const data::SchemeInfo* s = data::findScheme(scheme);
        const std::string table = s ? s->mainTable : "";
        const std::string amount = s ? s->columns.amount : "";
        // The SCSS bill names the holder as he is filed, the others as posted.
        const std::string name = scheme == code::SCSS ? "i.Indv_Name" : "i.Indv_NmPst";
        // The condition that always holds lets the shared AND pieces below follow either SELECT;
        // Nz puts '0' for a missing book or receipt number.
        sql = "SELECT m.Pass_Date AS Tran_Date, m.Pass_Date AS Pass_Date, Nz(m.Book_No, '0') AS BookNo, "
              "Nz(m.Rcpt_No, '0') AS RcptNo, m.Acnt_No AS Acnt_No, " +
              name + " AS Indv_NmPst, m." + amount +
              " AS Tran_Amt, '0' AS PageNo, m.Chk_No AS Chk_No, m.Chk_Date AS Chk_Date, m.Chk_Bank AS Bank_Name, "
              "m.Brnc_Sno AS Brnc_Sno FROM " +
              dao::bracketName(table) + " AS m INNER JOIN " + clients + " AS i ON i.Indv_Sno = m.Indv_Sno WHERE 1 = 1";
        date = "m.Pass_Date";
        mode = "m.Depo_By";
        branch = "m.Brnc_Sno";
        agency = "m.Agnt_Sno";
        order = scheme == code::FD ? "m.Pass_Date" : name;
    }
    // Both ends of the period count, whatever time of day a date holds.
    sql += " AND " + date + " >= :From AND " + date + " < :UptoNext";
    // A row whose mode is Null meets neither comparison and is on neither the cash nor the cheque
    // bill.
    sql += " AND " + mode + (q.cheque ? " <> :Cash" : " = :Cash");
    // The names added here must match the values CommBillRows binds under the same tests.
    if (q.branch > 0) sql += " AND " + branch + " = :Branch";
    if (q.agency > 0) sql += " AND " + agency + " = :Agency";
    return sql + " ORDER BY " + order;
}

}  // namespace

// Gives the percentage and the date its rate row starts. A scheme without a commission table, or a
// date for which no row is found, gives zero and an empty date; schemes marked commFromFirstRow
// fall back on their first row for dates before it.
std::pair<dao::Currency, dao::Date> CommBillRate(std::uint8_t scheme, dao::Date date)
{
    const data::SchemeInfo* s = data::findScheme(scheme);
    if (!s || !*s->commTable || !*s->rates.commission) return {};
    const auto row = s->rates.commFromFirstRow
                         ? data::rules::RateRowInForceOrFirst(s->commTable, s->rates.commDate, date)
                         : data::rules::RateRowInForce(s->commTable, s->rates.commDate, date);
    if (!row) return {};
    const auto rate = row->find(s->rates.commission);
    const auto from = row->find(s->rates.commDate);
    const double percent = rate == row->end() || rate->second.isNull() ? 0.0 : rate->second.toDouble();
    return {dao::Currency::fromUnits(data::rules::rateUnits(percent)),
            from == row->end() ? dao::Date() : data::dateOf(from->second)};
}

std::vector<CommBillRow> CommBillRows(dao::Database& pos, const CommBillQuery& q)
{
    std::vector<CommBillRow> out;
    if (!pos || !pos.isOpen() || q.from.isZero() || q.upto.isZero() || q.upto < q.from) return out;
    // The upper bound is the day after: up to 30 June binds 1 July, and the query takes what lies
    // before it.
    dao::QueryParams params{{"From", dao::Variant(q.from.dateOnly())},
                            {"UptoNext", dao::Variant(q.upto.dateOnly().addDays(1))},
                            {"Cash", dao::Variant(kCash)}};
    if (certificates(q.scheme)) params["Scheme"] = dao::Variant(static_cast<std::int32_t>(q.scheme));
    if (q.branch > 0) params["Branch"] = dao::Variant(q.branch);
    if (q.agency > 0) params["Agency"] = dao::Variant(q.agency);
    dao::QueryDesc desc;
    desc.sql = rowsSql(q.scheme, q);
    dao::Recordset rs = dao::openQuery(pos, desc, params);
    for (; !rs.eof(); rs.moveNext()) {
        CommBillRow r;
        r.tranDate = data::dateOf(rs.value("Tran_Date"));
        r.passDate = data::dateOf(rs.value("Pass_Date"));
        r.passed = !r.passDate.isZero();
        r.bookNo = data::textOf(rs.value("BookNo"));
        r.rcptNo = data::textOf(rs.value("RcptNo"));
        r.acntNo = data::textOf(rs.value("Acnt_No"));
        r.name = data::textOf(rs.value("Indv_NmPst"));
        r.pageNo = data::textOf(rs.value("PageNo"));
        r.amount = data::curOf(rs.value("Tran_Amt"));
        r.chkNo = data::textOf(rs.value("Chk_No"));
        r.chkDate = data::dateOf(rs.value("Chk_Date"));
        r.bankName = data::textOf(rs.value("Bank_Name"));
        r.brncSno = static_cast<std::int32_t>(rs.value("Brnc_Sno").isNull() ? 0 : rs.value("Brnc_Sno").toLong());
        std::tie(r.rate, r.rateFrom) = CommBillRate(q.scheme, r.passDate);
        r.commission = data::rules::SchemeCommAmount(q.scheme,
                                                     data::rules::CommRate::Commission, r.passDate, r.amount);
        out.push_back(std::move(r));
    }
    rs.close();
    return out;
}

// Net is what remains of the deposit after the commission is kept back, and grand adds the tax and
// cess to it. A deposit of 10000 with commission 100, tax 10 and cess 0.30 gives net 9900 and
// grand 9910.30.
CommBillSummary CommBillFigures(dao::Currency deposit, dao::Currency commission, dao::Currency tdsRate,
                                dao::Currency ecRate)
{
    CommBillSummary s;
    s.deposit = deposit;
    s.commission = commission;
    s.net = deposit - commission;
    // As the printed bill states them, so the form never shows another TDS.
    s.tds = BillTDS(commission, tdsRate);
    s.ec = BillEC(commission, tdsRate, ecRate);
    s.netCommission = BillNetCommission(commission, tdsRate, ecRate);
    s.grand = s.net + s.tds + s.ec;
    return s;
}

namespace {
// The rates the form holds (typed or taken from the bill date's row).
data::rules::TdsTerms billTerms(dao::Currency tdsRate, dao::Currency ecRate)
{
    return {.rate = tdsRate, .cessRate = ecRate};
}
}  // namespace

dao::Currency BillTDS(dao::Currency commission, dao::Currency tdsRate)
{
    // A half goes to the even rupee: 14.50 becomes 14, 15.50 becomes 16.
    return billTerms(tdsRate, {}).taxOn(commission).roundedBankers(0);
}

// The cess is taken on the tax before its rounding and keeps two decimals, so it need not equal
// the cess on the figure BillTDS returns.
dao::Currency BillEC(dao::Currency commission, dao::Currency tdsRate, dao::Currency ecRate)
{
    const data::rules::TdsTerms t = billTerms(tdsRate, ecRate);
    return t.cessOn(t.taxOn(commission)).roundedBankers(2);
}

// Rounded once, after the subtraction: 145 less 14.50 is 130.50 and becomes 130. With the tax
// shown as 14 the two add up to 144, so neither may be derived from the other.
dao::Currency BillNetCommission(dao::Currency commission, dao::Currency tdsRate, dao::Currency ecRate)
{
    return (commission - billTerms(tdsRate, ecRate).deductedOn(commission)).roundedBankers(0);
}

std::optional<dao::Currency> BillRateOf(const std::string& typed)
{
    const std::string t = dao::trim(typed);
    // Digits and dots only, so a sign or an exponent is refused and no negative rate gets through.
    if (t.empty() || t == "." || t.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    const auto dot = t.find('.');
    // 10.125 has three places after the dot and is refused, as is a second dot; 10.30 passes.
    if (dot != std::string::npos && (t.find('.', dot + 1) != std::string::npos || t.size() - dot - 1 > 2))
        return std::nullopt;
    const auto rate = dao::Currency::parse(t);
    if (!rate || *rate > dao::Currency::fromWhole(100)) return std::nullopt;
    return rate;
}

namespace {
std::string monthName(dao::Date d) { return d.isZero() ? std::string() : data::fullMonthName(d.month()); }
std::string twoDigitYear(dao::Date d)
{
    // Both digits are built by hand to keep the leading zero: 2009 gives 9, written 09.
    const int y = d.year() % 100;
    return std::string(1, static_cast<char>('0' + y / 10)) + static_cast<char>('0' + y % 10);
}
}  // namespace

std::string CommBillPeriodText(dao::Date from, dao::Date upto)
{
    if (from.isZero() || upto.isZero()) return {};
    return monthName(from) + " " + twoDigitYear(from) + " - " + monthName(upto) + " " + twoDigitYear(upto);
}

std::string CommBillMonthText(dao::Date date)
{
    if (date.isZero()) return {};
    return monthName(date) + "-" + std::to_string(date.year());
}

std::pair<dao::Date, dao::Date> CommBillQuarter(dao::Date day)
{
    // Integer division drops to the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4. The
    // last day is found as the day before the next quarter, which for October starts in the
    // following year.
    const int first = (day.month() - 1) / 3 * 3 + 1;
    const dao::Date from = dao::Date::fromYmd(day.year(), first, 1);
    const dao::Date next = first == 10 ? dao::Date::fromYmd(day.year() + 1, 1, 1) : dao::Date::fromYmd(day.year(), first + 3, 1);
    return {from, next.addDays(-1)};
}

std::string SchemeFullName(std::uint8_t c)
{
    switch (c) {
        case data::Scheme::SB: return "Saving Banks Account(SB)";
        case data::Scheme::NSC: return "National Saving Certificate(NSC)";
        case data::Scheme::KVP: return "Kisan Vikas Patra(KVP)";
        case data::Scheme::RD: return "Recurring Deposit(RD)";
        case data::Scheme::PPF: return "Public Provident Fund(PPF)";
        case data::Scheme::FD: return "Fixed/Time Deposit(FD)";
        case data::Scheme::MIS: return "Monthly Income Schemes(MIS)";
        case data::Scheme::DailyRD: return "Daily A/c";
        case data::Scheme::Self: return "SELF";
        case data::Scheme::SCSS: return "Senior Citizen Saving Schemes(SCSS)";
        default: return {};
    }
}

std::int16_t CommBillReportId(std::uint8_t scheme, bool cheque)
{
    // SCSS has one report for cash and cheque; elsewhere the cheque report's id is the cash id
    // plus one, so those ids must stay in pairs.
    if (scheme == code::SCSS) return kRptSCSSCommBill;
    const std::int16_t base = certificates(scheme) ? kRptNKCommBill : kRptSASCommBill;
    return static_cast<std::int16_t>(base + (cheque ? 1 : 0));
}

}  // namespace kd::commission
