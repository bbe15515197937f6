#include <sb/rpt_branch_transfer.h>

#include <ui/rpttokens.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::sb {

clsPrSBBrTran::clsPrSBBrTran() : clsSBRpt(describe()) {}

quillon::RptDescription clsPrSBBrTran::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = kRptSBBrTran;
    d.captions = {sbReportInfo(SBRpt::BranchTransfer).caption, "", ""};
    d.rows = ui::transferredAccountRows("SB_Main", "SB_IdNo", data::rules::SchemeCode::SB,
                                        {"SB_IdNo", "Agnt_SNo", "Indv_Sno", "Brnc_SNo", "Start_Date", "Acnt_No"});
    // By the day of the move, then by account number.
    d.rows.defaultOrder = "BrDT_Upto, CAST(Acnt_No AS INTEGER), Acnt_No, SB_IdNo";
    auto& t = d.tokens;
    t.push_back(tok::text("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(tok::text("ACCOUNTNO", "Acnt_No"));
    t.push_back(tok::date("ACSTARTDATE", "Start_Date"));
    tok::appendAddresses(t, tok::shownAlways, "INDVADDRESS");
    t.push_back(tok::branchName("BRANCHNEW", "Brnc_SNo"));
    t.push_back(tok::branchName("BRANCHOLD", "Old_Brch"));
    t.push_back(tok::date("TRANSFERDATE", "BrDT_Upto"));
    return d;
}

}  // namespace kd::schemes::sb
