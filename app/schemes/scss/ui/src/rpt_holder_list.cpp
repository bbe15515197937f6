#include <scss/rpt_holder_list.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>

namespace kd::schemes::scss {

namespace {

// The layout's group of families, subscribers or branches.
constexpr std::int16_t kScssHolderListGroup = 1;

clsPrSCSSAcnt& scssHolderList(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSAcnt&>(r); }

ui::RptWise scssHolderListWise(quillon::clsRptDescribed& r) { return scssHolderList(r).wise; }

}  // namespace

clsPrSCSSAcnt::clsPrSCSSAcnt() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSAcnt::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SCSS).list;
    d.captions = {"Senior Citizen Account Detail", "", ""};
    d.rows = scssAccountRows();
    d.groups = {ui::rptWiseGroup(kScssHolderListGroup, scssHolderListWise)};
    auto& t = d.tokens;
    t.push_back(tok::runDate("RPTDATE"));
    t.push_back(quillon::rptConstant("RPTNAME", std::string("Senior Citizen Account Detail")));
    t.push_back(tok::text("NAME", "Indv_Name"));
    t.push_back(tok::groupHeading("GRPNAME", scssHolderListWise));
    t.push_back(rptCallback("RECNO", [](clsRptDescribed& r) -> dao::Variant { return scssHolderList(r).rowNumber(); }));
    t.push_back(tok::text("ACNT_NO", "Acnt_No"));
    t.push_back(tok::date("START_DATE", "Pass_Date"));
    // A running account's maturity date (an extended one's extended date);
    // a closed one's closing date; blank for one never closed.
    t.push_back(tok::maturityOrClosed("MAT_DATE"));
    t.push_back(tok::status("STATUS"));
    tok::appendAddresses(t, [](clsRptDescribed& r) { return scssHolderList(r).bAddr; });
    t.push_back(tok::amount("SCSS_AMT", "SCSS_Amt"));
    // Added up from the rows walked: each account once, whatever the layout prints.
    t.push_back(quillon::rptGroupTotal("GRPTOTDENO", kScssHolderListGroup, "SCSS_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("RPTTOTDENO", "SCSS_Amt", ui::kRptAmountPattern));
    t.push_back(ui::rpttok::jointHolder("JOINT1", data::rules::SchemeCode::SCSS, false));
    t.push_back(ui::rpttok::jointHolder("JOINT2", data::rules::SchemeCode::SCSS, true));
    return d;
}

void clsPrSCSSAcnt::take(const ui::ListRptChoices& c)
{
    wise = c.wise;
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    nBranch = c.nBranch;
    sSCSSAcnt = c.sAcnt;
    dDateFrom = c.dDateFrom;
    dDateUpto = c.dDateUpto;
    bAddr = c.bAddr;
    bContinued = c.bContinued;
}

void clsPrSCSSAcnt::addConditions(ui::RptFilter& f)
{
    // An extended account stays passed (Normal): it is still running.
    if (bContinued)
        f.always("Status = :ScssHlNormal",
                 {{"ScssHlNormal", dao::Variant(std::int32_t{data::rules::AcntStatus::Normal})}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBranch).text("Acnt_No", sSCSSAcnt);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // An account not yet passed holds the zero date: it is passed on no day of a range.
    if (!dDateFrom.isZero() || !dDateUpto.isZero())
        f.always("Pass_Date > :ScssHlNotPassed", {{"ScssHlNotPassed", dao::Variant(dao::Date())}});
    SetOrderBy(ui::rptWiseOrderBy(wise, "Pass_Date, SCSS_IdNo"));
}

void clsPrSCSSAcnt::startCopy() { numbering_.restart(); }

void clsPrSCSSAcnt::accumulateRow() { numbering_.row(*this, wise); }

}  // namespace kd::schemes::scss
