#include <commission/rpt_ppf_comm_bill.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <shell/agency_state.h>

#include <dao/format.h>
#include <quillon/rpt_print.h>

#include <string>

namespace kd::commission {

namespace {

constexpr const char* kBillFigureFormat = "0.00";
constexpr std::int16_t kBillBranchGroup = 1;
constexpr std::uint8_t kBillScheme = data::rules::SchemeCode::PPF;

clsPrPPFCommBill& ppfBillOf(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFCommBill&>(r); }

dao::Currency billMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

// The bill's commission: the group's deposits each priced by its date, then rounded once.
dao::Currency ppfBillCommission(quillon::clsRptDescribed& r) { return PPFBillRupees(billMoney(r.Token("BILLCOMMEXACT"))); }

std::string ppfBillFigure(dao::Currency c) { return dao::format(dao::Variant(c), kBillFigureFormat); }

// An amount of the row when there is one, else `none`.
quillon::RptDescToken ppfBillAmountOr(const char* token, const char* column, const char* none)
{
    return quillon::rptCallback(token, [column, none](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Currency c = billMoney(r.Value(column));
        return c > dao::Currency() ? ppfBillFigure(c) : std::string(none);
    });
}

}  // namespace

clsPrPPFCommBill::clsPrPPFCommBill() : clsSchemeRpt(describe(), gdbPos) {}

std::string clsPrPPFCommBill::periodText() const
{
    if (GetQtrFrom.month() == GetQtrUpto.month()) return GetQtrUpto.toDmy();
    return GetQtrFrom.toDmy() + " - " + GetQtrUpto.toDmy();
}

std::string clsPrPPFCommBill::oldOrNew() const
{
    const bool passed = data::longOf(Value("Acnt_Status")) != 0;
    const dao::Variant day = Value(passed ? "Pass_Date" : "Open_Date");
    if (day.isNull() || day.isEmpty()) return "New";
    return day.toDate().dateOnly() < GetQtrFrom.dateOnly() ? "Old" : "New";
}

void clsPrPPFCommBill::addConditions(ui::RptFilter& f)
{
    namespace tt = data::rules::PPFTranType;
    f.dateFrom("Tran_Date", GetQtrFrom).dateUpto("Tran_Date", GetQtrUpto);
    f.oneOf("Tran_Type", {tt::Deposit, tt::LoanRepay, tt::LoanIntPay});
    f.always("(IsDisHonoured = 0 OR IsDisHonoured IS NULL)");
    // Nothing ticked prints nothing (the form says so before it comes here).
    f.onlyOf("Tran_Idno", tranIds);
    if (branch != 0 && branch != -1) f.serial("Brnc_Sno", branch);
    SetOrderBy(PPFBillOrderBy(order));
}

void clsPrPPFCommBill::BeforeGroup(std::int16_t nGrpID)
{
    // Every bill after the first starts a page of its own.
    if (nGrpID == kBillBranchGroup && bills_++ > 0)
        if (auto report = oReport()) report->PageBreak();
    clsSchemeRpt::BeforeGroup(nGrpID);
}

quillon::RptDescription clsPrPPFCommBill::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptPPFCommBill;
    d.captions = {"PPF Commission Bill", "", ""};
    d.rows.sql = kPPFBillColumns;
    d.rows.columns = {{.name = "Tran_Date", .kind = dao::ColumnKind::Date},
                      {.name = "DepoAmt", .kind = dao::ColumnKind::Money},
                      {.name = "LoanRepayAmt", .kind = dao::ColumnKind::Money},
                      {.name = "LoanIntAmt", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = PPFBillOrderBy(PPFBillOrder::DateAcnt);
    d.groups = {{.id = kBillBranchGroup, .column = "Brnc_Sno", .anyOther = true}};
    d.trimTokens = true;
    auto tds = [](clsRptDescribed& r) { return PPFBillTds(ppfBillCommission(r), ppfBillOf(r).cTDSRate); };
    auto balance = [](clsRptDescribed& r) { return PPFBillBalance(ppfBillCommission(r), ppfBillOf(r).cTDSRate); };
    d.tokens = {
        rptCallback("QTR", [](clsRptDescribed& r) -> dao::Variant { return ppfBillOf(r).periodText(); }),
        rptCallback("AGENTNAME1", [](clsRptDescribed& r) -> dao::Variant { return r.Token("AGENTNAME"); }),
        rptCallback("AGNT_NAME", [](clsRptDescribed&) -> dao::Variant { return gsAgntName; }),
        rptCallback("AGNT_CODE", [](clsRptDescribed&) -> dao::Variant { return gsAgntCode; }),
        rptCallback("TDS_RATE", [](clsRptDescribed& r) -> dao::Variant { return ppfBillFigure(ppfBillOf(r).cTDSRate); }),
        rptCallback("TDS_AMT", [tds](clsRptDescribed& r) -> dao::Variant { return ppfBillFigure(tds(r)); }),
        rptCallback("BALANCE", [balance](clsRptDescribed& r) -> dao::Variant { return ppfBillFigure(balance(r)); }),
        rptCallback("STRBLNC",
                    [balance](clsRptDescribed& r) -> dao::Variant {
                        std::string main = " Rs. ", fraction, ending = " Only";
                        return data::modLibMisc::AmountInWords(balance(r), true, main, fraction, ending);
                    }),
        rptCallback("AUTH_NO", [](clsRptDescribed&) -> dao::Variant { return data::rules::GetAuthorityNumber(kBillScheme); }),
        rptCallback("VALIDUPTO",
                    [](clsRptDescribed&) -> dao::Variant {
                        const dao::Date d = data::rules::GetAgencyRenewal(kBillScheme);
                        return data::ComnConvZenw::IsInvalidDate(dao::Variant(d)) ? dao::Variant(std::string())
                                                                                 : dao::Variant(d);
                    }),
        rptCallback("CITY",
                    [](clsRptDescribed&) -> dao::Variant {
                        const std::string city = data::rules::GetAgentCity(kBillScheme);
                        return city.empty() ? std::string(19, '_') : city;
                    }),
        rptCallback("BRANCHNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(r.Value("Brnc_Sno"))));
                    }),
        rptCallback("BRANCH",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(r.Value("Brnc_Sno"))));
                    }),
        rptCount("NOOFDEPOSITS"),
        rptCount("SNO", kBillBranchGroup),
        rptTextColumn("INDVNAME", "Indv_Name"),
        rptTextColumn("ACNTNO", "Acnt_No"),
        rptCallback("OLD_NEW", [](clsRptDescribed& r) -> dao::Variant { return ppfBillOf(r).oldOrNew(); }),
        rptTextColumn("CHLN_NO", "Chln_No"),
        rptCallback("CHLN_DATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        dao::Variant day = r.Value("Chln_Date");
                        if (data::ComnConvZenw::IsInvalidDate(day)) day = r.Value("Tran_Date");
                        return day.isNull() ? std::string() : dao::format(day, "dd/mm/yy");
                    }),
        ppfBillAmountOr("DEPO_AMT", "DepoAmt", "  -"),
        ppfBillAmountOr("LOANREPAY", "LoanRepayAmt", ""),
        ppfBillAmountOr("LOANINTREPAY", "LoanIntAmt", ""),
        ppfBillAmountOr("PANELTY", "Pnlt_Amt", ""),
        // Each deposit at the rate of its own date; loan rows add nothing.
        rptGroupTotalOf("BILLCOMMEXACT", kBillBranchGroup,
                        [](clsRptDescribed& r) -> dao::Variant {
                            return PPFBillShare({r.Value("Tran_Date").toDate(), billMoney(r.Value("DepoAmt"))});
                        }),
        rptCallback("COMM", [](clsRptDescribed& r) -> dao::Variant { return ppfBillFigure(ppfBillCommission(r)); }),
        rptCallback("STRCOMM",
                    [](clsRptDescribed& r) -> dao::Variant { return data::modLibMisc::AmountInWords(ppfBillCommission(r)); }),
        rptGroupTotal("TOTDEPO", kBillBranchGroup, "DepoAmt", kBillFigureFormat),
        rptColumn("DEPODATE", "Tran_Date", "dd/mm/yyyy"),
        rptRunningTotal("TOTALAMOUNT", "DepoAmt", kBillFigureFormat),
        // The bill closes at its group's footer; the page break comes with the next bill.
        rptConstant("PAGEBREAK", std::string()),
    };
    return d;
}

}  // namespace kd::commission
