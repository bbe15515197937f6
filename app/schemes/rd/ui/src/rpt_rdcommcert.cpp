/*
 * Builds the monthly RD commission certificate: one line per lot, with deposits split into new and
 * old accounts, and commission and tax worked out per lot. The SQL yields counts and sums,
 * rdCertLot turns the current row into figures, and the report engine accumulates those under
 * hidden "~Cert" tokens that rdCertTotals reads back for the grand totals and the amounts in
 * words. The month and year must be set before the run starts, because startRun derives the tax
 * rate and the SQL parameters from them and addConditions takes the lot dates from them.
 */
#include <rd/rpt_rdcommcert.h>

#include <kd/data/db_helpers.h>
#include <rd/month_periods.h>
#include <ui/rpt_class_tokens.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_agency.h>

#include <dao/text.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::rd {

namespace {

// A zero prints as a dash. Tokens that must show a figure even at zero, such as GRNDTOTCOMM, call
// rptAmountText directly instead.
std::string rdCertAmountOrDash(dao::Currency v) { return v == dao::Currency() ? std::string("-") : ui::rptAmountText(v); }
std::string rdCertCountOrDash(std::int32_t n) { return n == 0 ? std::string("-") : std::to_string(n); }
// Applied to the commission and tax totals as they are printed, so the figure and its words both
// start from the same rounded amount.
dao::Currency rdCertPaisa(dao::Currency v) { return data::modNSC_Get::RoundToMultiple(v, 0.01); }

// Words of an amount; without the currency words when `currency` is false,
// without the closing "Only" when `closing` is false.
std::string rdCertWords(dao::Currency amount, bool currency, bool closing)
{
    // Only the suffix is used here; main and fraction are there because AmountInWords fills them.
    std::string main, fraction, suffix;
    std::string words = data::modLibMisc::AmountInWords(amount, currency, main, fraction, suffix);
    // The size test comes first because the subtraction is unsigned and would wrap round if the
    // suffix were longer than the words. The suffix is cut only when the text really ends with it,
    // and the trim removes the blank left before it.
    if (!closing && words.size() >= suffix.size() && words.compare(words.size() - suffix.size(), suffix.size(), suffix) == 0)
        words = dao::trim(words.substr(0, words.size() - suffix.size()));
    return words;
}

// A lot's deposits of one kind paid in the certificate's month: new, the
// opening deposit of an account passed in the month; old, any deposit of an
// account passed before it (an unset pass date is old). In an agency group
// only this agency's accounts count.
std::string rdCertDeposits(const char* what, bool newAccounts)
{
    // The text in `what` goes straight into the SQL, so pass only fixed expressions such as
    // Count(*). New deposits join on the account's own opening transaction, old ones on the
    // account. The pass date decides the kind, so no deposit counts as both. Both date ranges
    // exclude CertTo: for April they run from 1 April up to, but not including, 1 May. The
    // g.Form_Grp test ties the subquery to the lot of the outer row.
    return std::string("(SELECT ") + what + " FROM RD_Tran AS t INNER JOIN RD_Main AS m ON " +
           (newAccounts ? "m.Tran_IdNo = t.Tran_IdNo WHERE m.Pass_Date >= :CertFrom AND m.Pass_Date < :CertTo"
                        : "m.RD_IdNo = t.RD_IdNo WHERE (m.Pass_Date < :CertFrom OR m.Pass_Date IS NULL)") +
           " AND t.Tran_Date >= :CertFrom AND t.Tran_Date < :CertTo AND t.Tran_Type = 1 AND t.Form_Grp = g.Form_Grp"
           " AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) AND (:CertAgent = 0 OR m.Agnt_Sno = :CertAgent))";
}

// A lot's deposits, or those of the lots walked so far.
struct RdCertFigures {
    std::int32_t newCount = 0;
    dao::Currency newDeposits;
    std::int32_t oldCount = 0;
    dao::Currency oldDeposits;
    dao::Currency commission;
    dao::Currency tds;
    // Derived rather than stored, so the total cannot drift from its two parts: 2 new and 5 old
    // deposits give 7.
    std::int32_t count() const { return newCount + oldCount; }
    dao::Currency deposits() const { return newDeposits + oldDeposits; }
};

// The current lot's: its deposits, and the commission on them at the rate of its own date.
RdCertFigures rdCertLot(clsprRDCommCert& c)
{
    // Everything is read from the current row and worked out again on each call, so a token must
    // be evaluated while its own lot is the current record.
    RdCertFigures f;
    f.newCount = static_cast<std::int32_t>(data::longOf(c.Value("New_Cnt")));
    f.oldCount = static_cast<std::int32_t>(data::longOf(c.Value("Old_Cnt")));
    // Sum over no rows gives NULL in SQL, so the amount is read only when the matching count is
    // above zero and is otherwise a plain zero.
    f.newDeposits = f.newCount > 0 ? data::curOf(c.Value("New_Amt")) : dao::Currency();
    f.oldDeposits = f.oldCount > 0 ? data::curOf(c.Value("Old_Amt")) : dao::Currency();
    const dao::Variant day = c.Value("Depo_Date");
    // Commission is worked on new and old deposits together: 1000 new and 2500 old are passed on
    // as 3500. The tax rate is the one startRun fixed for the whole certificate, while the lot's
    // date is its own, or an unset date when the column is null.
    const commission::CertLotFigures lot =
        commission::CertLotFiguresOf(day.isNull() ? dao::Date() : day.toDate(), f.deposits(), c.taxRate());
    f.commission = lot.commission;
    f.tds = lot.tds;
    return f;
}

// The figures of the lots walked so far: the engine's running totals of each lot's.
const std::pair<const char*, dao::Currency RdCertFigures::*> kRdCertSums[] = {
    {"~CertNew", &RdCertFigures::newDeposits}, {"~CertOld", &RdCertFigures::oldDeposits},
    {"~CertComm", &RdCertFigures::commission}, {"~CertTds", &RdCertFigures::tds}};
// Counts need a table of their own because a pointer to an integer member has a different type
// from a pointer to a Currency member.
const std::pair<const char*, std::int32_t RdCertFigures::*> kRdCertCounts[] = {
    {"~CertNewCnt", &RdCertFigures::newCount}, {"~CertOldCnt", &RdCertFigures::oldCount}};

RdCertFigures rdCertTotals(clsprRDCommCert& c)
{
    // Commission and tax are sums of the lots' own figures, not recalculated from total deposits,
    // since lots may carry different dates. A figure missing from both tables would stay zero
    // here.
    RdCertFigures f;
    for (const auto& [kept, member] : kRdCertSums) f.*member = data::curOf(c.Token(kept));
    for (const auto& [kept, member] : kRdCertCounts) f.*member = static_cast<std::int32_t>(data::longOf(c.Token(kept)));
    return f;
}

void addRdCertTotals(std::vector<quillon::RptDescToken>& t)
{
    // Registers each total under the same name rdCertTotals looks up, both walking the same
    // tables, so a new figure needs only a table entry. The cast to clsprRDCommCert holds because
    // this description is handed only to that class's constructor.
    for (const auto& [kept, member] : kRdCertSums)
        t.push_back(quillon::rptGroupTotalOf(kept, 0, [member](quillon::clsRptDescribed& r) {
            return dao::Variant(rdCertLot(static_cast<clsprRDCommCert&>(r)).*member);
        }));
    for (const auto& [kept, member] : kRdCertCounts)
        t.push_back(quillon::rptGroupTotalOf(kept, 0, [member](quillon::clsRptDescribed& r) {
            return dao::Variant(rdCertLot(static_cast<clsprRDCommCert&>(r)).*member);
        }));
}

quillon::RptDescription rdCertDescription()
{
    using namespace quillon;
    using commission::CertCentred;
    RptDescription d;
    d.reportId = clsprRDCommCert::kReportId;
    d.captions = {"RD Commission Certificate", "", ""};
    // A line a lot, with the count and the sum of its deposits of each kind.
    d.rows.sql = "SELECT Form_Grp, Depo_Date, Agnt_Sno, " + rdCertDeposits("Count(*)", true) + " AS New_Cnt, " +
                 rdCertDeposits("Sum(t.Tran_Amt)", true) + " AS New_Amt, " + rdCertDeposits("Count(*)", false) +
                 " AS Old_Cnt, " + rdCertDeposits("Sum(t.Tran_Amt)", false) + " AS Old_Amt FROM RD_Aslass_Grp AS g";
    d.rows.columns = {{.name = "Form_Grp", .kind = dao::ColumnKind::Integer},
                      {.name = "Depo_Date", .kind = dao::ColumnKind::Date},
                      {.name = "New_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Old_Amt", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "Depo_Date, Form_Grp";
    d.trimTokens = true;
    using C = clsprRDCommCert;
    const auto text = [](const char* token, auto pick) { return ui::rpttok::of<C>(token, pick); };
    d.tokens = {
        text("SNO", &C::recNo),
        text("MONTH", [](C& c) { return RDMonthName(c.bytMonth); }),
        text("QTR", [](C& c) { return commission::CertQuarterLabel(c.bytMonth) + std::to_string(c.iYear); }),
        rptCallback("DATE", [](clsRptDescribed& r) { return r.Value("Depo_Date"); }),
        text("OLDCNT", [](C& c) { return rdCertCountOrDash(rdCertLot(c).oldCount); }),
        text("OLDDEPO", [](C& c) { return rdCertAmountOrDash(rdCertLot(c).oldDeposits); }),
        text("NEWCNT", [](C& c) { return rdCertCountOrDash(rdCertLot(c).newCount); }),
        text("NEWDEPO", [](C& c) { return rdCertAmountOrDash(rdCertLot(c).newDeposits); }),
        text("TOTDEPOSIT", [](C& c) { return rdCertAmountOrDash(rdCertLot(c).deposits()); }),
        text("COMMISSION", [](C& c) { return rdCertAmountOrDash(rdCertLot(c).commission); }),
        text("TDSONCOMMISSION", [](C& c) { return rdCertAmountOrDash(rdCertLot(c).tds); }),
        text("TOTACNT", [](C& c) { return rdCertLot(c).count(); }),
        text("GRNDTOTOLDACNT", [](C& c) { return rdCertCountOrDash(rdCertTotals(c).oldCount); }),
        text("GRNDTOTNEWACNT", [](C& c) { return rdCertCountOrDash(rdCertTotals(c).newCount); }),
        text("GRNDTOTACNT", [](C& c) { return rdCertCountOrDash(rdCertTotals(c).count()); }),
        text("GRNDTOTDEPOOLDACNT", [](C& c) { return rdCertAmountOrDash(rdCertTotals(c).oldDeposits); }),
        text("GRNDTOTDEPONEWACNT", [](C& c) { return rdCertAmountOrDash(rdCertTotals(c).newDeposits); }),
        text("GRNDTOTDEPONEWOLD", [](C& c) { return rdCertAmountOrDash(rdCertTotals(c).deposits()); }),
        text("GRNDTOTCOMM", [](C& c) { return ui::rptAmountText(rdCertPaisa(rdCertTotals(c).commission)); }),
        text("GRNDTTOTTDSONCOMM", [](C& c) { return ui::rptAmountText(rdCertPaisa(rdCertTotals(c).tds)); }),
        text("TOTNEWACNT", [](C& c) { return CertCentred(std::to_string(rdCertTotals(c).newCount), 10); }),
        // The words of the count GRNDTOTACNT prints: new and old accounts.
        text("GRNDTOTACNTWORD",
             [](C& c) { return CertCentred(rdCertWords(dao::Currency::fromWhole(rdCertTotals(c).count()), false, false), 55); }),
        text("AGENTNAME", [](C&) { return CertCentred(gsAgntName, 50); }),
        text("AGENCYCODE", [](C&) { return CertCentred(schemeAgency(AgentScheme::RD).authorityNumber, 25); }),
        text("PERIOD", [](C& c) { return commission::CertPeriodText(c.bytMonth, c.iYear, 25); }),
        text("AMTFIG", [](C& c) { return CertCentred(ui::rptAmountText(rdCertTotals(c).deposits()), 95); }),
        text("AMTWORDS", [](C& c) { return CertCentred(rdCertWords(rdCertTotals(c).deposits(), true, true), 85); }),
        text("COMMFIG", [](C& c) { return CertCentred(ui::rptAmountText(rdCertPaisa(rdCertTotals(c).commission)), 15); }),
        text("COMMWORDS",
             [](C& c) { return CertCentred(rdCertWords(rdCertPaisa(rdCertTotals(c).commission), false, true), 80); }),
    };
    // The GRNDTOT tokens and the amounts in words find their totals by name, so these hidden
    // entries must be part of the same token list.
    addRdCertTotals(d.tokens);
    return d;
}

}  // namespace

// The description holds no month or year, only named parameters and callbacks, so it can be built
// before the caller sets them.
clsprRDCommCert::clsprRDCommCert(dao::Database db) : ui::clsSchemeRpt(rdCertDescription(), std::move(db)) {}

void clsprRDCommCert::startRun()
{
    // The tax of the certificate's own date, whatever day it is printed.
    tax_ = commission::CertTaxRateOn(commission::CertificateDate(bytMonth, iYear));
    SetParam("CertFrom", dao::Date::serial(iYear, bytMonth, 1));
    // The first day of the following month, used as an exclusive end. In December this asks for
    // month 13, so it relies on serial carrying over into January of the next year.
    SetParam("CertTo", dao::Date::serial(iYear, bytMonth + 1, 1));
    // Outside group mode the value is 0, which the SQL reads as every agency's accounts.
    SetParam("CertAgent", gbGroupMode ? static_cast<std::int32_t>(gnAgntSno) : 0);
}

void clsprRDCommCert::addConditions(ui::RptFilter& f)
{
    // A month outside 1 to 12 names no period, so a condition that is never true leaves the
    // certificate without lots.
    if (bytMonth < 1 || bytMonth > 12) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom("Depo_Date", dao::Date::serial(iYear, bytMonth, 1))
        .dateUpto("Depo_Date", commission::CertificateDate(bytMonth, iYear));
}

dao::Variant clsprRDCommCert::GetFldValue(const std::string& sText)
{
    dao::Variant v = quillon::clsRptDescribed::GetFldValue(sText);
    // Only an Empty answer falls through to the cases below; a Null from the base is still an
    // answer and is returned as it is.
    if (!v.isEmpty()) return v;
    if (dao::upper(dao::trim(sText)) == "RPTDATE") return dao::Date::today();
    // Its own item blank for this row; one it does not know goes unanswered.
    return HasToken(sText) ? dao::Variant(std::string()) : dao::Variant(dao::Empty);
}

}  // namespace kd::schemes::rd
