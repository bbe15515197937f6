/*
 * Builds the savings-bank nominee report for one account and the form that starts it. The
 * constructor passes a shared one-account description to the report base, and addConditions
 * narrows the rows to the account id. The opening joins the form's layout to a start step that
 * takes the account from the grid, the grid itself being filled for the chosen subscriber.
 */
#include <sb/rpt_nomination.h>

#include <ui/rpt_nominee_one.h>
#include <ui/rptlists.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::sb {

clsPrSBNomi::clsPrSBNomi()
    : clsSBRpt(ui::oneAccountNomineeDescription({.scheme = data::rules::SchemeCode::SB,
                                                 .caption = "SB Nominee Detail",
                                                 .accountColumns = {"Start_Date", "Acnt_Bal"},
                                                 .accountTokens = {quillon::rptColumn("STARTDATE", "Start_Date"),
                                                                   ui::rpttok::amount("ACNTBAL", "Acnt_Bal")},
                                                 .reportDate = true}))
{
}

void clsPrSBNomi::addConditions(ui::RptFilter& f)
{
    // GetSBID is a data member, not a call. The start step in sbNomineeOpening is given a pointer
    // to it, so it has to hold the account id before the conditions are built.
    ui::oneAccountNomineeCondition(f, data::rules::SchemeCode::SB, GetSBID);
}

ui::RptFormDesc sbNomineeFormDesc()
{
    ui::RptFormDesc d = sbReportForm(SBRpt::Nominee);
    // The picker comes before the accounts grid, which names it as the source of its holder.
    sbSubscriberPicker(d, sbnomctl::Subscriber, "Individual", false);
    // The client's SB accounts (in a group only this agency's), numbered in the order they were opened.
    ui::holderAccountGrid(d, sbnomctl::Accounts, sbnomctl::Subscriber, "SB_Main", "SB_IdNo",
                          "ROW_NUMBER() OVER (ORDER BY SB_IdNo) AS Sr, Acnt_No, Start_Date, Acnt_Bal",
                          {{.name = "Sr", .caption = "Sr.", .width = 4},
                           {.name = "Acnt_No", .caption = "Account No", .width = 12},
                           {.name = "Start_Date", .caption = "Start Date", .kind = dao::ColumnKind::Date, .width = 11},
                           {.name = "Acnt_Bal", .caption = "A/c Balance", .kind = dao::ColumnKind::Money, .width = 14}},
                          "SB_IdNo");
    return d;
}

SBReportOpening sbNomineeOpening()
{
    // One report for the opening, made at the first Ok that has an account.
    return {sbNomineeFormDesc(), ui::oneAccountNomineeStart<clsPrSBNomi, &clsPrSBNomi::GetSBID>(
                                     sbnomctl::Accounts, sbnomctl::Subscriber, true)};
}

}  // namespace kd::schemes::sb
