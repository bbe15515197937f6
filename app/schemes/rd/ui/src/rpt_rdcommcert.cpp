#include <rd/rpt_rdcommcert.h>

#include <kd/data/row_reads.h>
#include <rd/month_periods.h>
#include <ui/rpt_class_tokens.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_agency.h>

#include <dao/text.h>

#include <string>

namespace kd::schemes::rd {

namespace {

constexpr const char* kRdCertAmount = "##,##,##,##0.00";

std::string rdCertMoney(dao::Currency v) { return data::modLibMisc::FormatIndian(dao::Variant(v), kRdCertAmount); }
std::string rdCertMoneyOrDash(dao::Currency v) { return v == dao::Currency() ? std::string("-") : rdCertMoney(v); }
std::string rdCertCountOrDash(std::int32_t n) { return n == 0 ? std::string("-") : std::to_string(n); }
dao::Currency rdCertPaisa(dao::Currency v) { return data::modNSC_Get::RoundToMultiple(v, 0.01); }

// Words of an amount; without the currency words when `currency` is false,
// without the closing "Only" when `closing` is false.
std::string rdCertWords(dao::Currency amount, bool currency, bool closing)
{
    std::string main, fraction, suffix;
    std::string words = data::modLibMisc::AmountInWords(amount, currency, main, fraction, suffix);
    if (!closing && words.size() >= suffix.size() && words.compare(words.size() - suffix.size(), suffix.size(), suffix) == 0)
        words = dao::trim(words.substr(0, words.size() - suffix.size()));
    return words;
}

quillon::RptDescription rdCertDescription()
{
    using namespace quillon;
    using commission::CertCentred;
    RptDescription d;
    d.reportId = clsprRDCommCert::kReportId;
    d.captions = {"RD Commission Certificate", "", ""};
    // A line a lot; its deposits are counted by the row (countDeposits).
    d.rows.sql = "SELECT Form_Grp, Depo_Date, Agnt_Sno FROM RD_Aslass_Grp";
    d.rows.columns = {{.name = "Form_Grp", .kind = dao::ColumnKind::Integer},
                      {.name = "Depo_Date", .kind = dao::ColumnKind::Date}};
    d.rows.defaultOrder = "Depo_Date, Form_Grp";
    d.trimTokens = true;
    using C = clsprRDCommCert;
    const auto text = [](const char* token, auto pick) { return ui::rpttok::of<C>(token, pick); };
    d.tokens = {
        text("SNO", &C::recNo),
        text("MONTH", [](C& c) { return RDMonthName(c.bytMonth); }),
        text("QTR", [](C& c) { return commission::CertQuarterLabel(c.bytMonth) + std::to_string(c.iYear); }),
        rptCallback("DATE", [](clsRptDescribed& r) { return r.Value("Depo_Date"); }),
        text("OLDCNT", [](C& c) { return rdCertCountOrDash(c.lot().oldCount); }),
        text("OLDDEPO", [](C& c) { return rdCertMoneyOrDash(c.lot().oldDeposits); }),
        text("NEWCNT", [](C& c) { return rdCertCountOrDash(c.lot().newCount); }),
        text("NEWDEPO", [](C& c) { return rdCertMoneyOrDash(c.lot().newDeposits); }),
        text("TOTDEPOSIT", [](C& c) { return rdCertMoneyOrDash(c.lot().deposits()); }),
        text("COMMISSION", [](C& c) { return rdCertMoneyOrDash(c.lot().commission); }),
        text("TDSONCOMMISSION", [](C& c) { return rdCertMoneyOrDash(c.lot().tds); }),
        text("TOTACNT", [](C& c) { return c.lot().count(); }),
        text("GRNDTOTOLDACNT", [](C& c) { return rdCertCountOrDash(c.totals().oldCount); }),
        text("GRNDTOTNEWACNT", [](C& c) { return rdCertCountOrDash(c.totals().newCount); }),
        text("GRNDTOTACNT", [](C& c) { return rdCertCountOrDash(c.totals().count()); }),
        text("GRNDTOTDEPOOLDACNT", [](C& c) { return rdCertMoneyOrDash(c.totals().oldDeposits); }),
        text("GRNDTOTDEPONEWACNT", [](C& c) { return rdCertMoneyOrDash(c.totals().newDeposits); }),
        text("GRNDTOTDEPONEWOLD", [](C& c) { return rdCertMoneyOrDash(c.totals().deposits()); }),
        text("GRNDTOTCOMM", [](C& c) { return rdCertMoney(rdCertPaisa(c.totals().commission)); }),
        text("GRNDTTOTTDSONCOMM", [](C& c) { return rdCertMoney(rdCertPaisa(c.totals().tds)); }),
        text("TOTNEWACNT", [](C& c) { return CertCentred(std::to_string(c.totals().newCount), 10); }),
        // The words of the count GRNDTOTACNT prints: new and old accounts.
        text("GRNDTOTACNTWORD",
             [](C& c) { return CertCentred(rdCertWords(dao::Currency::fromWhole(c.totals().count()), false, false), 55); }),
        text("AGENTNAME", [](C&) { return CertCentred(gsAgntName, 50); }),
        text("AGENCYCODE", [](C&) { return CertCentred(schemeAgency(AgentScheme::RD).authorityNumber, 25); }),
        text("PERIOD", [](C& c) { return commission::CertPeriodText(c.bytMonth, c.iYear, 25); }),
        text("AMTFIG", [](C& c) { return CertCentred(rdCertMoney(c.totals().deposits()), 95); }),
        text("AMTWORDS", [](C& c) { return CertCentred(rdCertWords(c.totals().deposits(), true, true), 85); }),
        text("COMMFIG", [](C& c) { return CertCentred(rdCertMoney(rdCertPaisa(c.totals().commission)), 15); }),
        text("COMMWORDS",
             [](C& c) { return CertCentred(rdCertWords(rdCertPaisa(c.totals().commission), false, true), 80); }),
    };
    return d;
}

}  // namespace

clsprRDCommCert::clsprRDCommCert(dao::Database db) : ui::clsSchemeRpt(rdCertDescription(), std::move(db)) {}

void clsprRDCommCert::startRun()
{
    // The tax of the certificate's own date, whatever day it is printed.
    tax_ = commission::CertTaxRateOn(commission::CertificateDate(bytMonth, iYear));
}

void clsprRDCommCert::addConditions(ui::RptFilter& f)
{
    if (bytMonth < 1 || bytMonth > 12) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom("Depo_Date", dao::Date::serial(iYear, bytMonth, 1))
        .dateUpto("Depo_Date", commission::CertificateDate(bytMonth, iYear));
}

// Every copy adds up afresh, so every copy prints the same figures.
void clsprRDCommCert::startCopy()
{
    lot_ = {};
    totals_ = {};
}

namespace {
// The count and the sum of a lot's deposits of one kind.
struct RdCertLotDeposits {
    std::int32_t count = 0;
    dao::Currency sum;
};
}  // namespace

void clsprRDCommCert::countDeposits(bool newAccounts, std::int32_t lotNo)
{
    const dao::Date monthStart = dao::Date::serial(iYear, bytMonth, 1);
    const dao::Date nextMonth = dao::Date::serial(iYear, bytMonth + 1, 1);
    // New: the opening deposit of an account passed in the month. Old: any
    // deposit of an account passed before it (an unset pass date is old).
    std::string sql =
        "SELECT Count(*) AS N, Sum(t.Tran_Amt) AS A FROM RD_Tran AS t INNER JOIN RD_Main AS m ON " +
        std::string(newAccounts ? "m.Tran_IdNo = t.Tran_IdNo WHERE m.Pass_Date >= ? AND m.Pass_Date < ?"
                                : "m.RD_IdNo = t.RD_IdNo WHERE (m.Pass_Date < ? OR m.Pass_Date IS NULL)") +
        " AND t.Tran_Date >= ? AND t.Tran_Date < ? AND t.Tran_Type = 1 AND t.Form_Grp = ? "
        "AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)";
    std::vector<dao::Variant> params;
    if (newAccounts) params = {monthStart, nextMonth};
    else params = {monthStart};
    for (const dao::Variant& v : {dao::Variant(monthStart), dao::Variant(nextMonth), dao::Variant(lotNo)})
        params.push_back(v);
    if (gbGroupMode) {
        sql += " AND m.Agnt_Sno = ?";
        params.push_back(gnAgntSno);
    }
    static const auto map = dao::RowMap<RdCertLotDeposits>().add("N", &RdCertLotDeposits::count).add("A", &RdCertLotDeposits::sum);
    dao::Database db = Database();
    const RdCertLotDeposits d = data::readFirstRow(db, sql, params, map).value_or(RdCertLotDeposits{});
    (newAccounts ? lot_.newCount : lot_.oldCount) = d.count;
    (newAccounts ? lot_.newDeposits : lot_.oldDeposits) = d.count > 0 ? d.sum : dao::Currency();
}

void clsprRDCommCert::accumulateRow()
{
    lot_ = {};
    const std::int32_t lotNo = Value("Form_Grp").isNull() ? 0 : Value("Form_Grp").toLong();
    countDeposits(true, lotNo);
    countDeposits(false, lotNo);
    // The lot's deposits at the rate of its own date.
    const dao::Variant day = Value("Depo_Date");
    const commission::CertLotFigures f =
        commission::CertLotFiguresOf(day.isNull() ? dao::Date() : day.toDate(), lot_.deposits(), tax_);
    lot_.commission = f.commission;
    lot_.tds = f.tds;
}

void clsprRDCommCert::OnDetail()
{
    totals_ += lot_;
}

dao::Variant clsprRDCommCert::GetFldValue(const std::string& sText)
{
    dao::Variant v = quillon::clsRptDescribed::GetFldValue(sText);
    if (!v.isEmpty()) return v;
    if (dao::upper(dao::trim(sText)) == "RPTDATE") return dao::Date::today();
    return std::string();
}

}  // namespace kd::schemes::rd
