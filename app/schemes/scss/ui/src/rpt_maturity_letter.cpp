/*
 * Prepares the SCSS maturity intimation letters. take copies the user's choices into the report's
 * fields and addConditions turns those fields into the row filter and order, so take has to run
 * first.
 */
#include <scss/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

clsPrSCSSMatInti::clsPrSCSSMatInti()
    : clsMatLetterRpt(
          {.scheme = data::rules::SchemeCode::SCSS, .caption = "SCSS Maturity Intimation", .rows = scssAccountRows()})
{
}

void clsPrSCSSMatInti::take(const ui::ListRptChoices& c)
{
    bFmlyWise = c.fmlyWise();
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

void clsPrSCSSMatInti::addConditions(ui::RptFilter& f)
{
    // Passed and running; an extended account stays Normal.
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
    // SCSS_IdNo orders the accounts that mature on the same day.
    SetOrderBy(ui::letterOrderBy(bFmlyWise, "Mat_Date, SCSS_IdNo"));
}

}  // namespace kd::schemes::scss
