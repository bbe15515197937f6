#include <scss/rpt_holder_list.h>

#include <ui/rptholderlist.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>
#include <utility>

namespace kd::schemes::scss {

namespace {

clsPrSCSSAcnt& scssHolderList(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSAcnt&>(r); }

ui::RptWise scssHolderListWise(quillon::clsRptDescribed& r) { return scssHolderList(r).wise; }

}  // namespace

clsPrSCSSAcnt::clsPrSCSSAcnt() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSAcnt::describe()
{
    using quillon::clsRptDescribed;
    ui::HolderListDesc h;
    h.scheme = data::rules::SchemeCode::SCSS;
    h.caption = "Senior Citizen Account Detail";
    h.rows = scssAccountRows();
    h.group = ui::rptWiseGroup(ui::kHolderListGroup, scssHolderListWise);
    h.groupHeading = ui::rpttok::groupHeading("GRPNAME", scssHolderListWise);
    h.rowNumber = quillon::rptCallback(
        "RECNO", [](clsRptDescribed& r) -> dao::Variant { return scssHolderList(r).rowNumber(); });
    // A running account's maturity date (an extended one's extended date);
    // a closed one's closing date; blank for one never closed.
    h.maturity = ui::rpttok::maturityOrClosed("MAT_DATE");
    h.address = [](clsRptDescribed& r) { return scssHolderList(r).bAddr; };
    h.phones = false;
    return ui::holderListDescription(std::move(h));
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
