/*
 * Ledgers are printed from a work table holding one row per account, joined to RD_Tran for the
 * transactions, with the balance worked out while the rows are walked. startRun fills the table
 * and points the report at it, and startCopy clears the running figures. For each row
 * accumulateRow posts the transaction to the ledger and keeps the state after it, which the
 * BALANCE token reads; OnDetail then takes over the balance and the withdrawal owed. All of this
 * relies on the rows arriving account by account in date order.
 */
#include <rd/rpt_ledger.h>

#include <rd/monthwise_status.h>
#include <rd/rd_posting_util.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::rd {

namespace {

// The cast is unchecked. It holds because this description is handed only to the constructor of
// clsPrRDLedger.
clsPrRDLedger& ldgSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrRDLedger&>(r); }

// The run's accounts in the print's order (Seq): their TempRdLedger
// heading fields, with the agency's name and address.
ui::RptWorkColumns<RDLedgerPrintAccount> ldgColumns()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    using A = RDLedgerPrintAccount;
    // The inner lambda keeps a reference, so the text is read when a row is written. Whatever is
    // passed must be a std::string that outlives the columns; a literal would leave a reference to
    // a dead temporary.
    const auto agency = [](const std::string& field) { return [&field](const A&) { return dao::Variant(field); }; };
    return ui::RptWorkColumns<A>()
        .add(Text("Group_Name", 120), &A::groupName)
        .add(Text("Agnt_Name", 30), agency(gsAgntName))
        .add(Text("Agnt_Add1", 40), agency(gsAgntAdd1))
        .add(Text("Agnt_Add2", 40), agency(gsAgntAdd2))
        .add(Text("Agnt_Add3", 40), agency(gsAgntAdd3))
        .add(Text("Agnt_Add4", 40), agency(gsAgntAdd4))
        .add(Text("Indv_Name", 30), &A::indvName)
        .add(Text("Indv_NmPst", 50), &A::indvNmPst)
        .add(Text("Acnt_No", 12), &A::acntNo)
        .add(Text("Card_No", 12), &A::cardNo)
        // whole rupees
        .add(Fld("Deno_Amt", T::Long),
             [](const A& a) { return dao::Variant(static_cast<std::int32_t>(a.deno.units() / dao::Currency::Scale)); })
        .date("Pass_Date", &A::passDate)
        .add(Fld("Seq", T::Long))
        .add(Text("GrpKey", 60), &A::groupKey)
        .add(Fld("RD_IdNo", T::Long), &A::rdId)
        // The pages walk the accounts by it, each account's transactions
        // through RD_Tran's own index: nothing is sorted but one account's.
        .index(dao::Idx("Seq", "Seq", false, false));
}

// Each account's transactions after it, in date order; before the first run
// the shape alone.
dao::QueryDesc ldgRows(const std::string& table)
{
    if (table.empty()) return ui::workTableRows("", "Seq", "RD_Main", rptlists::moneyColumns({"Tran_Amt", "IrRegular_Amt"}));
    dao::QueryDesc q;
    // The join is an inner one, so an account without transactions gives no row and does not
    // appear in the print.
    q.sql = "SELECT a.*, t.Tran_Idno AS Tran_Idno, t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, "
            "t.IrRegular_Amt AS IrRegular_Amt, t.Tran_Type AS Tran_Type, t.Pnlt_Amt AS Pnlt_Amt, "
            "t.Rebate_Amt AS Rebate_Amt, t.Depo_By AS Depo_By, t.Chk_No AS Chk_No, t.Chk_Date AS Chk_Date, "
            "t.IsDisHonoured AS IsDisHonoured, t.DisHonouredDate AS DisHonouredDate "
            "FROM " + dao::bracketName(table) + " AS a INNER JOIN RD_Tran AS t ON t.RD_Idno = a.RD_IdNo";
    q.columns = rptlists::moneyColumns({"Tran_Amt", "IrRegular_Amt"});
    // Seq comes first to keep an account's rows together, which accumulateRow needs. Tran_Idno
    // settles the order of transactions on the same date, so the balance on each line is the same
    // at every run.
    q.defaultOrder = "Seq, Tran_Date, Tran_Idno";
    return q;
}

quillon::RptDescription ldgDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = clsPrRDLedger::kReportId;
    d.captions = {"RD Ledger", "", ""};
    d.rows = ldgRows("");
    // The outer group is the chosen grouping and the inner one the account, matching the order of
    // the rows.
    d.groups = {{.id = clsPrRDLedger::kGroup, .column = "GrpKey"},
                {.id = clsPrRDLedger::kAccountGroup, .column = "RD_IdNo"}};
    const auto column = quillon::rptTextColumn;
    d.tokens = {
        column("AGNTNAME", "Agnt_Name"),
        column("AGNTADD1", "Agnt_Add1"),
        column("AGNTADD2", "Agnt_Add2"),
        column("AGNTADD3", "Agnt_Add3"),
        column("AGNTADD4", "Agnt_Add4"),
        rptCallback("OPTION", [](clsRptDescribed& r) { return dao::Variant(ldgSelf(r).option() + " Wise"); }),
        column("GROUPNAME", "Group_Name"),
        column("INDVNAME", "Indv_Name"),
        column("ACNTNO", "Acnt_No"),
        column("CARDNO", "Card_No"),
        ui::rpttok::amount("DENO", "Deno_Amt"),
        column("PASSDATE", "Pass_Date"),
        column("TRANDATE", "Tran_Date"),
        rptlists::tranTypeName("DETAIL"),
        rptCallback("MODE",
                    [](clsRptDescribed& r) {
                        const std::int64_t by = posting::longOf(r.Value("Depo_By"));
                        // Code 1 is the code list's placeholder: no mode was given.
                        if (by <= 1) return dao::Variant(std::string());
                        return dao::Variant(ldgSelf(r).modeName(static_cast<std::int16_t>(by)));
                    }),
        ui::rpttok::amount("AMOUNT", "Tran_Amt"),
        rptlists::amountOrBlank("PENALTY", "Pnlt_Amt"),
        rptlists::amountOrBlank("REBATE", "Rebate_Amt"),
        rptlists::amountOrBlank("IRREG", "IrRegular_Amt"),
        rptCallback("BALANCE", [](clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(ldgSelf(r).rowState().balance)); }),
        // A dishonoured cheque's details, on that row alone.
        rptCallback("DISHONOURED",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Each part is added only when the row has it: with a cheque number 4512
                        // and no dates the text is "Dishonoured : Cheque No. 4512".
                        if (!posting::boolOf(r.Value("IsDisHonoured"))) return std::string();
                        std::string s = "Dishonoured";
                        const dao::Date on = posting::dateOf(r.Value("DisHonouredDate"));
                        if (!on.isZero()) s += " on " + on.toDmy();
                        const std::string chq = posting::textOf(r.Value("Chk_No"));
                        if (!chq.empty()) s += " : Cheque No. " + chq;
                        const dao::Date of = posting::dateOf(r.Value("Chk_Date"));
                        if (!of.isZero()) s += " of " + of.toDmy();
                        return s;
                    }),
        rptCallback("ACNTBAL", [](clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(ldgSelf(r).accountBalance())); }),
    };
    rptlists::addWithdrawalOwed<clsPrRDLedger>(d.tokens);
    return d;
}

}  // namespace

clsPrRDLedger::clsPrRDLedger() : ui::clsSchemeRpt(ldgDescription(), gdbPos)
{
    // The rows are the ticked accounts' own: the work table has no agency column.
    setAgencyColumn("");
}

std::string clsPrRDLedger::option() const
{
    // The default also covers a grouping of None, which startRun turns into Subscriber, so the
    // caption agrees with the order printed.
    switch (RDListGroupingOf(iGrpOrder)) {
    case RDListGrouping::Family: return "Family";
    case RDListGrouping::Locality: return "Locality";
    case RDListGrouping::Branch: return "Branch";
    default: return "Subscriber";
    }
}

const std::string& clsPrRDLedger::modeName(std::int16_t by)
{
    // Each code is looked up once per run and then served from modes_. The reference returned
    // points into that store, so it must not be kept past the clear in startRun.
    auto it = modes_.find(by);
    if (it == modes_.end()) it = modes_.emplace(by, data::modComnNscL::GetHelpDesc(19, by, false)).first;
    return it->second;
}

void clsPrRDLedger::startRun()
{
    // Names are dropped here so that a mode renamed between two runs prints under its new name.
    modes_.clear();
    RDListGrouping g = RDListGroupingOf(iGrpOrder);
    if (g == RDListGrouping::None) g = RDListGrouping::Subscriber;
    const std::vector<RDLedgerPrintAccount> accounts = RDLedgerPrintAccounts(rdIds, g, Database());
    // An account a row: a large agency's transactions are never copied,
    // the pages read them from RD_Tran as they go.
    workTable_ = fillRunTable(ldgColumns(), accounts);
    // The rows can be set only now, since the table's name is known only once it has been filled.
    SetRows(ldgRows(workTable_));
}

void clsPrRDLedger::startCopy()
{
    // A copy walks the rows from the top again. With a single account the id would not change
    // between copies, so without this reset accumulateRow would post the second copy on top of the
    // first one's balance.
    balance_ = owed_ = dao::Currency();
    ledger_.reset(RDLedgerState{});
    rowState_ = RDLedgerState{};
    ledgerRd_ = 0;
}

void clsPrRDLedger::accumulateRow()
{
    // The rows come an account at a time: each starts its ledger afresh.
    const std::int32_t rd = static_cast<std::int32_t>(posting::longOf(Value("RD_IdNo")));
    // For rows of accounts 7, 7 and 9 the ledger is reset at the first and the third, so the first
    // posting of 9 does not build on the balance of 7.
    if (rd != ledgerRd_) {
        ledger_.reset(RDLedgerState{});
        ledgerRd_ = rd;
    }
    // The state kept is the one after this row's posting, so the balance on a line includes its
    // own transaction.
    rowState_ = ledger_.post(RDLedgerRowOf(Rows()));
}

void clsPrRDLedger::OnDetail()
{
    const quillon::RptSourcePtr s = tblSource();
    // Without a source, or past its last row, balance_ and owed_ keep the figures of the last
    // detail line.
    if (!s || s->Eof()) return;
    balance_ = rowState_.balance;
    owed_ = rowState_.owed;
}

}  // namespace kd::schemes::rd
