#include <dailyrd/rpt_deposit.h>

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_withdrawal.h>
#include <kd/data/databases.h>

#include <dao/clock.h>

#include <memory>

namespace kd::dailyrd {

clsPrDlyRDTran::clsPrDlyRDTran() : clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrDlyRDTran::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDlyRDDepo;
    d.captions = {"Daily RD Transaction", "", ""};
    // The holders live in the agency file.
    d.rows.sql = "SELECT m.DlyRD_IdNo AS DlyRD_IdNo, m.Indv_Sno AS Indv_Sno, m.UserDef_AccNo AS UserDef_AccNo, "
                 "m.Depo_Dur AS Depo_Dur, m.Agnt_Sno AS Agnt_Sno, t.Tran_Type AS Tran_Type, t.Due_Date AS Due_Date, "
                 "t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, c.Indv_Name AS Indv_Name, "
                 "c.Indv_NmPst AS Indv_NmPst "
                 "FROM DlyRD_Main AS m INNER JOIN DlyRD_Tran AS t ON t.DlyRD_IdNo = m.DlyRD_IdNo "
                 "INNER JOIN [" + gdbAgent.name() + "].INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno "
                 "WHERE t.Tran_Type = 1 AND t.Tran_Amt > 0";
    d.rows.columns = {{.name = "Tran_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    // An ad-hoc deposit has no due day, so it sorts first in its account.
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, DlyRD_IdNo, Due_Date, Tran_Date";
    d.groups = {{.id = 1, .column = "DlyRD_IdNo", .anyOther = true}};
    d.tokens = {
        rptTextColumn("SUBNAME", "Indv_Name"),
        rptTextColumn("USERDEFID", "UserDef_AccNo"),
        rptColumn("ACNT_NO", "DlyRD_IdNo", "000000"),
        rptRunTime("DEPOFREQ",
                   [](clsRptDescribed& r) {
                       const dao::Variant v = r.Value("Depo_Dur");
                       return dao::Variant(dlyRDFreqName(v.isNull() ? 0 : static_cast<std::int32_t>(v.toLong())));
                   }),
        rptRunTime("DUEDEPODATE", [](clsRptDescribed&) { return dao::Variant(std::string("Deposit Date")); }),
        rptRunTime("DUEDEPOAMT", [](clsRptDescribed&) { return dao::Variant(std::string("Deposit Amount")); }),
        rptColumn("TRANDATE", "Tran_Date"),
        rptColumn("TRANAMT", "Tran_Amt"),
        rptGroupTotal("GRPTOTAL", 1, "Tran_Amt"),
    };
    return d;
}

void clsPrDlyRDTran::addConditions(ui::RptFilter& f)
{
    // No day given on a side: nothing is listed, as with a range never set.
    if (dFrom_.isZero() || dUpto_.isZero()) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom("Tran_Date", dFrom_).dateUpto("Tran_Date", dUpto_).serial("Indv_Sno", nIndv_).oneOf("Depo_Dur", freqs_);
}

ui::RptFormDesc dlyRDDepoForm()
{
    const dao::Date today = dao::Date::today();
    return dlyRDReportForm("frmPrDlyRDTran", "Daily RD Transaction", kRptDlyRDDepo, today, today);
}

void printDlyRDDepo(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto r = std::make_shared<clsPrDlyRDTran>();
    r->GetDateFrom(v.date(drdrpt::From));
    r->GetDateUpto(v.date(drdrpt::Upto));
    r->GetIndvSno(dlyRDChosenSubscriber(v));
    r->GetDepositFreq(dlyRDChosenFreqs(v));
    request.print(r);
}

}  // namespace kd::dailyrd
