#include <rd/rpt_comm_bill.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <shell/agency_state.h>

#include <cstdio>

namespace kd::schemes::rd {

namespace {

using quillon::clsRptDescribed;
using quillon::rptCallback;
using quillon::rptRunTime;

constexpr const char* kWide = "##########0.00";
constexpr const char* kNarrow = "######.00";

clsPrRdCommBill& bill(clsRptDescribed& r) { return static_cast<clsPrRdCommBill&>(r); }

dao::Variant cur(dao::Currency c) { return dao::Variant(c); }

// "Form-dd/mm-sss"; a lot without a serial ends after the month.
std::string printedLotLabel(const CommBillLine& l)
{
    char buf[40];
    const int serial = data::modNSC_Get::GetAslassGrpSrNo(l.formGrp);
    if (serial > 0)
        std::snprintf(buf, sizeof buf, "Form-%02d/%02d-%03d", l.depoDate.day(), l.depoDate.month(), serial);
    else
        std::snprintf(buf, sizeof buf, "Form-%02d/%02d", l.depoDate.day(), l.depoDate.month());
    return buf;
}

// The bill's group-mode agency: its own lots alone.
std::int32_t billAgent() { return gbGroupMode ? gnAgntSno : 0; }

quillon::RptDescription billDescription()
{
    quillon::RptDescription d;
    d.reportId = clsPrRdCommBill::kReportId;
    d.captions = {"RD Commission Bill", "", ""};
    d.rows = commBillQuery();
    auto onRow = [](auto pick) {
        return [pick](clsRptDescribed& r) -> dao::Variant {
            if (r.Value("Form_Grp").isNull()) return std::string();
            return pick(bill(r));
        };
    };
    auto withFormat = [](quillon::RptDescToken t, const char* format) {
        t.format = format;
        return t;
    };
    const auto& T = [](clsPrRdCommBill& b) -> const CommBillTotals& { return b.totals(); };
    d.tokens = {
        rptCallback("GRP_NO", onRow([](clsPrRdCommBill& b) { return dao::Variant(printedLotLabel(b.line())); })),
        rptCallback("SNO", onRow([](clsPrRdCommBill& b) { return dao::Variant(b.recNo()); })),
        rptRunTime("AGNT_CODE", [](clsRptDescribed&) { return dao::Variant(gsAgntCode); }),
        rptRunTime("BRNC_NAME", [](clsRptDescribed& r) { return dao::Variant(bill(r).sBranch); }),
        rptRunTime("VALID_DATE", [](clsRptDescribed&) {
            return dao::Variant(gdAgntLicEd.isZero() ? std::string() : "Valid Upto : " + gdAgntLicEd.toDmy());
        }),
        rptRunTime("DATERANGE", [](clsRptDescribed& r) {
            return dao::Variant("From : " + bill(r).dtFrom.toDmy() + " Upto : " + bill(r).dtUpto.toDmy());
        }),
        rptCallback("LOTDATE", onRow([](clsPrRdCommBill& b) { return dao::Variant(b.line().depoDate); })),
        rptCallback("ACNTCNT", onRow([](clsPrRdCommBill& b) { return dao::Variant(b.line().acCnt); })),
        withFormat(rptCallback("DEPO", onRow([](clsPrRdCommBill& b) { return cur(b.line().depoAmt); })), kWide),
        // The rate of the line's lot (of the last line once past the rows).
        withFormat(rptCallback("COMMRATE", [](clsRptDescribed& r) { return cur(bill(r).line().commRate); }), kNarrow),
        withFormat(rptCallback("NETCOMM", onRow([](clsPrRdCommBill& b) { return cur(b.line().commission); })),
                   kNarrow),
        withFormat(rptCallback("TDSONCOMM", onRow([](clsPrRdCommBill& b) {
                                   return cur(data::rules::PercentOf(b.line().commission, b.cTDS.toDouble()));
                               })),
                   kNarrow),
        // What the lot pays in less the commission it earns, exactly.
        withFormat(rptCallback("NETDEPO", onRow([](clsPrRdCommBill& b) { return cur(b.line().netDeposit()); })),
                   kNarrow),
        rptRunTime("BILLDATE", [](clsRptDescribed& r) { return dao::Variant(bill(r).dtBillDate); }),
        rptRunTime("TOTACNTCNT", [T](clsRptDescribed& r) { return dao::Variant(T(bill(r)).passBooks); }),
        withFormat(rptRunTime("TOTDEPO", [T](clsRptDescribed& r) { return cur(T(bill(r)).deposit); }), "###########0.00"),
        withFormat(rptRunTime("TOTNETCOMM", [T](clsRptDescribed& r) { return cur(T(bill(r)).commission); }), kNarrow),
        withFormat(rptRunTime("NETCOMM1",
                              [T](clsRptDescribed& r) { return cur(T(bill(r)).commission - T(bill(r)).tds); }),
                   kNarrow),
        withFormat(rptRunTime("TOTNETDEPO", [T](clsRptDescribed& r) { return cur(T(bill(r)).netDeposit); }), kNarrow),
        withFormat(rptRunTime("TDSRATE", [](clsRptDescribed& r) { return cur(bill(r).cTDS); }), kNarrow),
        withFormat(rptRunTime("TDSAMT", [T](clsRptDescribed& r) { return cur(T(bill(r)).tds); }), kNarrow),
        withFormat(rptRunTime("GTOT", [T](clsRptDescribed& r) { return cur(T(bill(r)).grandTotal); }), kNarrow),
        rptRunTime("SNETCOMM", [T](clsRptDescribed& r) {
            const CommBillTotals& t = T(bill(r));
            return dao::Variant("( " + data::modLibMisc::AmountInWords(t.commission - t.tds) + " )");
        }),
        rptRunTime("AGNTSIGN", [](clsRptDescribed&) { return dao::Variant(gsAgntName); }),
    };
    d.subReports[clsPrRdCommBill::kSubReportId] = [](clsRptDescribed& r) -> quillon::RptIPrintPtr {
        auto sub = std::make_shared<clsPrRDSubCommBill>(r.Database());
        sub->dtFrom = bill(r).dtFrom;
        sub->dtUpto = bill(r).dtUpto;
        return sub;
    };
    return d;
}

// A heading or amount of a lot's penalty (rebate) only when it has one.
dao::Variant whenAbove(clsRptDescribed& r, const char* column, const std::string& text)
{
    const dao::Variant v = r.Value(column);
    if (v.isNull() || v.toCurrency() <= dao::Currency()) return std::string();
    return text;
}

quillon::RptDescription subDescription()
{
    quillon::RptDescription d;
    d.reportId = clsPrRdCommBill::kSubReportId;
    d.captions = {"RD Commission Bill", "Penalty and Rebate", ""};
    d.rows = commBillPenaltyQuery();
    auto heading = [](const char* column, std::string prefix) {
        return [column, prefix](clsRptDescribed& r) {
            return whenAbove(r, column, prefix + r.Value("Form_Grp").toString());
        };
    };
    auto amount = [](const char* column) {
        return [column](clsRptDescribed& r) {
            return whenAbove(r, column, data::modLibMisc::FormatIndian(r.Value(column), "#######.00"));
        };
    };
    d.tokens = {
        rptCallback("PNLTHEAD", heading("PnltAmt", "Penalty Lot No. ")),
        rptCallback("REBATEHEAD", heading("RebateAmt", "Rebate Lot No.  ")),
        rptCallback("PNLTAMT", amount("PnltAmt")),
        rptCallback("PNLTAMT1", amount("PnltAmt")),
        rptCallback("REBATEAMT", amount("RebateAmt")),
        rptCallback("REBATEAMT1", amount("RebateAmt")),
    };
    return d;
}

}  // namespace

clsPrRdCommBill::clsPrRdCommBill(dao::Database db) : ui::clsSchemeRpt(billDescription(), std::move(db))
{
    // The rows are bound to the agency themselves (commBillParams).
    setAgencyColumn("");
    oRptID()->nRptID = kReportId;
}

CommBillFilter clsPrRdCommBill::filter() const
{
    return {.from = dtFrom, .upto = dtUpto, .branch = nBranch, .mode = bytDepositMode, .agent = billAgent()};
}

bool clsPrRdCommBill::Load()
{
    for (auto& [name, value] : commBillParams(filter())) SetParam(name, value);
    totals_ = {};
    line_ = {};
    if (!ui::clsSchemeRpt::Load()) return false;
    // The totals are the bill's rows' own, read once before the first copy.
    std::vector<CommBillLine> lines;
    dao::Recordset r = OpenRows();
    for (; !r.eof(); r.moveNext()) lines.push_back(commBillLineOf(r));
    r.close();
    totals_ = commBillTotals(lines, cTDS);
    return true;
}

void clsPrRdCommBill::startCopy() { line_ = {}; }

void clsPrRdCommBill::accumulateRow() { line_ = commBillLineOf(Rows()); }

clsPrRDSubCommBill::clsPrRDSubCommBill(dao::Database db) : ui::clsSchemeRpt(subDescription(), std::move(db))
{
    setAgencyColumn("");
    // An empty range leaves its place on the bill blank, without a word.
    setQuietWhenEmpty(true);
    oRptID()->nRptID = clsPrRdCommBill::kSubReportId;
}

bool clsPrRDSubCommBill::Load()
{
    CommBillFilter f{.from = dtFrom, .upto = dtUpto, .agent = billAgent()};
    for (auto& [name, value] : commBillParams(f)) SetParam(name, value);
    return ui::clsSchemeRpt::Load();
}

}  // namespace kd::schemes::rd
