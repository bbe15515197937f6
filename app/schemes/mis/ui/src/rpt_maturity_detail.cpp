/*
 * Lists MIS accounts by maturity in one of two forms, picked by bDueList: the accounts still
 * Normal, or those Matured, Prematured or Expired. The constructor gives the shared base its
 * titles, captions and rows. take() stores the choices, and addConditions() builds the filter and
 * order from them, so take() has to come first.
 */
#include <mis/rpt_maturity_detail.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::mis {

clsPrMISMat::clsPrMISMat()
    : clsMatDetailRpt({.scheme = data::rules::SchemeCode::MIS,
                       .caption = "MIS Maturity Detail",
                       .rows = misAccountRows(),
                       .dueTitle = " Due Maturity List ",
                       .maturedTitle = " Maturity List ",
                       .dueDateCaption = "Maturity Date",
                       .dueAmountCaption = "Maturity Amount",
                       .interest = mistok::monthlyInterest("INTAMT", "Open_Date")})
{
}

void clsPrMISMat::take(const ui::ListRptChoices& c)
{
    bDueList = c.bDueList;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    sAcnt = c.sAcnt;
    // These lists have no branch grouping.
    wise = c.brncWise() ? ui::RptWise::Subscriber : c.wise;
}

void clsPrMISMat::addConditions(ui::RptFilter& f)
{
    namespace st = data::rules::AcntStatus;
    f.oneOf("Status", bDueList ? std::vector<std::int32_t>{st::Normal}
                               : std::vector<std::int32_t>{st::Matured, st::Prematured, st::Expired});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).text("Acnt_No", sAcnt);
    // Both ends of the range and the sort below ask dateColumn(), which keeps the filter and the
    // order on the same date.
    f.dateFrom(dateColumn(), dStartDate).dateUpto(dateColumn(), dEndDate);
    // Within each group by the list's date.
    const std::string date = dateColumn();
    // The grouping column leads each order so that a group's rows stand together. The CAST puts
    // account 9 before 10, where plain text would put "10" first; Acnt_No after it parts "7" from
    // "07".
    switch (wise) {
        case ui::RptWise::Family:
            SetOrderBy("Fmly_Sno, " + date + ", MIS_IdNo");
            break;
        case ui::RptWise::Account:
            SetOrderBy("CAST(Acnt_No AS INTEGER), Acnt_No, Fmly_Sno, " + date + ", MIS_IdNo");
            break;
        default:
            SetOrderBy("Indv_Name, Indv_Sno, " + date + ", MIS_IdNo");
            break;
    }
}

}  // namespace kd::schemes::mis
