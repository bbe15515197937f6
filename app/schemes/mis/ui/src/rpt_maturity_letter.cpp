/*
 * Prints maturity letters for the MIS accounts whose Mat_Date lies in the chosen range. take()
 * stores the choices and addConditions() turns them into the filter and the order; the order
 * decides which accounts stand next to each other and so share a letter.
 */
#include <mis/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

clsPrMISMatInti::clsPrMISMatInti()
    : clsMatLetterRpt(
          {.scheme = data::rules::SchemeCode::MIS, .caption = "MIS Maturity Intimation", .rows = misAccountRows()})
{
}

void clsPrMISMatInti::take(const ui::ListRptChoices& c)
{
    // Letters have no branch grouping.
    wise = c.brncWise() ? ui::RptWise::Subscriber : c.wise;
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    sAcnt = c.sAcnt;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

void clsPrMISMatInti::addConditions(ui::RptFilter& f)
{
    // An account already closed gets no letter, even with its Mat_Date inside the range.
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).text("Acnt_No", sAcnt);
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
    // Account-wise a subscriber gets a letter for each run of consecutive accounts.
    if (wise == ui::RptWise::Account)
        SetOrderBy("CAST(Acnt_No AS INTEGER), Acnt_No, Fmly_Sno, Mat_Date, MIS_IdNo");
    else
        SetOrderBy(ui::letterOrderBy(familyWise(), "Mat_Date, MIS_IdNo"));
}

}  // namespace kd::schemes::mis
