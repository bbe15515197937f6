#include <td/rpt_interest_withdrawals.h>

#include <string>

namespace kd::schemes::td {

namespace {

clsPrFDLedger& ledger(quillon::clsRptDescribed& r) { return static_cast<clsPrFDLedger&>(r); }

bool ledgerFamilyWise(quillon::clsRptDescribed& r) { return ledger(r).bFmlyWise; }

dao::Variant boundText(const dao::Date& d) { return d.isZero() ? std::string() : d.toDmy(); }

}  // namespace

clsPrFDLedger::clsPrFDLedger() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDLedger::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::FD).ledger;
    d.captions = {"FD Interest Withdrawals", "", ""};
    // An account without withdrawals has no row.
    d.rows.sql =
        "SELECT FD_Tran.Tran_Idno, FD_Tran.Tran_Date, FD_Tran.Tran_Amt, FD_Main.FD_IdNo, FD_Main.Agnt_Sno, "
        "FD_Main.Indv_Sno, FD_Main.Acnt_No, FD_Main.Pass_Date, FD_Main.FD_Amt, INDIVIDUAL.Indv_Name, "
        "INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, FAMILY.Fmly_Name "
        "FROM ((FD_Tran INNER JOIN FD_Main ON FD_Main.FD_IdNo = FD_Tran.FD_Idno) "
        "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = FD_Main.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, FD_IdNo, Tran_Date, Tran_Idno";
    quillon::RptDescGroup account;
    account.id = kFdLedgerAccountGroup;
    account.column = "FD_IdNo";
    // The holder's group is 11 whatever else the layout holds; any other is an account's.
    account.anyOther = true;
    d.groups = {ui::holderGroup(kFdLedgerHolderGroup, ledgerFamilyWise), account};
    // An item's name counts without the blanks around it.
    d.trimTokens = true;
    auto& t = d.tokens;
    t.push_back(ui::rpttok::text("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(ui::rpttok::familyHeading("GRPNAME", ledgerFamilyWise));
    t.push_back(ui::rpttok::text("ACCOUNTNO", "Acnt_No"));
    t.push_back(ui::rpttok::date("ISSUEDATE", "Pass_Date"));
    t.push_back(ui::rpttok::amount("DENOMINATION", "FD_Amt"));
    // The bounds of the run; blank when open.
    t.push_back(rptCallback("DATEFROM", [](clsRptDescribed& r) { return boundText(ledger(r).dFromDate); }));
    t.push_back(rptCallback("DATEUPTO", [](clsRptDescribed& r) { return boundText(ledger(r).dUptoDate); }));
    t.push_back(quillon::rptColumn("TRNDATE", "Tran_Date"));
    t.push_back(ui::rpttok::amount("AMOUNT", "Tran_Amt"));
    // Added up from the rows walked: each withdrawal once, whatever the layout prints.
    t.push_back(
        quillon::rptGroupTotal("ACNTTOTINTWDRL", kFdLedgerAccountGroup, "Tran_Amt", ui::kRptAmountPattern));
    t.push_back(
        quillon::rptGroupTotal("GRPTOTINTWDRL", kFdLedgerHolderGroup, "Tran_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("RPTTOTINTWDRL", "Tran_Amt", ui::kRptAmountPattern));
    return d;
}

void clsPrFDLedger::take(const FDRptChoices& c)
{
    dFromDate = c.dDateFrom;
    dUptoDate = c.dDateUpto;
    iIndv = c.nIndv;
    iFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
}

void clsPrFDLedger::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", iIndv).serial("Fmly_Sno", iFmly);
    f.dateFrom("Tran_Date", dFromDate).dateUpto("Tran_Date", dUptoDate);
    // Each holder (or family) and each of its accounts stand together; an
    // account's withdrawals in the order they were drawn.
    const std::string within = "CAST(Acnt_No AS INTEGER), Acnt_No, FD_IdNo, Tran_Date, Tran_Idno";
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, " + within : "Indv_NmPst, Indv_Sno, " + within);
}

}  // namespace kd::schemes::td
