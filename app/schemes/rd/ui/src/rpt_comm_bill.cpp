/*
 * Prints the RD commission bill, one line for each lot, with an embedded penalty and rebate
 * section. Load binds the filter and then reads all the rows once to work out totals_, so the
 * totals are ready wherever the layout places them. While printing, accumulateRow turns the
 * current row into line_; lot tokens read line_ and bill tokens read totals_. The embedded section
 * is a report object of its own, which gets the bill's dates and binds its parameters through the
 * same helper.
 */
#include <rd/rpt_comm_bill.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <shell/agency_state.h>
#include <ui/rpt_class_tokens.h>

#include <cstdio>

namespace kd::schemes::rd {

namespace {

using quillon::clsRptDescribed;
using quillon::rptCallback;
using quillon::rptRunTime;

constexpr const char* kWide = "##########0.00";
constexpr const char* kNarrow = "######.00";

clsPrRdCommBill& bill(clsRptDescribed& r) { return static_cast<clsPrRdCommBill&>(r); }

// "Form-dd/mm-sss"; a lot without a serial ends after the month.
std::string printedLotLabel(const CommBillLine& l)
{
    char buf[40];
    const int serial = data::modNSC_Get::GetAslassGrpSrNo(l.formGrp);
    // A lot dated 5 March with serial 7 prints "Form-05/03-007"; with serial 0 it prints
    // "Form-05/03".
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
    using B = clsPrRdCommBill;
    // A lot's item: blank off the rows.
    auto onRow = [](const char* token, auto pick) { return ui::rpttok::onRow<B>(token, "Form_Grp", pick); };
    auto withFormat = [](quillon::RptDescToken t, const char* format) {
        t.format = format;
        return t;
    };
    auto total = [withFormat](const char* token, auto pick, const char* format = kNarrow) {
        return withFormat(ui::rpttok::of<B>(token, [pick](B& b) { return dao::Variant(pick(b.totals())); }), format);
    };
    // With a total commission of 1000 and TDS of 100, NETCOMM1 prints 900 and SNETCOMM puts that
    // same difference into words, so the two must change together. TDSONCOMM is worked out here
    // for each lot from cTDS, while TDSAMT comes from commBillTotals.
    d.tokens = {
        onRow("GRP_NO", [](B& b) { return printedLotLabel(b.line()); }),
        onRow("SNO", &B::recNo),
        rptRunTime("AGNT_CODE", [](clsRptDescribed&) { return dao::Variant(gsAgntCode); }),
        ui::rpttok::of<B>("BRNC_NAME", &B::sBranch),
        rptRunTime("VALID_DATE", [](clsRptDescribed&) {
            return dao::Variant(gdAgntLicEd.isZero() ? std::string() : "Valid Upto : " + gdAgntLicEd.toDmy());
        }),
        ui::rpttok::of<B>("DATERANGE", [](B& b) { return "From : " + b.dtFrom.toDmy() + " Upto : " + b.dtUpto.toDmy(); }),
        onRow("LOTDATE", [](B& b) { return b.line().depoDate; }),
        onRow("ACNTCNT", [](B& b) { return b.line().acCnt; }),
        withFormat(onRow("DEPO", [](B& b) { return b.line().depoAmt; }), kWide),
        // The rate of the line's lot (of the last line once past the rows).
        withFormat(ui::rpttok::of<B>("COMMRATE", [](B& b) { return b.line().commRate; }), kNarrow),
        withFormat(onRow("NETCOMM", [](B& b) { return b.line().commission; }), kNarrow),
        withFormat(onRow("TDSONCOMM",
                         [](B& b) { return data::rules::PercentOf(b.line().commission, b.cTDS.toDouble()); }),
                   kNarrow),
        // What the lot pays in less the commission it earns, exactly.
        withFormat(onRow("NETDEPO", [](B& b) { return b.line().netDeposit(); }), kNarrow),
        ui::rpttok::of<B>("BILLDATE", &B::dtBillDate),
        ui::rpttok::of<B>("TOTACNTCNT", [](B& b) { return b.totals().passBooks; }),
        total("TOTDEPO", [](const CommBillTotals& t) { return t.deposit; }, "###########0.00"),
        total("TOTNETCOMM", [](const CommBillTotals& t) { return t.commission; }),
        total("NETCOMM1", [](const CommBillTotals& t) { return t.commission - t.tds; }),
        total("TOTNETDEPO", [](const CommBillTotals& t) { return t.netDeposit; }),
        withFormat(ui::rpttok::of<B>("TDSRATE", &B::cTDS), kNarrow),
        total("TDSAMT", [](const CommBillTotals& t) { return t.tds; }),
        total("GTOT", [](const CommBillTotals& t) { return t.grandTotal; }),
        ui::rpttok::of<B>("SNETCOMM", [](B& b) {
            return "( " + data::modLibMisc::AmountInWords(b.totals().commission - b.totals().tds) + " )";
        }),
        rptRunTime("AGNTSIGN", [](clsRptDescribed&) { return dao::Variant(gsAgntName); }),
    };
    // Makes a new sub-report on the bill's own database each time it is called. The dates are
    // copied at that moment, so the bill's range must be set by then.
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
    // Null, zero and negative amounts all give a blank. A lot with a penalty of 50 and a rebate of
    // 0 prints the penalty's heading and amount and nothing for the rebate.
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
    // PNLTAMT and PNLTAMT1 carry the same value under two names, as do REBATEAMT and REBATEAMT1,
    // so a change to one of a pair belongs in the other too.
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
    // The agency is not a member of the report: billAgent reads it from the global agency state at
    // each call and gives 0 outside group mode.
    return {.from = dtFrom, .upto = dtUpto, .branch = nBranch, .mode = bytDepositMode, .agent = billAgent()};
}

bool clsPrRdCommBill::Load()
{
    // The parameters go in before the base Load runs. filter() reads the members at this point, so
    // dates, branch and mode must be set before Load is called.
    for (auto& [name, value] : commBillParams(filter())) SetParam(name, value);
    // Cleared ahead of the load, so a failed one leaves empty totals and not those of an earlier
    // run.
    totals_ = {};
    line_ = {};
    if (!ui::clsSchemeRpt::Load()) return false;
    // The totals are the bill's rows' own, read once before the first copy.
    std::vector<CommBillLine> lines;
    dao::Recordset r = OpenRows();
    for (; !r.eof(); r.moveNext()) lines.push_back(commBillLineOf(r));
    r.close();
    // cTDS goes into the totals here and is read again by TDSONCOMM for each lot, so set it before
    // Load and leave it alone until the bill has printed.
    totals_ = commBillTotals(lines, cTDS);
    return true;
}

// COMMRATE reads line_ even off the rows, so without this reset a new copy would begin with the
// last lot of the copy before.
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
    // Branch and deposit mode keep the filter's defaults here, so of the bill's choices only the
    // dates and the agency reach this section.
    CommBillFilter f{.from = dtFrom, .upto = dtUpto, .agent = billAgent()};
    for (auto& [name, value] : commBillParams(f)) SetParam(name, value);
    return ui::clsSchemeRpt::Load();
}

}  // namespace kd::schemes::rd
