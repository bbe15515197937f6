#include <scss/rpt_ledger.h>

#include <string>

namespace kd::schemes::scss {

namespace {

bool scssLedgerFamilyWise(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSLedger&>(r).bFmlyWise; }

}  // namespace

clsPrSCSSLedger::clsPrSCSSLedger() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSLedger::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SCSS).ledger;
    d.captions = {"Senior Citizen Interest Withdrawal", "", ""};
    d.rows = ui::withdrawalRows("SCSS_MAIN", "SCSS_IdNo", "SCSS_Tran", "SCSS_Idno", "SCSS_Amt");
    // A holder is one group by number: two of one name and post stay apart.
    d.groups = ui::withdrawalGroups(kScssLedgerHolderGroup, kScssLedgerAccountGroup, "SCSS_IdNo",
                                    scssLedgerFamilyWise);
    // An item's name counts without the blanks around it.
    d.trimTokens = true;
    auto& t = d.tokens;
    t.push_back(tok::familyHeading("GRPNAME", scssLedgerFamilyWise));
    t.push_back(tok::date("TRNDATE", "Tran_Date"));
    // The totals added up from the rows walked: each payment once, whatever the layout prints.
    tok::appendWithdrawalTokens(t, "SCSS_Amt", kScssLedgerHolderGroup, kScssLedgerAccountGroup);
    return d;
}

void clsPrSCSSLedger::take(const ui::ListRptChoices& c)
{
    dFromDate = c.dDateFrom;
    dUptoDate = c.dDateUpto;
    bFmlyWise = c.fmlyWise();
    nFmly = c.nFmly;
    nIndv = c.nIndv;
}

void clsPrSCSSLedger::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Tran_Date", dFromDate).dateUpto("Tran_Date", dUptoDate);
    // Each group together, in the order of its name and number; an account's payments as they were made.
    SetOrderBy(ui::rptWiseOrderBy(bFmlyWise ? ui::RptWise::Family : ui::RptWise::Subscriber,
                                  "SCSS_IdNo, Tran_Date, Tran_Idno"));
}

}  // namespace kd::schemes::scss
