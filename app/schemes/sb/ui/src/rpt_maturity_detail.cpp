#include <sb/rpt_maturity_detail.h>

#include <schemes/sb_interest.h>

#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>

#include <memory>
#include <string>

namespace kd::schemes::sb {

namespace {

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

clsPrSBMAtDtl::clsPrSBMAtDtl() : clsSBRpt(describe())
{
    // The list opens on the screen; Print Setup may send it to the printer.
    oRptPrintParams()->bPrintToScreen = true;
}

quillon::RptDescription clsPrSBMAtDtl::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SB).maturity;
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
    f.oneOf("Tran_Type", {std::int32_t{SBTranType::MaturityWithdrawal}});
    f.dateFrom("Tran_Date", dStart_).dateUpto("Tran_Date", dEnd_);
}

SBReportOpening sbMatDtlOpening()
{
    SBReportOpening o{sbReportForm(SBRpt::MaturityDetail), {}};
    ui::RptFormDesc& d = o.desc;
    d.dateRange("mhdStartDate", "mhdEndDate", "From:", "Upto:");
    ui::RptParam& dates = d.last();
    dates.from = dates.upto = dao::Date();
    dates.allowBlank = true;
    // The dates are not compared: From after Upto finds nothing.
    dates.lenientDates = true;
    d.printParams.bPrintToScreen = true;
    o.start = ui::keptReportStart<clsPrSBMAtDtl>([] { return std::make_shared<clsPrSBMAtDtl>(); },
                                                 [](clsPrSBMAtDtl& r, const ui::RptParamValues& v) {
                                                     r.GetStartDate(v.date("mhdStartDate"));
                                                     r.GetEndDate(v.date("mhdEndDate"));
                                                 });
    return o;
}

}  // namespace kd::schemes::sb
