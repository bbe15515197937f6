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

// What the agent earns on the current lot: its paid deposits at the rates
// of its own date, as its schedule works them out (no repayment is in the
// amount; TDS to the paisa).
AslaasCommission lotWiseEarnings(quillon::clsRptDescribed& r)
{
    return aslaasCommission(r.Value("DepoDate").toDate(), r.Value("TranAmt").toCurrency(), {}, {}, {}, true, false);
}

// A figure of the current lot's earnings.
quillon::RptDescValue lotWiseEarning(dao::Currency AslaasCommission::*figure)
{
    return [figure](quillon::clsRptDescribed& r) { return dao::Variant(lotWiseEarnings(r).*figure); };
}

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
    const auto shown = [](const char* token, RptDescValue value) {
        return rptCallback(token, [value](clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(value(r))); });
    };
    const RptDescValue lotAmount = [](clsRptDescribed& r) { return r.Value("TranAmt"); };
    d.tokens = {
        rptRunTime("PDATE", [](clsRptDescribed&) { return dao::Variant(dao::Date::today()); }),
        quillon::rptTextColumn("LOTNO", "FormGrp"),
        quillon::rptTextColumn("LOTDATE", "DepoDate"),
        shown("LOTAMOUNT", lotAmount),
        // The lot's amount (the item was meant to carry the deposit).
        shown("TOTALDEPOSIT", lotAmount),
        shown("TOTCOMMAMT", lotWiseEarning(&AslaasCommission::commission)),
        shown("TOTINCENAMT", lotWiseEarning(&AslaasCommission::incentive)),
        shown("TOTTDS", lotWiseEarning(&AslaasCommission::tds)),
        ui::rpttok::of<L>("DATERANGE", &L::dateRangeText),
    };
    // The lots walked so far, each at the rates of its own date.
    rptlists::addSums(d.tokens, 0, {{"TOTRPTDEPO", "~LWDEPO", "TranAmt"}}, true);
    for (const auto& [total, figure] : {std::pair{"TOTRPTCOMM", &AslaasCommission::commission},
                                        std::pair{"TOTRPTINCV", &AslaasCommission::incentive},
                                        std::pair{"TOTRPTTDS", &AslaasCommission::tds}}) {
        const std::string kept = std::string("~") + total;
        d.tokens.push_back(rptGroupTotalOf(kept, 0, lotWiseEarning(figure)));
        d.tokens.push_back(rptlists::amountOrZeroOf(total, kept));
    }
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

}  // namespace kd::schemes::rd
