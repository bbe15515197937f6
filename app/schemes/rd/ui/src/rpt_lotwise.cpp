#include <rd/rpt_lotwise.h>

#include "rpt_holder_common.h"

#include <kd/data/amount_words.h>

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


clsPrRDLotWiseDetail& lotReport(quillon::clsRptDescribed& r) { return static_cast<clsPrRDLotWiseDetail&>(r); }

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
    auto money = [](dao::Currency (*pick)(clsPrRDLotWiseDetail&)) {
        return [pick](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(pick(lotReport(r))); };
    };
    d.tokens = {
        rptRunTime("PDATE", [](clsRptDescribed&) { return dao::Variant(dao::Date::today()); }),
        rptCallback("LOTNO", [](clsRptDescribed& r) { return r.Value("FormGrp"); }),
        rptCallback("LOTDATE", [](clsRptDescribed& r) { return r.Value("DepoDate"); }),
        rptCallback("LOTAMOUNT", money([](clsPrRDLotWiseDetail& s) { return s.Value("TranAmt").toCurrency(); })),
        // The lot's amount (the item was meant to carry the deposit).
        rptCallback("TOTALDEPOSIT", money([](clsPrRDLotWiseDetail& s) { return s.Value("TranAmt").toCurrency(); })),
        rptCallback("TOTCOMMAMT", money([](clsPrRDLotWiseDetail& s) { return s.lotEarnings().commission; })),
        rptCallback("TOTINCENAMT", money([](clsPrRDLotWiseDetail& s) { return s.lotEarnings().incentive; })),
        rptCallback("TOTTDS", money([](clsPrRDLotWiseDetail& s) { return s.lotEarnings().tds; })),
        rptCallback("TOTRPTDEPO", money([](clsPrRDLotWiseDetail& s) { return s.totalAmount(); })),
        rptCallback("TOTRPTCOMM", money([](clsPrRDLotWiseDetail& s) { return s.totals().commission; })),
        rptCallback("TOTRPTINCV", money([](clsPrRDLotWiseDetail& s) { return s.totals().incentive; })),
        rptCallback("TOTRPTTDS", money([](clsPrRDLotWiseDetail& s) { return s.totals().tds; })),
        rptRunTime("DATERANGE", [](clsRptDescribed& r) { return dao::Variant(lotReport(r).dateRangeText()); }),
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
