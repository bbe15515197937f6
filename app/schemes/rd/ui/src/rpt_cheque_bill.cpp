/*
 * Prints the monthly cheque clearance bill in three kinds: deposits grouped under their cheques,
 * cheques alone, or a flat list of accounts. chequeBillFor picks the class from the form's order
 * text and copies the choices in. Load sets the row order and, for the two cheque kinds, reads the
 * rows once ahead of printing to build plan_, which holds each cheque's net and tells which row
 * opens it. During printing accumulateRow keeps the running totals and the current and previous
 * cheque keys, and the token callbacks read these together with plan_.
 */
#include <rd/rpt_cheque_bill.h>
#include <ui/rptselect.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>

#include <dao/querydesc.h>

#include <cmath>

namespace kd::schemes::rd {

namespace {

constexpr std::uint8_t kChqBillScheme = 5;
using ChqBill = clsPrRDChqBillBase;

// Penalty, rebate and net show only on a deposit that has a penalty or rebate.
bool chqBillHasExtra(const quillon::clsRptDescribed& d)
{
    const dao::Variant p = d.Value("Pnlt_Amt");
    const dao::Variant b = d.Value("Rebate_Amt");
    return (!p.isNull() && p.toDouble() != 0) || (!b.isNull() && b.toDouble() != 0);
}

}  // namespace

// The base is constructed before kind_ is set, so the description gets the kind as an argument and
// must not read the member.
clsPrRDChqBillBase::clsPrRDChqBillBase(Kind kind) : ui::clsSchemeRpt(chqBillDescribe(kind), gdbPos), kind_(kind)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrRDChqBillBase::chqBillDescribe(Kind kind)
{
    quillon::RptDescription d;
    d.reportId = kind == Kind::Detailed ? kRptChqBill : kind == Kind::ChequesOnly ? kRptChqBillCheques
                                                                                   : kRptChqBillAccounts;
    d.captions = {"Monthly Cheque Clearance Bill", "", ""};
    d.rows = chequeBillQuery();
    if (kind != Kind::Accounts) {
        // One group per cheque, so the cheque's footer closes it.
        d.groups = {{.id = 1, .key = [](quillon::clsRptDescribed& r) -> dao::Variant {
                         return chequeBillKey(r.Value("Chk_No"));
                     }}};
    }

    auto& t = d.tokens;
    chqBillHeaderTokens(t);
    chqBillChequeTokens(t, kind);
    if (kind != Kind::ChequesOnly) chqBillDepositTokens(t);
    return d;
}

// Header items of every bill.
void clsPrRDChqBillBase::chqBillHeaderTokens(std::vector<quillon::RptDescToken>& t)
{
    using quillon::rptCallback;
    t.push_back(rptCallback("AGNTCODE", [](quillon::clsRptDescribed&) -> dao::Variant {
        return data::rules::GetAuthorityNumber(kChqBillScheme);
    }));
    t.push_back(ui::rpttok::of<ChqBill>("BRANCHNAME", [](ChqBill& b) {
        return data::GetName::GetBranchName(static_cast<std::int16_t>(b.nBranch));
    }));
    t.push_back(ui::rpttok::of<ChqBill>("MNTHNAME", [](ChqBill& b) {
        const std::string year = b.nYear > 0 ? std::to_string(b.nYear) : std::string();
        if (b.bytMonth < 1 || b.bytMonth > 12) return year;
        return data::fullMonthName(b.bytMonth) + " - " + year;
    }));
}

// The cheque's own columns: on every line of the plain list, else on the row that opens the cheque.
void clsPrRDChqBillBase::chqBillChequeTokens(std::vector<quillon::RptDescToken>& t, Kind kind)
{
    using quillon::rptCallback;
    if (kind == Kind::Accounts) {
        // A plain list: every value on every line, numbered by the rows walked.
        t.push_back(ui::rpttok::of<ChqBill>("SNO", &ChqBill::recNo));
        t.push_back(quillon::rptColumn("TRANDATE", "Tran_Date"));
        t.push_back(ui::rpttok::text("CHQNO", "Chk_No"));
        t.push_back(quillon::rptColumn("CHQDATE", "Chk_Date"));
        t.push_back(ui::rpttok::text("BANKNAME", "Chk_Bank"));
        // In this kind TOTALCHQAMT is the row's own Tran_Amt, while in the detailed bill the same
        // token is the cheque's footer total.
        t.push_back(ui::rpttok::amount("TOTALCHQAMT", "Tran_Amt"));
    } else {
        // The cheque's own details print on the row that opens it.
        t.push_back(ui::rpttok::of<ChqBill>("SNO", [](ChqBill& b) {
            return b.line().opens ? dao::Variant(static_cast<std::int32_t>(b.line().serial)) : dao::Variant(std::string());
        }));
        // `blank`: a Null prints as nothing.
        auto detail = [](const char* token, const char* column, bool blank) {
            return ui::rpttok::of<ChqBill>(token, [column, blank](ChqBill& b) {
                const dao::Variant v = b.Value(column);
                return b.chequeDetail(blank ? rptlists::blankIfNull(v) : v);
            });
        };
        t.push_back(detail("TRANDATE", "Tran_Date", false));
        t.push_back(detail("CHQNO", "Chk_No", true));
        t.push_back(detail("CHQDATE", "Chk_Date", false));
        t.push_back(detail("BANKNAME", "Chk_Bank", true));
        t.push_back(ui::rpttok::of<ChqBill>(
            "CHQ_AMT", [](ChqBill& b) { return b.line().opens ? b.chequeAmount() : std::string(); }));
        // The detailed bill adds up Tran_Amt row by row, with no penalty or rebate applied; the
        // cheque-only bill adds up the planned net of each cheque. Either figure is complete only
        // once the last row has been accumulated.
        t.push_back(ui::rpttok::of<ChqBill>("TOTALAMT", [](ChqBill& b) {
            return "Total Amt : " + ui::rptAmountText(b.kind() == Kind::ChequesOnly ? b.chequeTotal_ : b.depositTotal_);
        }));
    }
    if (kind == Kind::Detailed) {
        // When a footer prints, the rows may already stand on the next cheque, so the cheque is
        // found by closingKey and not by line(). A cheque with one deposit gets no footer total,
        // as CHQ_AMT has already printed its net.
        t.push_back(ui::rpttok::of<ChqBill>("TOTALCHQAMT", [](ChqBill& b) {
            auto it = b.plan_.cheques.find(b.closingKey());
            if (it == b.plan_.cheques.end() || it->second.deposits < 2) return std::string();
            return "Total Cheque Amt : " + ui::rptAmountText(it->second.net);
        }));
    }
}

// A deposit's columns, on the bills that list deposits.
void clsPrRDChqBillBase::chqBillDepositTokens(std::vector<quillon::RptDescToken>& t)
{
    using quillon::rptCallback;
    t.push_back(quillon::rptColumn("DEPONAME", "Indv_Name"));
    t.push_back(quillon::rptColumn("CARDNO", "Card_No"));
    t.push_back(quillon::rptColumn("ACNTNO", "Acnt_No"));
    t.push_back(ui::rpttok::amount("AMOUNT", "Tran_Amt"));
    t.push_back(ui::rpttok::amount("DENO_AMT", "Deno_Amt"));
    t.push_back(rptCallback("DENO_CNT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant deno = r.Value("Deno_Amt");
        const dao::Variant amt = r.Value("Tran_Amt");
        // The zero test must come before the division. 1500 over 500 prints 3 as a whole number,
        // 1250 over 500 prints 2.5, and 1000 over 300 is rounded to 3.33.
        if (deno.isNull() || amt.isNull() || deno.toDouble() == 0) return std::string();
        const double n = amt.toDouble() / deno.toDouble();
        if (n == std::floor(n)) return static_cast<std::int32_t>(n);
        // A part instalment prints to two places: the column holds no more.
        return std::round(n * 100.0) / 100.0;
    }));
    t.push_back(rptlists::amountOrBlank("PENALTY_AMT", "Pnlt_Amt"));
    t.push_back(rptlists::amountOrBlank("REBATE_AMT", "Rebate_Amt"));
    t.push_back(rptCallback("NET_AMT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (!chqBillHasExtra(r)) return std::string();
        const dao::Variant amt = r.Value("Tran_Amt");
        const dao::Variant p = r.Value("Pnlt_Amt");
        const dao::Variant b = r.Value("Rebate_Amt");
        return ui::rptAmountText(chequeBillRowNet(amt.isNull() ? dao::Currency{} : amt.toCurrency(),
                                              p.isNull() ? 0.0 : p.toDouble(), b.isNull() ? 0.0 : b.toDouble()));
    }));
}

void clsPrRDChqBillBase::addConditions(ui::RptFilter& f)
{
    // The agency is the frame's condition in group mode.
    ChequeBillFilter bill;
    bill.branch = nBranch;
    bill.month = bytMonth;
    bill.year = nYear;
    f.always(chequeBillWhere(bill), chequeBillParams(bill));
}

// The order is set before both the base Load and the planning read, since the plan marks the row
// that opens each cheque and the printed rows have to come in that same order.
bool clsPrRDChqBillBase::Load()
{
    // The rows' order: cheque by cheque, by deposit date, or by account or holder.
    switch (kind_) {
    case Kind::Detailed: SetOrderBy(kChequeBillByCheque); break;
    case Kind::ChequesOnly: SetOrderBy(kChequeBillByDate); break;
    case Kind::Accounts:
        SetOrderBy(bAcCardNo       ? "Acnt_No, Card_No, Tran_Idno"
                   : bAcHolderName ? "Indv_Name, Tran_Idno"
                                   : "Tran_Idno");
        break;
    }
    // Emptied before the base Load, so a failed load leaves no cheques from an earlier run behind.
    plan_ = {};
    if (!ui::clsSchemeRpt::Load()) return false;
    if (kind_ != Kind::Accounts) {
        // The whole bill is read once so each cheque's net is known on its first row.
        dao::Recordset r = OpenRows();
        plan_ = planChequeBill(chequeBillRowsOf(r));
        r.close();
    }
    return true;
}

// Drops what accumulateRow has built up, so a further copy does not add to the totals of the one
// before. plan_ stays, as it belongs to the loaded rows and not to a copy.
void clsPrRDChqBillBase::startCopy()
{
    depositTotal_ = {};
    chequeTotal_ = {};
    counted_.clear();
    previousKey_.clear();
    currentKey_.clear();
}

// Adds the current row to the totals and moves the cheque keys on by one row. For rows on cheques
// A, A, B with nets 1000 and 500, chequeTotal_ goes 1000, 1000, 1500, and after the third row
// previousKey_ is A and currentKey_ is B.
void clsPrRDChqBillBase::accumulateRow()
{
    const dao::Variant amt = Value("Tran_Amt");
    if (!amt.isNull()) depositTotal_ += amt.toCurrency();
    const ChequeBillLine& l = line();
    previousKey_ = currentKey_;
    currentKey_ = l.key;
    // counted_ lets a cheque's net in once, at its first row, however many deposits share it. A
    // row with an empty key adds nothing to chequeTotal_, though its amount is already in
    // depositTotal_.
    if (!l.key.empty() && !counted_[l.key]) {
        counted_[l.key] = true;
        chequeTotal_ += plan_.netOf(l.key);
    }
}

// Looks up the plan's entry for the current row. Past the rows Tran_Idno is Null, and a row may
// have no entry in the plan; both cases give none_, so callers need no check of their own. The
// reference points into plan_ or at none_, so do not hold it across a Load, which replaces the
// plan.
const ChequeBillLine& clsPrRDChqBillBase::line() const
{
    const dao::Variant id = Value("Tran_Idno");
    if (id.isNull()) return none_;
    auto it = plan_.lines.find(id.toLong());
    return it == plan_.lines.end() ? none_ : it->second;
}

// Names the cheque whose footer is printing. With rows on A, A, B, the footer of A prints while
// the rows stand on B, so previousKey_ gives A; after the last row Tran_Idno is Null and
// currentKey_ still holds B.
std::string clsPrRDChqBillBase::closingKey() const
{
    // A group's footer prints once the rows have moved past its last row.
    return Value("Tran_Idno").isNull() ? currentKey_ : previousKey_;
}

dao::Variant clsPrRDChqBillBase::chequeDetail(const dao::Variant& v) const
{
    return line().opens ? v : dao::Variant(std::string());
}

std::string clsPrRDChqBillBase::chequeAmount() const
{
    const dao::Currency net = plan_.netOf(line().key);
    std::string text = ui::rptAmountText(net);
    if (kind_ == Kind::Detailed) {
        // A cheque whose recorded amount is not what its deposits net is marked.
        const dao::Variant recorded = Value("TotalChequeAmount");
        // The net is what prints: a recorded 1000 against a net of 1050 gives the text of 1050
        // with "* " before it. A Null recorded amount leaves nothing to compare, so the net stays
        // unmarked.
        if (!recorded.isNull() && recorded.toCurrency() != net) text = "* " + text;
    }
    return text;
}

// Two of the four orders share the account class, and the flags set below tell them apart when
// Load chooses the sort. Text that matches none of the first three orders gives the cheque-only
// class.
std::shared_ptr<clsPrRDChqBillBase> chequeBillFor(const ui::RptParamValues& values)
{
    const std::string order = values.text("Order");
    std::shared_ptr<clsPrRDChqBillBase> bill;
    if (order == kChqBillByChequeDetails)
        bill = std::make_shared<ClsPrRDChqClearBill>();
    else if (order == kChqBillByAcCardNo || order == kChqBillByHolder)
        bill = std::make_shared<clsPrRDChqClearBill_AcCardNo>();
    else
        bill = std::make_shared<ClsPrRDChqClearBill_Only>();
    bill->nBranch = values.code("QDBBranch");
    bill->bytMonth = data::rules::GetMonthNo(values.text("cmbMonths"));
    const std::optional<double> year = values.number("MhIntInputYear");
    bill->nYear = year ? static_cast<std::int32_t>(*year) : 0;
    bill->bChqNo = order == kChqBillByChequeDetails;
    bill->bAcCardNo = order == kChqBillByAcCardNo;
    bill->bAcHolderName = order == kChqBillByHolder;
    return bill;
}

ui::RptFormDesc chequeBillFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrRDChqClearBill", "Monthly Cheque Clearance Bill", kRptChqBill);
    d.branch("QDBBranch", "Branch");
    d.last().useBranchMaster = true;
    const std::vector<std::string>& months = data::periodMonthNames();
    const dao::Date today = dao::Date::today();
    d.choice("cmbMonths", "Month", months, true);
    // The list counts from 0 and the date's month from 1, so in March (3) entry 2 is preselected.
    d.last().start = months[static_cast<std::size_t>(today.month() - 1)];
    d.text("MhIntInputYear", "Year", std::to_string(today.year()));
    d.choice("Order", "Report Order",
             {kChqBillByChequeDetails, kChqBillByAcCardNo, kChqBillByHolder, kChqBillByChequeOnly});
    d.last().start = std::string(kChqBillByChequeDetails);
    // The form itself carries the detailed bill's id, so the id for the chosen order is worked out
    // here. Keep it in step with the class chequeBillFor picks for the same text.
    d.reportIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        const std::string order = v.text("Order");
        if (order == kChqBillByAcCardNo || order == kChqBillByHolder) return kRptChqBillAccounts;
        if (order == kChqBillByChequeOnly) return kRptChqBillCheques;
        return kRptChqBill;
    };
    // In the order the bill needs them; the first failure is the one said.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.code("QDBBranch") <= 0) return "Please Select The Branch.";
        if (v.text("cmbMonths").empty()) return "Please Select The Month.";
        const std::optional<double> year = v.number("MhIntInputYear");
        // An empty year is caught before *year is read. 1949 is refused and 1950 passes; there is
        // no upper limit.
        if (!year || *year < 1950) return "Please Select Valid Year.";
        return {};
    };
    return ui::forgetValues(d);
}

void startChequeBill(ui::RptRequest& request) { request.print(chequeBillFor(request.values)); }

}  // namespace kd::schemes::rd
