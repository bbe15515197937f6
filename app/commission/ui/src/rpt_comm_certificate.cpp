/*
 * Prints the monthly commission certificate of an agent for one scheme, FD or MIS, whose
 * differences are held in a CommCertKind. The kind shapes the query and the tokens once, at
 * construction; month, year, agent and totals are read later, when a token is printed. For each
 * copy startCopy clears the sums, accumulateRow works out the current row and OnDetail adds it, in
 * that order. The total tokens therefore hold full figures only after the last row has been
 * walked.
 */
#include <commission/rpt_comm_certificate.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/scheme_table.h>
#include <rd/month_periods.h>
#include <shell/agency_state.h>

#include <dao/format.h>
#include <dao/text.h>

namespace kd::commission {

namespace {

constexpr const char* kCertAmount = "##,##,##,##0.00";

// The cast is unchecked. It holds because certDescription is handed only to the constructor of
// clsprCommCert, so its callbacks run on no other report.
clsprCommCert& cert(quillon::clsRptDescribed& r) { return static_cast<clsprCommCert&>(r); }

std::string certMoney(dao::Currency v) { return data::modLibMisc::FormatIndian(dao::Variant(v), kCertAmount); }
// A nil amount prints as a dash.
std::string certMoneyOrDash(dao::Currency v) { return v == dao::Currency() ? std::string("-") : certMoney(v); }

std::string certCapitals(std::string s) { return dao::upper(s); }

// Rounds the sum, not the rows: to a step of 1 for FD and 0.01 for MIS. An FD certificate's
// printed row commissions, which keep their paise, may thus differ slightly from its printed
// total. COMMFIG and GRNDTOTCOMM both come through here, so they agree.
dao::Currency certCommTotal(clsprCommCert& c)
{
    return data::modNSC_Get::RoundToMultiple(c.totals().commission, c.kind().commStep);
}

std::string certWords(dao::Currency amount, bool currency)
{
    // AmountInWords needs these three to write its parts into; only the joined text it returns is
    // used.
    std::string main, fraction, suffix;
    return data::modLibMisc::AmountInWords(amount, currency, main, fraction, suffix);
}

// The holders sit in the agency file, named by its path.
std::string certHolders()
{
    // With the agency file open the join reaches its client table; otherwise it falls back to
    // INDIVIDUAL in the database the report itself runs on.
    return gdbAgent && gdbAgent.isOpen() ? data::agencyClientsTable() : "INDIVIDUAL";
}

// Runs before the report object exists, so it may use only the kind. Whatever belongs to a run,
// such as bytMonth, has to be read inside a callback.
quillon::RptDescription certDescription(const CommCertKind& k)
{
    using namespace quillon;
    const data::SchemeInfo* s = data::findScheme(k.scheme);
    const std::string table = s ? s->mainTable : "";
    const std::string amount = s ? s->columns.amount : "";
    RptDescription d;
    d.reportId = k.reportId;
    d.captions = {k.caption, "", ""};
    // The amount column differs by scheme, so it is renamed Depo_Amt here and accumulateRow can
    // read either scheme alike. The inner join drops a deposit whose holder is not in the client
    // table.
    d.rows.sql = "SELECT a.Acnt_No AS Acnt_No, a.Pass_Date AS Pass_Date, a." + amount +
                 " AS Depo_Amt, a.Rcpt_No AS Rcpt_No, a.Book_No AS Book_No, a.Agnt_Sno AS Agnt_Sno, "
                 "c.Indv_NmPst AS Indv_NmPst, c.Indv_Name AS Indv_Name FROM " +
                 table + " AS a INNER JOIN " + certHolders() + " AS c ON c.Indv_Sno = a.Indv_Sno";
    d.rows.columns = {{.name = "Pass_Date", .kind = dao::ColumnKind::Date},
                      {.name = "Depo_Amt", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "Pass_Date, Acnt_No";
    d.trimTokens = true;
    // Wraps a getter as a token. The getter is captured by value because the callback outlives
    // this function.
    auto text = [](const char* token, auto pick) {
        return rptCallback(token, [pick](clsRptDescribed& r) -> dao::Variant { return dao::Variant(pick(cert(r))); });
    };
    // The row tokens read row(), which accumulateRow has just filled, while the total tokens read
    // totals() and footer(). COMMWORDS spells the footer's balance, not the commission total that
    // COMMFIG shows.
    d.tokens = {
        text("SNO", [](clsprCommCert& c) { return c.recNo(); }),
        text("MONTH",
             [](clsprCommCert& c) {
                 const std::string m = schemes::rd::RDMonthName(c.bytMonth) + "-" + std::to_string(c.iYear);
                 return c.kind().capitals ? certCapitals(m) : m;
             }),
        text("QTR", [](clsprCommCert& c) { return CertQuarterLabel(c.bytMonth) + std::to_string(c.iYear); }),
        rptCallback("DATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Pass_Date");
                        // A missing date goes out as null and is never formatted. Only a kind with
                        // dateAsText gets fixed text such as 05-Apr-23; the other passes on the
                        // date value itself.
                        if (!cert(r).kind().dateAsText || v.isNull()) return v;
                        return dao::format(v, "dd-mmm-yy");
                    }),
        rptTextColumn("RCPT_NO", "Rcpt_No"),
        rptTextColumn("BOOK_NO", "Book_No"),
        rptTextColumn("ACNT_NO", "Acnt_No"),
        text("MIS_AMT", [](clsprCommCert& c) { return certMoney(c.row().deposit); }),
        text("COMMISSION", [](clsprCommCert& c) { return certMoney(c.row().commission); }),
        text("NETDEPOSIT", [](clsprCommCert& c) { return certMoneyOrDash(c.row().net); }),
        text("GRNDTOTDEPOAMNT", [](clsprCommCert& c) { return certMoneyOrDash(c.totals().deposit); }),
        text("GRNDTOTNETDEPO", [](clsprCommCert& c) { return certMoneyOrDash(c.totals().net); }),
        text("TOTNEWACNT", [](clsprCommCert& c) { return CertCentred(std::to_string(c.rowsWalked()), 10); }),
        text("AGENTNAME",
             [](clsprCommCert& c) { return c.kind().capitals ? certCapitals(dao::trim(gsAgntName)) : gsAgntName; }),
        text("AGENCYCODE",
             [](clsprCommCert& c) {
                 return c.kind().rdAuthority ? schemeAgency(AgentScheme::RD).authorityNumber
                                             : certCapitals(dao::trim(gsAgntCode));
             }),
        text("PERIOD", [](clsprCommCert& c) { return CertPeriodText(c.bytMonth, c.iYear); }),
        text("AMTFIG", [](clsprCommCert& c) { return certMoney(c.totals().deposit); }),
        text("AMTWORDS", [](clsprCommCert& c) { return CertCentred(certWords(c.totals().deposit, true), 85); }),
        text("COMMFIG", [](clsprCommCert& c) { return certMoney(certCommTotal(c)); }),
        text("GRNDTOTCOMM", [](clsprCommCert& c) { return certMoney(certCommTotal(c)); }),
        text("COMMWORDS", [](clsprCommCert& c) { return "(" + certWords(c.footer().balance, false) + ")"; }),
        text("TDS_RATE", [](clsprCommCert& c) { return c.sTDSRate.toString(); }),
        text("EC_RATE", [](clsprCommCert& c) { return c.sECRate.toString(); }),
        text("TDS_AMT", [](clsprCommCert& c) { return certMoney(c.footer().tds); }),
        text("BALANCE", [](clsprCommCert& c) { return certMoney(c.footer().balance); }),
        text("ADD1", [](clsprCommCert&) { return gsAgntAdd1; }),
        text("ADD2", [](clsprCommCert&) { return gsAgntAdd2; }),
        text("ADD3", [](clsprCommCert&) { return gsAgntAdd3; }),
        text("ADD4", [](clsprCommCert&) { return gsAgntAdd4; }),
    };
    // These two tokens exist only for a kind that asks for them, which is MIS here.
    if (k.branchAndDepositor) {
        d.tokens.push_back(text("BRNC_NAME", [](clsprCommCert&) { return gsAgntBrncName; }));
        d.tokens.push_back(rptTextColumn("DEPO_NAME", "Indv_Name"));
    }
    return d;
}

}  // namespace

// The static is built on the first call and lives until the program ends, so the reference
// returned stays valid for every report made from it.
const CommCertKind& tdCommCertKind()
{
    static const CommCertKind k{.reportId = 1471,
                                .scheme = data::rules::SchemeCode::FD,
                                .caption = "FD Commission Certificate",
                                .acntOrder = "Acnt_No",
                                .rdAuthority = true,
                                .commStep = 1};
    return k;
}

const CommCertKind& misCommCertKind()
{
    // Account numbers by their value: 9 before 10.
    static const CommCertKind k{.reportId = 1470,
                                .scheme = data::rules::SchemeCode::MIS,
                                .caption = "MIS Commission Certificate",
                                .acntOrder = "Val(Acnt_No), Acnt_No",
                                .capitals = true,
                                .dateAsText = true,
                                .commStep = 0.01,
                                .branchAndDepositor = true};
    return k;
}

// The base is initialised before kind_, which is why the description is built from the parameter
// and not from the member.
clsprCommCert::clsprCommCert(const CommCertKind& kind)
    : ui::clsSchemeRpt(certDescription(kind), gdbPos), kind_(kind)
{
}

// Replaces the default order from the description at the start of a run, so iOrderBy must be set
// before then. 1 sorts by holder name, 2 by the kind's own account order, and any other value by
// date.
void clsprCommCert::startRun()
{
    SetOrderBy(iOrderBy == 1   ? "Indv_NmPst, Pass_Date, Acnt_No"
               : iOrderBy == 2 ? std::string(kind_.acntOrder)
                               : "Pass_Date, Acnt_No");
}

void clsprCommCert::addConditions(ui::RptFilter& f)
{
    // A month no calendar has (0) matches no row.
    if (bytMonth < 1 || bytMonth > 12) {
        f.always("1 = 0");
        return;
    }
    // Both ends depend on the month and year: for month 4 of 2023 the range opens on 1 April 2023
    // and closes on the date CertificateDate gives.
    f.dateFrom("Pass_Date", dao::Date::serial(iYear, bytMonth, 1))
        .dateUpto("Pass_Date", CertificateDate(bytMonth, iYear));
}

// Every copy adds up afresh, so every copy prints the same figures.
void clsprCommCert::startCopy()
{
    row_ = {};
    totals_ = {};
    rows_ = 0;
}

// Works out the row without touching the totals, so reading it twice does no harm. A null date or
// amount becomes a zero value and does not stop the run.
void clsprCommCert::accumulateRow()
{
    const dao::Variant pass = Value("Pass_Date");
    const dao::Variant amount = Value("Depo_Amt");
    row_ = CertDepositOf(kind_.scheme, pass.isNull() ? dao::Date() : pass.toDate(),
                         amount.isNull() ? dao::Currency() : amount.toCurrency());
}

// The only place where totals grow. It takes row_ as accumulateRow left it: deposits of 1,000 and
// 500 leave totals_.deposit at 1,500 and rows_ at 2.
void clsprCommCert::OnDetail()
{
    totals_.deposit += row_.deposit;
    totals_.commission += row_.commission;
    totals_.net += row_.net;
    ++rows_;
}

// The description's own tokens win, and only an empty answer is passed on to the scheme report.
// The qualified call goes past clsSchemeRpt on purpose of that order; swapping the two would let
// the base answer first.
dao::Variant clsprCommCert::GetFldValue(const std::string& sText)
{
    dao::Variant v = quillon::clsRptDescribed::GetFldValue(sText);
    if (!v.isEmpty()) return v;
    return ui::clsSchemeRpt::GetFldValue(sText);
}

}  // namespace kd::commission
