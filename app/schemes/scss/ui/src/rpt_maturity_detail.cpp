#include <scss/rpt_maturity_detail.h>

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <sorvik/libremote.h>

#include <vector>

namespace kd::schemes::scss {

namespace {

// The interest of the first broken quarter, from the pass date to the end of
// its calendar quarter, when that quarter ends within a month and a day of
// the pass date; blank when it ends later, 0.00 when no rate is in force.
dao::Variant scssFirstQuarterInterest(quillon::clsRptDescribed& r)
{
    const dao::Date pass = data::dateOf(r.Value("Pass_Date"));
    if (pass.isZero()) return std::string();
    sorvik::LibRemote lib;
    const auto due =
        GetSCSSIntDue(pass, data::curOf(r.Value("SCSS_Amt")), lib.NextMonth(pass).addDays(1), dao::Date());
    return due ? dao::Variant(ui::rptAmountText(*due)) : dao::Variant(std::string());
}

}  // namespace

clsPrSCSSMat::clsPrSCSSMat()
    : clsMatDetailRpt({.scheme = data::rules::SchemeCode::SCSS,
                       .caption = "SCSS Maturity Detail",
                       .rows = scssAccountRows(),
                       .dueTitle = " Senior Citizen Due Maturity List ",
                       .maturedTitle = " Senior Citizen Maturity List ",
                       .dueDateCaption = "Maturity",
                       .dueAmountCaption = "Maturity Amt.",
                       .interest = quillon::rptCallback("INTAMT", scssFirstQuarterInterest)})
{
}

void clsPrSCSSMat::take(const ui::ListRptChoices& c)
{
    bDueList = c.bDueList;
    bFmlyWise = c.fmlyWise();
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

void clsPrSCSSMat::addConditions(ui::RptFilter& f)
{
    namespace st = data::rules::AcntStatus;
    // Running accounts, extended ones included (they stay Normal), or those closed.
    f.oneOf("Status", bDueList ? std::vector<std::int32_t>{st::Normal}
                               : std::vector<std::int32_t>{st::Matured, st::Prematured, st::Expired});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom(dateColumn(), dStartDate).dateUpto(dateColumn(), dEndDate);
    // Each group together in the order of its name and key, by the list's date within it.
    const std::string date = dateColumn();
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, " + date + ", SCSS_IdNo" : "Indv_Name, Indv_Sno, " + date + ", SCSS_IdNo");
}

}  // namespace kd::schemes::scss
