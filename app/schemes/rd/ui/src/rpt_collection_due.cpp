/*
 * Describes the RD collection due detail list and ties the user's choices to its query.
 * cdDescription takes the rows from RDCollectionDueListQuery with an empty filter, and
 * addConditions calls the same function again with the real choices to get the condition, its
 * parameters and the order. The tokens print each row's columns and sums at three levels: account,
 * outer group and whole report.
 */
#include <rd/rpt_holder_lists.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>

#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>

namespace kd::schemes::rd {

namespace {

using namespace rptlists;

// Group 11 is the outer grouping, group 12 one account.
constexpr std::int16_t kCdOuter = 11;
constexpr std::int16_t kCdAccount = 12;

quillon::RptDescription cdDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1168;
    d.captions = {"RD Collection Due Detail", "", ""};
    // The description is built while the report is still being constructed, before any choice is
    // set, so the filter is empty and only .rows is taken from the result.
    d.rows = RDCollectionDueListQuery({}, RDListGrouping::None, false).rows;
    d.rows.columns = moneyColumns({"Tran_Amt", "Pnlt_Amt", "Rebate_Amt", "NetDeposit", "Due_Collection", "Deno_Amt"});
    d.groups = {outerGroup<clsPrRDCollectionDue>(kCdOuter), {.id = kCdAccount, .column = "RD_IdNo"}};
    d.tokens = {
        // The holder's heading is the name as posted.
        ui::rpttok::of<clsPrRDCollectionDue>(
            "GRPNAME", [](clsPrRDCollectionDue& r) { return RDListGroupHeading(r.grouping(), r.Rows(), "Indv_NmPst"); }),
        nameUnlessSubscriberWise<clsPrRDCollectionDue>("INDVNAME"),
        rptColumn("SUBSCRIBERNAME", "Indv_Name"),
        rptColumn("ACCOUNTNO", "Acnt_No"),
        rptColumn("CARDNO", "Card_No"),
        rptColumn("ISSUEDATE", "Pass_Date"),
        ui::rpttok::accountType("ACCOUNTTYPE"),
        amountColumn("DENOMINATION", "Deno_Amt"),
        rptColumn("ACCOUNTOFFICENAME", "BrncName"),
        rptColumn("DEPOSITDATE", "Tran_Date"),
        amountColumn("DEPOSITAMOUNT", "Tran_Amt"),
        amountColumn("PENALTYAMOUNT", "Pnlt_Amt"),
        amountColumn("REBATEAMOUNT", "Rebate_Amt"),
        amountColumn("COLLDUE", "Due_Collection"),
        amountColumn("NETDEPOSIT", "NetDeposit"),
    };
    // Totals of the rows walked, whatever the layout asks.
    addSums(d.tokens, kCdAccount,
            {{"ACNTTOTDEPO", "~ACNTDEPO", "Tran_Amt"},
             {"ACNTTOTPNLT", "~ACNTPNLT", "Pnlt_Amt"},
             {"ACNTTOTREBATE", "~ACNTREBATE", "Rebate_Amt"},
             {"ACNTTOTNETAMT", "~ACNTNET", "NetDeposit"},
             {"ACNTTOTCOLLDUE", "~ACNTDUE", "Due_Collection"}});
    addSums(d.tokens, kCdOuter,
            {{"GRPTOTDEPO", "~GRPDEPO", "Tran_Amt"},
             {"GRPTOTPNLT", "~GRPPNLT", "Pnlt_Amt"},
             {"GRPTOTREBATE", "~GRPREBATE", "Rebate_Amt"},
             {"GRPTOTNETAMT", "~GRPNET", "NetDeposit"},
             {"GRPTOTCOLLDUE", "~GRPDUE", "Due_Collection"}});
    // Level 0 is the whole report. RPTTOTDEPO adds up NetDeposit, whereas ACNTTOTDEPO and
    // GRPTOTDEPO add up Tran_Amt, so the report figure is not the sum of the group figures of
    // similar name.
    addSums(d.tokens, 0, {{"RPTTOTDEPO", "~RPTNET", "NetDeposit"}, {"RPTCOLLDUE", "~RPTDUE", "Due_Collection"}});
    return d;
}

}  // namespace

clsPrRDCollectionDue::clsPrRDCollectionDue() : ui::clsSchemeRpt(cdDescription(), gdbPos)
{
    setHolderFields(true);
}

void clsPrRDCollectionDue::addConditions(ui::RptFilter& f)
{
    RDCollectionDueFilter cf;
    cf.subscriber = nIndv;
    cf.family = nFmly;
    cf.city = nCity;
    cf.locality = nLoclty;
    cf.branch = nBranch;
    cf.acntNo = sRdAcnt;
    cf.from = dDateFrom;
    cf.upto = dDateUpto;
    // Condition, parameters and order come from one result, so they fit each other. The order
    // depends on grouping() and is therefore set here, not in the description. bContinue is passed
    // negated.
    const RDListQuery q = RDCollectionDueListQuery(cf, grouping(), !bContinue);
    f.always(q.where, q.params);
    SetOrderBy(q.orderBy);
}

}  // namespace kd::schemes::rd
