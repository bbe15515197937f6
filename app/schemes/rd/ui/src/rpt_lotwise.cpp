#include <rd/rpt_lotwise.h>

#include "rpt_holder_common.h"
#include <ui/rpt_class_tokens.h>

#include <dao/clock.h>
#include <dao/format.h>

namespace kd::schemes::rd {

namespace {

// A lot's amount is what its deposits paid: a dishonoured cheque paid nothing.
constexpr const char* kLotWiseSql =
    "SELECT RD_Aslass_Grp.Form_Grp AS FormGrp, RD_Aslass_Grp.Depo_Date AS DepoDate, RD_Aslass_Grp.Agnt_Sno AS Agnt_Sno, "
    "Sum(RD_Tran.Tran_Amt) AS TranAmt "
    "FROM RD_Aslass_Grp INNER JOIN RD_Tran ON RD_Tran.Form_Grp = RD_Aslass_Grp.Form_Grp "
    "WHERE RD_Tran.Form_Grp > 0 AND RD_Tran.Tran_Type = 1 "
    "AND (RD_Tran.IsDisHonoured IS NULL OR RD_Tran.IsDisHonoured = 0) "
    "GROUP BY RD_Aslass_Grp.Form_Grp, RD_Aslass_Grp.Depo_Date, RD_Aslass_Grp.Agnt_Sno";

quillon::RptDescription lotWiseDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = clsPrRDLotWiseDetail::kReportId;
    d.captions = {"RD Lot-wise Commission", "", ""};
    d.rows.sql = kLotWiseSql;
    d.rows.columns = {{.name = "FormGrp", .kind = dao::ColumnKind::Integer},
                      {.name = "DepoDate", .kind = dao::ColumnKind::Date},
                      {.name = "TranAmt", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "DepoDate, FormGrp";
    using L = clsPrRDLotWiseDetail;
    const auto money = [](const char* token, auto pick) { return ui::rpttok::amountOf<L>(token, pick); };
    const auto lotAmount = [](L& s) { return s.Value("TranAmt").toCurrency(); };
    d.tokens = {
        rptRunTime("PDATE", [](clsRptDescribed&) { return dao::Variant(dao::Date::today()); }),
        quillon::rptTextColumn("LOTNO", "FormGrp"),
        quillon::rptTextColumn("LOTDATE", "DepoDate"),
        money("LOTAMOUNT", lotAmount),
        // The lot's amount (the item was meant to carry the deposit).
        money("TOTALDEPOSIT", lotAmount),
        money("TOTCOMMAMT", [](L& s) { return s.lotEarnings().commission; }),
        money("TOTINCENAMT", [](L& s) { return s.lotEarnings().incentive; }),
        money("TOTTDS", [](L& s) { return s.lotEarnings().tds; }),
        money("TOTRPTDEPO", &L::totalAmount),
        money("TOTRPTCOMM", [](L& s) { return s.totals().commission; }),
        money("TOTRPTINCV", [](L& s) { return s.totals().incentive; }),
        money("TOTRPTTDS", [](L& s) { return s.totals().tds; }),
        ui::rpttok::of<L>("DATERANGE", &L::dateRangeText),
    };
    return d;
}

}  // namespace

clsPrRDLotWiseDetail::clsPrRDLotWiseDetail(dao::Database db)
    : ui::clsSchemeRpt(lotWiseDescription(), std::move(db))
{
}

std::string clsPrRDLotWiseDetail::dateRangeText() const
{
    std::string s;
    if (!dDateStart.isZero()) s = "From : " + dDateStart.toDmy();
    if (!dDateUpto.isZero()) s += (s.empty() ? "Upto : " : " Upto : ") + dDateUpto.toDmy();
    return s;
}

void clsPrRDLotWiseDetail::addConditions(ui::RptFilter& f)
{
    f.dateFrom("DepoDate", dDateStart).dateUpto("DepoDate", dDateUpto);
}

// Every copy starts its totals afresh, so every copy prints the same figures.
void clsPrRDLotWiseDetail::startCopy()
{
    totals_ = {};
    totalAmount_ = dao::Currency();
    lot_ = {};
}

void clsPrRDLotWiseDetail::accumulateRow()
{
    // The lot's paid deposits at the rates of its own date, as its schedule
    // works them out (no repayment is in the amount; TDS to the paisa).
    const AslaasCommission c =
        aslaasCommission(Value("DepoDate").toDate(), Value("TranAmt").toCurrency(), {}, {}, {}, true, false);
    lot_ = {c.commission, c.incentive, c.tds};
}

void clsPrRDLotWiseDetail::OnDetail()
{
    if (Value("TranAmt").isNull()) return;
    totalAmount_ += Value("TranAmt").toCurrency();
    totals_.commission += lot_.commission;
    totals_.incentive += lot_.incentive;
    totals_.tds += lot_.tds;
}

}  // namespace kd::schemes::rd
