#include <mis/rpt_interest_details.h>

#include <ui/rpttokens.h>

#include <quillon/rpt_described.h>

namespace kd::schemes::mis {

namespace {

clsMISInterestDetails& details(quillon::clsRptDescribed& r) { return static_cast<clsMISInterestDetails&>(r); }

}  // namespace

clsMISInterestDetails::clsMISInterestDetails() : clsMISRpt(describe()) {}

quillon::RptDescription clsMISInterestDetails::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptMISInterestDetails;
    d.captions = {"MIS Interest Withdrawal Details", "", ""};
    // A drawing whose holder or branch has gone still prints: it was paid.
    // Its number among the account's drawings counts those before it by date.
    d.rows.sql =
        "SELECT MIS_Tran.Tran_Idno, MIS_Tran.Tran_Date, MIS_Tran.Tran_Amt, MIS_Main.MIS_IdNo, MIS_Main.Agnt_Sno, "
        "MIS_Main.Acnt_No, MIS_Main.Indv_Sno, MIS_Main.Brnc_Sno, INDIVIDUAL.Indv_Name, "
        "Nz(BM.Brnc_Name, '') AS BrncName, "
        "(SELECT Count(*) FROM MIS_Tran AS W WHERE W.MIS_Idno = MIS_Tran.MIS_Idno AND (W.Tran_Date < "
        "MIS_Tran.Tran_Date OR (W.Tran_Date = MIS_Tran.Tran_Date AND W.Tran_Idno <= MIS_Tran.Tran_Idno))) AS Wdrl_No "
        "FROM ((MIS_Tran INNER JOIN MIS_Main ON MIS_Main.MIS_IdNo = MIS_Tran.MIS_Idno) "
        "LEFT JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = MIS_Main.Indv_Sno) "
        "LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = MIS_Main.Brnc_Sno";
    d.rows.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, Tran_Idno";
    auto& t = d.tokens;
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return details(r).recNo(); }));
    t.push_back(ui::rpttok::text("INDVNAME", "Indv_Name"));
    t.push_back(ui::rpttok::text("BRANCHNAME", "BrncName"));
    t.push_back(ui::rpttok::text("ACNTNO", "Acnt_No"));
    t.push_back(ui::rpttok::amount("MISINTEREST", "Tran_Amt"));
    t.push_back(quillon::rptColumn("NTHWDRL", "Wdrl_No"));
    // Added up from the lines walked, again in every copy.
    t.push_back(quillon::rptRunningTotal("TOTAL_INTT", "Tran_Amt", ui::kRptAmountPattern));
    t.push_back(rptCallback("MIS_WDRL_DT", [](clsRptDescribed& r) -> dao::Variant { return details(r).dCurDate; }));
    return d;
}

void clsMISInterestDetails::take(const ScheduleRun& run)
{
    dCurDate = run.date;
    tranIds = run.tranIds();
}

void clsMISInterestDetails::addConditions(ui::RptFilter& f)
{
    // A run that paid nothing has nothing to print (never every drawing).
    if (tranIds.empty()) f.always("1 = 0");
    f.oneOf("Tran_Idno", tranIds);
}

}  // namespace kd::schemes::mis
