#include <sb/rpt_maturity_detail.h>

#include <ui/rpttokens.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <string>

namespace kd::schemes::sb {

namespace {

// The transaction type of the withdrawal that closes an account.
constexpr std::int32_t kSbMatWdrlType = 51;

// Each closed account with its closing row and its holder.
dao::QueryDesc sbClosedRows()
{
    dao::QueryDesc q;
    q.sql = "SELECT SB_Main.*, SB_Tran.Tran_Type, SB_Tran.Tran_Date, SB_Tran.Tran_Amt, INDIVIDUAL.Indv_Name "
            "FROM (SB_Main INNER JOIN SB_Tran ON SB_Tran.SB_IdNo = SB_Main.SB_IdNo "
            "AND SB_Tran.Tran_IdNo = SB_Main.End_TranId) "
            "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = SB_Main.Indv_Sno";
    q.columns = {{.name = "Tran_Amt", .kind = dao::ColumnKind::Money}};
    // By closing date, then by account number.
    q.defaultOrder = "Tran_Date, CAST(Acnt_No AS INTEGER), Acnt_No, SB_IdNo";
    return q;
}

}  // namespace

clsPrSBMAtDtl::clsPrSBMAtDtl() : clsSchemeRpt(describe(), gdbPos)
{
    // The list opens on the screen; Print Setup may send it to the printer.
    oRptPrintParams()->bPrintToScreen = true;
}

quillon::RptDescription clsPrSBMAtDtl::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = kRptSBMatDtl;
    d.captions = {"SB Maturity Detail", "", ""};
    d.rows = sbClosedRows();
    d.trimTokens = true;
    auto& t = d.tokens;
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("STARTDATE", "Start_Date"));
    t.push_back(tok::date("MATURITYDATE", "Tran_Date"));
    t.push_back(tok::amount("MATURITYAMT", "Tran_Amt"));
    // Added up from the accounts walked.
    t.push_back(quillon::rptRunningTotal("TOTMATURITYAMT", "Tran_Amt", ui::kRptAmountPattern));
    return d;
}

void clsPrSBMAtDtl::addConditions(ui::RptFilter& f)
{
    // Closed as matured by a maturity withdrawal: a withdrawal, a transfer
    // or an undone closing is not one.
    f.oneOf("Status", {std::int32_t{data::rules::AcntStatus::Matured}});
    f.oneOf("Tran_Type", {kSbMatWdrlType});
    f.dateFrom("Tran_Date", dStart_).dateUpto("Tran_Date", dEnd_);
}

}  // namespace kd::schemes::sb
