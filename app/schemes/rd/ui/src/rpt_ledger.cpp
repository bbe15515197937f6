#include <rd/rpt_ledger.h>

#include <rd/monthwise_status.h>
#include <rd/rd_posting_util.h>

#include "rpt_holder_common.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::rd {

namespace {

clsPrRDLedger& ldgSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrRDLedger&>(r); }

// The TempRdLedger fields, then the run's order and keys.
dao::TableDesc ldgTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    return {"",
            {Text("Group_Name", 120), Text("Agnt_Name", 30), Text("Agnt_Add1", 40), Text("Agnt_Add2", 40),
             Text("Agnt_Add3", 40), Text("Agnt_Add4", 40), Text("Indv_Name", 30), Text("Indv_NmPst", 50),
             Text("Acnt_No", 12), Text("Card_No", 12), Fld("Deno_Amt", T::Long), Fld("Pass_Date", T::Date),
             Fld("Tran_Date", T::Date), Fld("Tran_Amt", T::Currency), Fld("IrRegular_Amt", T::Currency),
             Fld("Tran_Type", T::Byte), Fld("Pnlt_Amt", T::Single), Fld("Rebate_Amt", T::Single),
             Fld("Depo_By", T::Byte), Text("Chk_No", 12), Fld("Chk_Date", T::Date), Fld("ChqRecDate", T::Date),
             Fld("IsDisHonoured", T::Boolean), Fld("DisHonouredDate", T::Date), Fld("Balance", T::Currency),
             Fld("Wdrl_Owed", T::Currency), Fld("Seq", T::Long), Text("GrpKey", 60), Fld("RD_IdNo", T::Long)},
            {},
            ""};
}

dao::QueryDesc ldgRows(const std::string& table)
{
    return ui::workTableRows(table, "Seq", "RD_Main",
                             rptlists::moneyColumns({"Tran_Amt", "IrRegular_Amt", "Balance", "Wdrl_Owed"}));
}

dao::Variant ldgDate(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

// An amount column; nothing for 0 (penalty, rebate and irregular part are rare).
quillon::RptDescToken ldgAmountOrBlank(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Currency c = posting::singleOf(r.Value(column));
        return c == dao::Currency() ? std::string() : rptlists::amountOrZero(c);
    });
}

quillon::RptDescription ldgDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = clsPrRDLedger::kReportId;
    d.captions = {"RD Ledger", "", ""};
    d.rows = ldgRows("");
    d.groups = {{.id = clsPrRDLedger::kGroup, .column = "GrpKey"},
                {.id = clsPrRDLedger::kAccountGroup, .column = "RD_IdNo"}};
    const auto column = rptlists::textColumn;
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
        rptCallback("DENO", [](clsRptDescribed& r) { return dao::Variant(rptlists::amountOrZero(r.Value("Deno_Amt"))); }),
        column("PASSDATE", "Pass_Date"),
        column("TRANDATE", "Tran_Date"),
        rptCallback("DETAIL",
                    [](clsRptDescribed& r) {
                        const dao::Variant name = data::rules::GetPPFTranTypeName(
                            static_cast<std::int16_t>(posting::longOf(r.Value("Tran_Type"))));
                        return name.isEmpty() ? dao::Variant(std::string()) : name;
                    }),
        rptCallback("MODE",
                    [](clsRptDescribed& r) {
                        const std::int64_t by = posting::longOf(r.Value("Depo_By"));
                        // Code 1 is the code list's placeholder: no mode was given.
                        if (by <= 1) return dao::Variant(std::string());
                        return dao::Variant(ldgSelf(r).modeName(static_cast<std::int16_t>(by)));
                    }),
        rptCallback("AMOUNT", [](clsRptDescribed& r) { return dao::Variant(rptlists::amountOrZero(r.Value("Tran_Amt"))); }),
        ldgAmountOrBlank("PENALTY", "Pnlt_Amt"),
        ldgAmountOrBlank("REBATE", "Rebate_Amt"),
        ldgAmountOrBlank("IRREG", "IrRegular_Amt"),
        rptCallback("BALANCE", [](clsRptDescribed& r) { return dao::Variant(rptlists::amountOrZero(r.Value("Balance"))); }),
        // A dishonoured cheque's details, on that row alone.
        rptCallback("DISHONOURED",
                    [](clsRptDescribed& r) -> dao::Variant {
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
        rptCallback("ACNTBAL", [](clsRptDescribed& r) { return dao::Variant(rptlists::amountOrZero(ldgSelf(r).accountBalance())); }),
        // The withdrawal still owed, on its own line under the balance; blank (and squeezed) when none.
        rptCallback("WDRLOWEDTEXT",
                    [](clsRptDescribed& r) {
                        return dao::Variant(std::string(ldgSelf(r).withdrawalOwed() == dao::Currency() ? "" : "Withdrawal still owed"));
                    }),
        rptCallback("WDRLOWED",
                    [](clsRptDescribed& r) {
                        const dao::Currency owed = ldgSelf(r).withdrawalOwed();
                        return owed == dao::Currency() ? dao::Variant(std::string()) : dao::Variant(rptlists::amountOrZero(owed));
                    }),
    };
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
    switch (RDListGroupingOf(iGrpOrder)) {
    case RDListGrouping::Family: return "Family";
    case RDListGrouping::Locality: return "Locality";
    case RDListGrouping::Branch: return "Branch";
    default: return "Subscriber";
    }
}

const std::string& clsPrRDLedger::modeName(std::int16_t by)
{
    auto it = modes_.find(by);
    if (it == modes_.end()) it = modes_.emplace(by, data::modComnNscL::GetHelpDesc(19, by, false)).first;
    return it->second;
}

void clsPrRDLedger::startRun()
{
    modes_.clear();
    std::int32_t seq = 0;
    RDListGrouping g = RDListGroupingOf(iGrpOrder);
    if (g == RDListGrouping::None) g = RDListGrouping::Subscriber;
    const std::vector<RDLedgerPrintRow> printRows = RDLedgerPrintRows(rdIds, g, Database());
    workTable_ = runWorkTable(ldgTable());
    dao::Database db = Database();
    // Each row goes straight into the table: no second copy of every row
    // is held.
    dao::inTransaction(db.workspace(), [&] {
        for (const RDLedgerPrintRow& p : printRows) {
            posting::insertRow(
                db, workTable_,
                {{"Group_Name", p.groupName},
                 {"Agnt_Name", gsAgntName},
                 {"Agnt_Add1", gsAgntAdd1},
                 {"Agnt_Add2", gsAgntAdd2},
                 {"Agnt_Add3", gsAgntAdd3},
                 {"Agnt_Add4", gsAgntAdd4},
                 {"Indv_Name", p.indvName},
                 {"Indv_NmPst", p.indvNmPst},
                 {"Acnt_No", p.acntNo},
                 {"Card_No", p.cardNo},
                 {"Deno_Amt", static_cast<std::int32_t>(p.deno.units() / dao::Currency::Scale)},
                 {"Pass_Date", ldgDate(p.passDate)},
                 {"Tran_Date", ldgDate(p.tranDate)},
                 {"Tran_Amt", p.tranAmt},
                 {"IrRegular_Amt", p.irregular},
                 {"Tran_Type", static_cast<std::int32_t>(p.tranType)},
                 {"Pnlt_Amt", posting::asSingle(p.penalty)},
                 {"Rebate_Amt", posting::asSingle(p.rebate)},
                 {"Depo_By", static_cast<std::int32_t>(p.depoBy)},
                 {"Chk_No", p.chkNo},
                 {"Chk_Date", ldgDate(p.chkDate)},
                 {"IsDisHonoured", p.dishonoured},
                 {"DisHonouredDate", ldgDate(p.dishonouredDate)},
                 {"Balance", p.balance},
                 {"Wdrl_Owed", p.owed},
                 {"Seq", ++seq},
                 {"GrpKey", p.groupKey},
                 {"RD_IdNo", p.rdId}});
        }
    });
    SetRows(ldgRows(workTable_));
}

void clsPrRDLedger::OnDetail()
{
    const quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    balance_ = posting::curOf(Value("Balance"));
    owed_ = posting::curOf(Value("Wdrl_Owed"));
}

}  // namespace kd::schemes::rd
