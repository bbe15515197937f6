/*
 * Prints the withdrawals of each account in a date range with a total per account, using the form
 * and row conditions shared with the ledger. It also supplies the token that turns an account's
 * Depo_Dur into a frequency name, which the ledger prints too.
 */
#include <dailyrd/rpt_withdrawal.h>

#include <dailyrd/rpt_frame.h>
#include <kd/data/databases.h>

#include <dao/clock.h>

#include <memory>

namespace kd::schemes::dailyrd {

// Codes start at 1, array positions at 0: code 3 gives names[2], "Weekly". Codes such as 0 or 6
// give empty text.
std::string dlyRDFreqName(std::int32_t code)
{
    static const char* const names[] = {"Daily", "Alternate", "Weekly", "Monthly", "Periodic"};
    return code >= 1 && code <= 5 ? names[code - 1] : "";
}

quillon::RptDescToken dlyRDFreqToken()
{
    return quillon::rptRunTime("DEPOFREQ", [](quillon::clsRptDescribed& r) {
        const dao::Variant v = r.Value("Depo_Dur");
        // A null frequency is passed on as 0 and so prints blank.
        return dao::Variant(dlyRDFreqName(v.isNull() ? 0 : static_cast<std::int32_t>(v.toLong())));
    });
}

clsPrDlyRDWdrl::clsPrDlyRDWdrl() : clsDlyRDRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrDlyRDWdrl::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDlyRDWdrl;
    d.captions = {"Daily RD Withdrawal Detail", "", ""};
    // The holders live in the agency file.
    d.rows.sql = "SELECT m.DlyRD_IdNo AS DlyRD_IdNo, m.Indv_Sno AS Indv_Sno, m.UserDef_AccNo AS UserDef_AccNo, "
                 "m.Depo_Dur AS Depo_Dur, m.Agnt_Sno AS Agnt_Sno, t.Tran_Type AS Tran_Type, t.Tran_Date AS Tran_Date, "
                 "t.Tran_Amt AS Tran_Amt, c.Indv_Name AS Indv_Name, c.Indv_NmPst AS Indv_NmPst "
                 "FROM DlyRD_Main AS m INNER JOIN DlyRD_Tran AS t ON t.DlyRD_IdNo = m.DlyRD_IdNo "
                 "INNER JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno "
                 "WHERE t.Tran_Type = 5";
    d.rows.columns = {{.name = "Tran_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    // DlyRD_IdNo stands ahead of Tran_Date so that an account's withdrawals stay together; group 1
    // and its GRPTOTAL rely on that even when one subscriber has several accounts.
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, DlyRD_IdNo, Tran_Date";
    d.groups = {{.id = 1, .column = "DlyRD_IdNo", .anyOther = true}};
    d.tokens = {
        rptTextColumn("SUBNAME", "Indv_Name"),
        rptTextColumn("USERDEFID", "UserDef_AccNo"),
        rptColumn("ACNT_NO", "DlyRD_IdNo", "000000"),
        dlyRDFreqToken(),
        rptColumn("TRANDATE", "Tran_Date"),
        rptColumn("TRANAMT", "Tran_Amt"),
        rptGroupTotal("GRPTOTAL", 1, "Tran_Amt"),
    };
    // The tokens are moved, which is fine as the vector is a temporary of this loop.
    for (RptDescToken& t : rangeTokens()) d.tokens.push_back(std::move(t));
    return d;
}

void clsPrDlyRDWdrl::addConditions(ui::RptFilter& f) { addFrameConditions(f, "Tran_Date"); }


ui::RptFormDesc dlyRDWdrlForm()
{
    // Both ends open on today, so an untouched form covers today's withdrawals only.
    const dao::Date today = dao::Date::today();
    return dlyRDReportForm("frmPrDlyRDWdrl", "Daily RD Withdrawal Detail", kRptDlyRDWdrl, today, today);
}

void printDlyRDWdrl(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto r = std::make_shared<clsPrDlyRDWdrl>();
    // Comes before print, as the conditions are built from these values.
    r->takeFrame(v);
    request.print(r);
}

}  // namespace kd::schemes::dailyrd
