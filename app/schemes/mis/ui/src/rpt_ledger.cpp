#include <mis/rpt_ledger.h>

#include <string>

namespace kd::schemes::mis {

namespace {

clsPrMISLedger& ledger(quillon::clsRptDescribed& r) { return static_cast<clsPrMISLedger&>(r); }

bool ledgerFamilyWise(quillon::clsRptDescribed& r) { return ledger(r).bFmlyWise; }

ui::RptWise ledgerWise(quillon::clsRptDescribed& r)
{
    return ledger(r).bFmlyWise ? ui::RptWise::Family : ui::RptWise::Subscriber;
}

}  // namespace

clsPrMISLedger::clsPrMISLedger() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISLedger::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::MIS).ledger;
    d.captions = {"MIS Interest Withdrawal", "", ""};
    // An account without withdrawals has no row. A withdrawal prints (and
    // adds up) in whole rupees, a half going to the even rupee.
    d.rows = ui::withdrawalRows("MIS_Main", "MIS_IdNo", "MIS_Tran", "MIS_Idno", "MIS_Amt");
    d.groups = ui::withdrawalGroups(kMisLedgerHolderGroup, kMisLedgerAccountGroup, "MIS_IdNo", ledgerFamilyWise);
    // An item's name counts without the blanks around it.
    d.trimTokens = true;
    auto& t = d.tokens;
    t.push_back(ui::rpttok::groupHeading("GRPNAME", ledgerWise));
    t.push_back(mistok::monthlyInterest("MONTHLYINTEREST", "Pass_Date"));
    t.push_back(quillon::rptColumn("TRNDATE", "Tran_Date"));
    // The totals added up from the rows walked: each withdrawal once, whatever the layout prints.
    tok::appendWithdrawalTokens(t, "MIS_Amt", kMisLedgerHolderGroup, kMisLedgerAccountGroup);
    return d;
}

void clsPrMISLedger::take(const ui::ListRptChoices& c)
{
    dFromDate = c.dDateFrom;
    dUptoDate = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    sAcnt = c.sAcnt;
    bFmlyWise = c.fmlyWise();
    bAcntWise = c.acntWise();
}

void clsPrMISLedger::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", nIndv).text("Acnt_No", sAcnt).serial("Fmly_Sno", nFmly);
    f.dateFrom("Tran_Date", dFromDate).dateUpto("Tran_Date", dUptoDate);
    // An account's withdrawals in the order they were drawn.
    const std::string within = "MIS_IdNo, Tran_Date, Tran_Idno";
    if (bAcntWise)
        SetOrderBy("CAST(Acnt_No AS INTEGER), Acnt_No, Indv_NmPst, Indv_Sno, " + within);
    else if (bFmlyWise)
        SetOrderBy("Fmly_Name, Fmly_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, " + within);
    else
        SetOrderBy("Indv_NmPst, Indv_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, " + within);
}

}  // namespace kd::schemes::mis
