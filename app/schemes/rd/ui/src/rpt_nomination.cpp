/*
 * Prints the nomination of one RD account, picked from a subscriber's accounts in a grid. The form
 * description offers the subscriber and the grid, the start function takes the picked account from
 * them into a new report, and the report's condition narrows the rows to that account. Most of the
 * work is done by shared one-account helpers; this code supplies the RD scheme code, columns and
 * names.
 */
#include <rd/rpt_nomination.h>

#include <ui/rpt_nominee_one.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::rd {

// The accountColumns and the accountTokens go together: a token reads its column from the row, so
// a column dropped from the first list must also leave the second.
clsPrRDNomination::clsPrRDNomination()
    : ui::clsSchemeRpt(ui::oneAccountNomineeDescription(
                           {.scheme = data::rules::SchemeCode::RD,
                            .caption = "RD Nomination",
                            .accountColumns = {"Card_No", "Pass_Date", "Deno_Amt"},
                            .accountTokens = {quillon::rptColumn("CARDNO", "Card_No"),
                                              quillon::rptColumn("ISSUEDATE", "Pass_Date"),
                                              ui::rpttok::amount("DENOMINATION", "Deno_Amt")}}),
                       gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

void clsPrRDNomination::addConditions(ui::RptFilter& f)
{
    // GetTransno is the member startNomination hands to the start helper, so both places must go
    // on naming the same field.
    ui::oneAccountNomineeCondition(f, data::rules::SchemeCode::RD, GetTransno);
}

ui::RptFormDesc nominationFormDesc()
{
    // The names qdbSubscriber and ssdbgAcInfo given to the controls here are repeated in
    // startNomination, which finds them by these texts.
    ui::RptFormDesc d = ui::selectionForm("frmPrRDNomination", "RD Nomination", kRptNomination);
    d.subscriber("qdbSubscriber", "Individual Selection");
    // The subscriber's RD accounts, whatever their status; in a group only this agency's.
    // Without an account there is nothing to print, and nothing to say.
    ui::holderAccountGrid(d, "ssdbgAcInfo", "qdbSubscriber", "RD_Main", "RD_IdNo", "Card_No, Acnt_No, Deno_Amt, Pass_Date",
                          {{.name = "Card_No", .caption = "Card No.", .width = 10},
                           {.name = "Acnt_No", .caption = "Account No.", .width = 12},
                           {.name = "Deno_Amt", .caption = "Denomination", .kind = dao::ColumnKind::Money, .width = 12},
                           {.name = "Pass_Date", .caption = "A/c Start Date", .kind = dao::ColumnKind::Date, .width = 12}},
                          "RD_IdNo");
    return ui::forgetValues(d);
}

void startNomination(ui::RptRequest& request)
{
    // Each run a new report.
    ui::oneAccountNomineeStart<clsPrRDNomination, &clsPrRDNomination::GetTransno>("ssdbgAcInfo", "qdbSubscriber")(request);
}

}  // namespace kd::schemes::rd
