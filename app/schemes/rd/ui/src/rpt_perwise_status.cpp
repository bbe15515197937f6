/*
 * Builds a printed list of the transactions of chosen accounts, grouped by holder, family, place
 * or branch, with running balances per account, group and report. A description made of the SQL,
 * the grouping keys and the print tokens goes to the base report at construction; filters and sort
 * order are added per run from the report's public settings. As rows pass, the group and detail
 * hooks open a ledger for the account, post each row to it, and roll the closing balance up into
 * the group and then the report. Tokens read that shared state at the moment they print, so their
 * values depend on how far the hooks have got.
 */
#include <rd/rpt_perwise_status.h>

#include <kd/data/row_reads.h>
#include "rpt_holder_common.h"
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>
#include <kd/data/db_helpers.h>
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <shell/lookups.h>

#include <dao/format.h>
#include <dao/query_where.h>

namespace kd::schemes::rd {

namespace {

// One row per transaction of the chosen accounts. Holders without a family,
// city or locality stay in: their group heading is blank.
constexpr const char* kPerWiseSql =
    "SELECT RD_Tran.Tran_Idno AS Tran_Idno, RD_Main.RD_IdNo AS RD_IdNo, RD_Main.Agnt_Sno AS Agnt_Sno, "
    "RD_Main.Acnt_No AS Acnt_No, RD_Main.iAcnt_No AS iAcnt_No, RD_Main.Card_No AS Card_No, "
    "RD_Main.Pass_Date AS Pass_Date, RD_Main.Acnt_Type AS Acnt_Type, RD_Main.Deno_Amt AS Deno_Amt, "
    "RD_Main.Brnc_Sno AS Brnc_Sno, RD_Main.Status AS Status, "
    "INDIVIDUAL.Indv_Sno AS Indv_Sno, INDIVIDUAL.Indv_Name AS Indv_Name, INDIVIDUAL.Indv_NmPst AS Indv_NmPst, "
    "INDIVIDUAL.Fmly_Sno AS Fmly_Sno, INDIVIDUAL.Indv_City AS Indv_City, INDIVIDUAL.City_Locat AS City_Locat, "
    "INDIVIDUAL.Indv_Add1 AS Indv_Add1, INDIVIDUAL.Indv_Add2 AS Indv_Add2, INDIVIDUAL.Indv_Add3 AS Indv_Add3, "
    "INDIVIDUAL.Indv_Add4 AS Indv_Add4, "
    "RD_Tran.Tran_Date AS Tran_Date, RD_Tran.Tran_Amt AS Tran_Amt, RD_Tran.Tran_Type AS Tran_Type, "
    "RD_Tran.Pnlt_Amt AS Pnlt_Amt, RD_Tran.Rebate_Amt AS Rebate_Amt, RD_Tran.IrRegular_Amt AS IrRegular_Amt, "
    "RD_Tran.IsDisHonoured AS IsDisHonoured, RD_Tran.Chk_No AS Chk_No, RD_Tran.Chk_Date AS Chk_Date, "
    "RD_Tran.DisHonouredDate AS DisHonouredDate "
    "FROM (RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno) "
    "INNER JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo";

using PwRpt = clsPrRDPerWiseSts;

// Rows by the group keys first, then account and date.
std::string pwOrder(std::uint8_t grpOrder)
{
    // This tail keeps each account's rows together and in date order, which the running balance
    // relies on. RD_IdNo separates accounts that share an iAcnt_No, and Tran_Idno fixes the order
    // of rows with the same date, so the row balances come out the same on each run.
    const std::string account = "iAcnt_No, RD_IdNo, Tran_Date, Tran_Idno";
    switch (grpOrder) {
    // Indv_Sno after the name keeps two holders with the same name from having their accounts
    // interleaved.
    case 1: return "Indv_NmPst, Indv_Sno, " + account;
    case 2: return "Fmly_Sno, " + account;
    case 3: return "Indv_City, City_Locat, " + account;
    case 4: return "Brnc_Sno, " + account;
    default: return account;
    }
}

// A text item of a dishonoured row only.
quillon::RptDescValue pwDishonoured(const char* label, const char* column)
{
    // The lambda captures the two pointers, not copies of the text, so label and column must
    // outlive the report description. String literals, as passed below, do.
    return [label, column](quillon::clsRptDescribed& r) -> dao::Variant {
        // An honoured row gives empty text, label included, so no bare "Cheque No : " is printed
        // beside it.
        if (!r.Value("IsDisHonoured").toBool()) return std::string();
        const dao::Variant v = r.Value(column);
        const std::string text = v.type() == dao::VarType::Date ? v.toDate().toDmy() : dao::format(v, "");
        return std::string(label) + text;
    };
}

// The group's and the account's headings and balances, and a dishonoured cheque's details.
std::vector<quillon::RptDescToken> pwBalanceTokens()
{
    using namespace quillon;
    // These callbacks take the report as an argument when they run, so the list can be built
    // before the report object exists.
    std::vector<RptDescToken> t = {
        rptCallback("CHK_NO", pwDishonoured("Cheque No : ", "Chk_No")),
        rptCallback("CHK_DATE", pwDishonoured("Cheque Date : ", "Chk_Date")),
        rptCallback("DISHONOUREDON", pwDishonoured("DisHonouredOn : ", "DisHonouredDate")),
        rptlists::nameUnlessSubscriberWise<clsPrRDPerWiseSts>("SUBSCRIBERNAME"),
        ui::rpttok::of<PwRpt>("GRPNAME", &PwRpt::groupHeading),
        ui::rpttok::amountOf<PwRpt>("GRPREGBAL", &PwRpt::groupTotal),
        ui::rpttok::amountOf<PwRpt>("ACNTREGBAL", &PwRpt::accountBalance),
        ui::rpttok::amountOf<PwRpt>("REGBAL", &PwRpt::reportTotal),
        // The balance after this row (the ledger moves on after the line prints).
        ui::rpttok::amountOf<PwRpt>("ROWBAL", [](PwRpt& s) { return s.accountBalance() + RDLedgerMove(s.ledgerRow()); }),
    };
    rptlists::addWithdrawalOwed<clsPrRDPerWiseSts>(t);
    return t;
}

// The account and the period of the list.
std::vector<quillon::RptDescToken> pwAccountTokens()
{
    using namespace quillon;
    return {
        quillon::rptTextColumn("CARDNO", "Card_No"),
        quillon::rptTextColumn("ACCOUNTNO", "Acnt_No"),
        quillon::rptTextColumn("ISSUEDATE", "Pass_Date"),
        ui::rpttok::accountType("ACCOUNTTYPE"),
        ui::rpttok::amount("DENOMINATION", "Deno_Amt"),
        ui::rpttok::of<PwRpt>("ACCOUNTOFFICENAME",
                          [](PwRpt& s) { return s.branchName(static_cast<std::int32_t>(posting::longOf(s.Value("Brnc_Sno")))); }),
        ui::rpttok::of<PwRpt>("DATEFROM", &PwRpt::dateFrom),
        ui::rpttok::of<PwRpt>("DATEUPTO", &PwRpt::dateUpto),
    };
}

// A transaction of the account.
std::vector<quillon::RptDescToken> pwTranTokens()
{
    using namespace quillon;
    return {
        quillon::rptTextColumn("TRNDATE", "Tran_Date"),
        ui::rpttok::amount("AMOUNT", "Tran_Amt"),
        ui::rpttok::amount("PENALTY", "Pnlt_Amt"),
        ui::rpttok::amount("REBATE", "Rebate_Amt"),
        ui::rpttok::amount("IRREG", "IrRegular_Amt"),
        rptCallback("TOTAL",
                    [](clsRptDescribed& r) {
                        // An amount of 500 with penalty 10, rebate 5 and irregular amount 20 gives
                        // 500 + 10 - 5 + 20 = 525. The balances do not use this sum: ledgerRow
                        // hands the ledger Tran_Amt alone.
                        const dao::Currency total = data::curOf(r.Value("Tran_Amt")) + data::curOf(r.Value("Pnlt_Amt")) -
                                                    data::curOf(r.Value("Rebate_Amt")) + data::curOf(r.Value("IrRegular_Amt"));
                        return dao::Variant(ui::rptAmountText(total));
                    }),
        ui::rpttok::of<PwRpt>("CD", [](PwRpt& s) { return RDLedgerMark(s.ledgerRow()); }),
        rptlists::tranTypeName("DETAIL"),
    };
}

quillon::RptDescription pwDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = clsPrRDPerWiseSts::kReportId;
    d.captions = {"RD MonthWise Status", "", ""};
    d.rows.sql = kPerWiseSql;
    d.rows.columns = {{.name = "Tran_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Tran_Date", .kind = dao::ColumnKind::Date}};
    // Groups run from outer to inner. The outer key is worked out per row from iGrpOrder, and
    // pwOrder must sort to match it, or one group would break into several with separate totals.
    // The downcast holds because only the PwRpt constructor uses this description.
    d.groups = {{.id = clsPrRDPerWiseSts::kOuterGroup, .key = [](clsRptDescribed& r) { return ui::holderPlaceKey(r, static_cast<PwRpt&>(r).iGrpOrder); }},
                {.id = clsPrRDPerWiseSts::kAccountGroup, .column = "RD_IdNo"}};
    // Each part() returns a temporary vector that lives until its inner loop ends, so the tokens
    // can be moved out of it instead of copied.
    for (auto part : {pwBalanceTokens, pwAccountTokens, pwTranTokens})
        for (RptDescToken& t : part()) d.tokens.push_back(std::move(t));
    return d;
}

// The one value `select` gives over the accounts: it ends in their IN list, each bound.
dao::Variant pwOverAccounts(dao::Database db, const std::string& select, const std::vector<std::int32_t>& accounts)
{
    // inMarks fills params while it writes the marks, so the SQL has to be built before firstValue
    // is called. Both callers return early on an empty account list, so the IN list has at least
    // one entry.
    std::vector<dao::Variant> params;
    const std::string sql = select + " IN (" + dao::inMarks(accounts, params) + ")";
    return data::firstValue(db, sql, params);
}

// The first or last (`aggregate`) honoured transaction date of the accounts:
// the heading's period when the list was given no bound.
dao::Variant pwTranDate(dao::Database db, const char* aggregate, const std::vector<std::int32_t>& accounts)
{
    // A missing dishonoured flag counts as honoured. The aggregate name goes into the SQL as text,
    // since it cannot be bound; the callers pass the fixed words Min and Max. With no matching row
    // the result is Null.
    return pwOverAccounts(db,
                          std::string("SELECT ") + aggregate +
                              "(Tran_Date) FROM RD_Tran WHERE (IsDisHonoured IS NULL OR IsDisHonoured = 0) AND RD_Idno",
                          accounts);
}

}  // namespace

clsPrRDPerWiseSts::clsPrRDPerWiseSts(dao::Database db) : ui::clsSchemeRpt(pwDescription(), std::move(db))
{
    setHolderFields(true);
}

clsPrRDPerWiseSts::~clsPrRDPerWiseSts()
{
    if (branches_ && branches_.isOpen()) branches_.close();
}

// Reads the current row. Posting, the ROWBAL token and the CD mark share it, so a row's printed
// balance and mark rest on the same three values that the ledger is given.
RDLedgerRow clsPrRDPerWiseSts::ledgerRow() const
{
    return {static_cast<std::uint8_t>(posting::longOf(Value("Tran_Type"))), data::curOf(Value("Tran_Amt")),
            posting::boolOf(Value("IsDisHonoured"))};
}

void clsPrRDPerWiseSts::addConditions(ui::RptFilter& f)
{
    // Nothing ticked: nothing to print (and "No Entry Found").
    if (accounts.empty()) f.always("1 = 0");
    f.oneOf("RD_IdNo", accounts)
        .serial("Indv_Sno", nIndv)
        .serial("Fmly_Sno", nFmly)
        .serial("Indv_City", nCity)
        .serial("City_Locat", nLoclty)
        .serial("Brnc_Sno", nBranch)
        .text("Acnt_No", sRdAcnt)
        .dateFrom("Tran_Date", dFromDate)
        .dateUpto("Tran_Date", dUptoDate);
    if (bContinued) f.always("Status = 1");
    if (bIrReg) f.always("IrRegular_Amt > 0");
}

// The sort order is set here and not in the constructor because iGrpOrder is a setting that can
// change between runs. The branch table left from an earlier run is closed before it is opened
// again.
void clsPrRDPerWiseSts::startRun()
{
    SetOrderBy(pwOrder(iGrpOrder));
    if (branches_ && branches_.isOpen()) branches_.close();
    branches_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
}

// Every copy counts afresh, so every copy prints the same balances.
void clsPrRDPerWiseSts::startCopy()
{
    // Clearing heading_ matters as well: when iGrpOrder is outside 1 to 4, headingOfRow returns
    // heading_ unchanged, so it stays empty for the whole copy.
    ledger_.reset();
    groupTotal_ = reportTotal_ = dao::Currency();
    heading_.clear();
}

// Reads the current row, so it has to be called while a row of the new group is current, as
// BeforeGroup does.
std::string clsPrRDPerWiseSts::headingOfRow()
{
    switch (iGrpOrder) {
    case 1: return Value("Indv_NmPst").isNull() ? std::string() : Value("Indv_NmPst").toString();
    case 2: return "Family : " + modNSC_Previous::GetFmlyName(static_cast<long>(posting::longOf(Value("Fmly_Sno"))));
    case 3:
        return "City : " +
               data::modComnNscL::GetHelpDesc(11, static_cast<std::int16_t>(posting::longOf(Value("Indv_City"))), false) +
               "     Locality : " +
               data::modComnNscL::GetHelpDesc(12, static_cast<std::int16_t>(posting::longOf(Value("City_Locat"))), false);
    case 4:
        return "Branch : " + branchName(static_cast<std::int32_t>(posting::longOf(Value("Brnc_Sno"))));
    default: return heading_;
    }
}

void clsPrRDPerWiseSts::BeforeGroup(std::int16_t nGrpID)
{
    ui::clsSchemeRpt::BeforeGroup(nGrpID);
    // The heading is worked out once, when the group opens, and kept, so the family, city or
    // branch lookup is not repeated for each line. The group total restarts here, after AfterGroup
    // has added the previous one to the report total.
    if (nGrpID == kOuterGroup) {
        groupTotal_ = dao::Currency();
        heading_ = headingOfRow();
    } else if (nGrpID == kAccountGroup) {
        // A From date brings the account's earlier balance forward.
        ledger_.reset(RDLedgerOpening(Database(), static_cast<std::int32_t>(posting::longOf(Value("RD_IdNo"))), dFromDate));
    }
}

// The account has to close before its outer group, or its balance would miss the group total.
// Accounts closing at 1,500 and 700 make a group total of 2,200; a second group of 300 then brings
// the report total to 2,500.
void clsPrRDPerWiseSts::AfterGroup(std::int16_t nGrpID)
{
    ui::clsSchemeRpt::AfterGroup(nGrpID);
    if (nGrpID == kAccountGroup) groupTotal_ += ledger_.balance();
    else if (nGrpID == kOuterGroup) reportTotal_ += groupTotal_;
}

void clsPrRDPerWiseSts::OnDetail()
{
    const quillon::RptSourcePtr s = tblSource();
    // With no source or no current row there is nothing to post, and the ledger keeps its balance.
    if (!s || s->Eof()) return;
    ledger_.post(ledgerRow());
}

// Read only: a branch missing from the master prints blank, nothing is added.
std::string clsPrRDPerWiseSts::branchName(std::int32_t brncSno)
{
    // Opens the table on demand, so the lookup also works when startRun has not opened it.
    if (!branches_ || !branches_.isOpen())
        branches_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    return data::modNSC_Get::GetBrncName(branches_, static_cast<std::int16_t>(brncSno));
}

// A given From date is returned as it stands, without a query. Otherwise nothing is cached, so
// each call asks the database again.
dao::Variant clsPrRDPerWiseSts::dateFrom()
{
    if (!dFromDate.isZero()) return dFromDate;
    if (accounts.empty()) return dao::Null;
    // The first honoured transaction of the accounts chosen, when no From date was given.
    return pwTranDate(Database(), "Min", accounts);
}

dao::Variant clsPrRDPerWiseSts::dateUpto()
{
    if (!dUptoDate.isZero()) return dUptoDate;
    if (accounts.empty()) return dao::Null;
    // The later of the last honoured transaction and the last date worked to.
    const dao::Variant t = pwTranDate(Database(), "Max", accounts);
    // This date comes from the account records, not the transactions, so it can be later than the
    // last one listed.
    const dao::Variant l = pwOverAccounts(Database(), "SELECT Max(DLT_Calc) FROM RD_Main WHERE RD_IdNo", accounts);
    // The Null tests must come before the comparison, which needs two real dates. If both are
    // Null, the first test returns Null. With a last transaction on 10 March and a DLT_Calc of 31
    // March, the result is 31 March.
    if (t.isNull()) return l;
    if (l.isNull()) return t;
    return t.toDate() > l.toDate() ? t : l;
}

}  // namespace kd::schemes::rd
