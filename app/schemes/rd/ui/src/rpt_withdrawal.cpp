/*
 * Prints the RD withdrawal report and describes the parameter form that starts it; it also
 * registers the withdrawal, advance cheque and maturity forms. The form's values become a
 * WdrlListFilter in printWithdrawals, and that filter gives both the SQL rows and their parameters
 * when the report object is built. Interest is calculated per account up to the chosen day, in the
 * form's grid and again in the report, with wdrlInterestUpto supplying the same day to both.
 */
#include <rd/rpt_withdrawal.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>

#include <rd/rpt_adv_chq_register.h>
#include <rd/rpt_maturity.h>
#include <rd/rules_rd.h>
#include <rd/services.h>

#include <kd/data/db_helpers.h>
#include <shell/forms.h>

#include <dao/clock.h>

namespace kd::schemes::rd {

namespace {

// These texts are also the values the form hands back: printWithdrawals compares with the second
// one to choose the order. What the user reads for it is set separately through showOption, so its
// spelling can change there without touching the comparison.
const char* const kWdrlOrders[] = {"Name Wise", "Account No. WIse"};

quillon::RptDescription wdrlDescription(const WdrlListFilter& f, dao::Date interestUpto, dao::Database db)
{
    using namespace quillon;
    // Only the rows are taken here. The constructor calls wdrlListRows again for the parameters,
    // so both calls must be given the same filter or the SQL and its values would not match.
    const RptRows rows = wdrlListRows(f);
    RptDescription d;
    d.reportId = kRptRDWithdrawals;
    d.captions = {"RD Withdrawal", "", ""};
    d.rows = rows.rows;
    d.groups = {{.id = 11, .column = "Grp_Key"}, {.id = 12, .column = "RD_IdNo"}};
    // When the list is grouped by subscriber, INDVNAME is left blank on the line, while
    // SUBSCRIBERNAME still carries the name.
    const bool bySubscriber = f.grouping == WdrlGrouping::Subscriber;
    const auto amount = ui::rpttok::amount;
    d.tokens = {
        rptRunTime("INDVNAME",
                   [bySubscriber](clsRptDescribed& r) {
                       return dao::Variant(bySubscriber ? std::string() : data::textOf(r.Value("Indv_Name")));
                   }),
        rptColumn("SUBSCRIBERNAME", "Indv_Name"),
        rptColumn("ACNTNO", "Acnt_No"),
        rptColumn("CARDNUMBER", "Card_No"),
        rptColumn("GRPNAME", "Grp_Name"),
        amount("WITHDRAWALAMOUNT", "Wdrl_Amt"),
        amount("DENOAMT", "Deno_Amt"),
        // An account never passed shows its opening date.
        rptRunTime("STARTDATE",
                   [](clsRptDescribed& r) {
                       // Both a null and a zero date count as never passed.
                       const dao::Variant pass = r.Value("Pass_Date");
                       return pass.isNull() || pass.toDate().isZero() ? r.Value("Open_Date") : pass;
                   }),
        ui::rpttok::accountType("ACCOUNTTYPE"),
        rptColumn("ACSTARTDATE", "Pass_Date"),
        rptColumn("WITHDRAWALDATE", "Wdrl_Date"),
        rptRunTime("WITHDRAWALBALANCE",
                   [](clsRptDescribed& r) {
                       // Adds withdrawal and interest balances, skipping nulls: 500 with a null
                       // interest balance gives 500, and two nulls give 0.
                       dao::Currency owed;
                       for (const char* c : {"Wdrl_Bal", "WdInt_Bal"})
                           if (!r.Value(c).isNull()) owed += r.Value(c).toCurrency();
                       return dao::Variant(ui::rptAmountText(dao::Variant(owed)));
                   }),
        ui::rpttok::branchName("ACCOUNTOFFICENAME", "Brnc_Sno"),
        // The interest to the day asked, worked out afresh for each account.
        rptRunTime("INTEREST",
                   [interestUpto, db](clsRptDescribed& r) mutable {
                       // An error is caught for each account, so one that cannot be worked out
                       // leaves its own cell blank and the remaining rows still print.
                       try {
                           return dao::Variant(ui::rptAmountText(dao::Variant(GetRDWdrlInterest(
                               static_cast<std::int32_t>(r.Value("RD_IdNo").toLong()), interestUpto, db))));
                       } catch (const dao::Error&) {
                           return dao::Variant(std::string());  // no rate in force: nothing to show
                       }
                   }),
        rptConstant("INTERESTUPTO", dao::Variant(interestUpto)),
        rptConstant("OPTION", std::string(wdrlGroupingName(f.grouping))),
        rptColumn("TRANDATE", "Tran_Date"),
        rptColumn("TRANAMT", "Tran_Amt"),
        rptGroupTotal("GRPTOTWDRLAMT", 11, "Tran_Amt"),
        rptGroupTotal("GRPTOTWDRLBAL", 11, "Acnt_Outstanding"),
        rptRunningTotal("RPTTOTWDRLAMT", "Tran_Amt"),
        rptRunningTotal("RPTTOTWDRLBAL", "Acnt_Outstanding"),
    };
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "INDVADDRESS");
    return d;
}

// The day the interest runs to: the Interest Upto date, else today.
dao::Date wdrlInterestUpto(const ui::RptParamValues& v)
{
    // A blank Upto box arrives as a zero date, which cannot serve as an end day for interest.
    const dao::Date upto = v.date("Upto");
    return upto.isZero() ? dao::Date::today() : upto;
}

}  // namespace

// The time of day is dropped from the interest date before it reaches the description, so the
// printed INTERESTUPTO and the calculation use the same plain day.
clsPrRDWithdrawal::clsPrRDWithdrawal(const WdrlListFilter& filter, dao::Date interestUpto, dao::Database db)
    : clsSchemeRpt(wdrlDescription(filter, interestUpto.dateOnly(), db), db, wdrlListRows(filter).params),
      filter_(filter)
{
    // The rows keep to the current agency themselves.
    setAgencyColumn("");
}

ui::RptFormDesc withdrawalFormDesc()
{
    // The control names given below, such as "Select", "AcntNo" and "Accounts", are the keys
    // printWithdrawals reads, so a rename must be made in both places. Each d.last() refers to the
    // control added just before it, which makes the order of these statements matter.
    ui::RptFormDesc d;
    d.formName = "frmPrRDWithdrawal";
    d.caption = "RD Withdrawal";
    d.reportId = kRptRDWithdrawals;
    d.keepOpen = true;
    d.forcePreview = true;  // shown in the preview, as its viewer always was
    ui::addHolderModes(d, "Select", "Select", ui::rptHolderModes(), rptlists::kPlainPickers,
                       {"&Subscriber", "Fa&mily", "City", "Locality", "Branch"});
    // Only accounts with a withdrawal, of the branch chosen (every branch while none is).
    d.account("AcntNo", "A/c No.",
              {.sql = "SELECT Acnt_No, iAcnt_No FROM RD_Main WHERE Wdrl_Amt > 0 AND (:Branch IS NULL OR Brnc_Sno = "
                      ":Branch)",
               .columns = {{.name = "Acnt_No", .caption = "Account No."}},
               .defaultOrder = "iAcnt_No"},
              "Acnt_No", "Acnt_No")
        .when("Select", ui::kRptModeBranch);
    // The account list is read through this database, and its :Branch condition lets every account
    // with a withdrawal through while no branch is chosen.
    d.last().database = &gdbPos;
    d.choice("OrderBy", "Order By :", {kWdrlOrders[0], kWdrlOrders[1]});
    d.last().start = std::string(kWdrlOrders[0]);
    d.showOption(kWdrlOrders[1], "Account No. Wise");
    d.check("OutStanding", "Outstanding Withdrawal Only");
    d.check("Continue", "Not Continued  A/C Also");
    // Withdrawals from a day (blank: all) up to the day the interest runs to.
    d.dateRange("From", "Upto", "Withdrawals &From", "Interest Upto Date:");
    d.last().allowBlank = true;
    d.last().from = dao::Date();
    d.last().upto = dao::Date::today();
    // This is a local copy, so swapping its stored interest column for a calculated one changes
    // this form's grid alone. The new column's name must equal the key given to computed below.
    dao::QueryDesc candidates = wdrlCandidateQuery(currentRDAgencyRules());
    // The interest is worked to the Interest Upto date as the grid is filled, not the stored balance.
    for (dao::QueryColumn& c : candidates.columns)
        if (c.name == "WdInt_Bal") c = {.name = "Interest", .caption = "Interest", .kind = dao::ColumnKind::Money};
    d.accounts("Accounts", candidates, "RD_IdNo");
    d.last().database = &gdbPos;
    // Runs with the form's current values, so the interest follows the date entered. The result is
    // Null on error, which leaves the cell empty instead of showing a zero that would read as no
    // interest due.
    d.last().computed["Interest"] = [](dao::Recordset& row, const ui::RptParamValues& v) -> dao::Variant {
        try {
            return dao::Variant(GetRDWdrlInterest(static_cast<std::int32_t>(row.value("RD_IdNo").toLong()),
                                                               wdrlInterestUpto(v)));
        } catch (const dao::Error&) {
            return dao::Variant(dao::Null);  // no rate in force: nothing to show
        }
    };
    // The user starts with nothing ticked, and earlier ticks are not brought back.
    d.last().tickAllAtStart = false;
    d.last().remember = false;
    d.last().allCaption = "     &Select All";
    d.last().noneCaption = "       &DeSelect All";
    return d;
}

void printWithdrawals(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    WdrlListFilter f;
    f.grouping = RDListGroupingOf(rptlists::modeGrouping(v, "Select"));
    f.byAccountNo = v.text("OrderBy") == kWdrlOrders[1];
    // Codes fall back to 0 when nothing is chosen; the branch test below treats 0 as no branch.
    f.indv = v.code("Subscriber", 0);
    f.fmly = v.code("Family", 0);
    f.city = v.code("City", 0);
    f.locality = v.code("Locality", 0);
    f.branch = v.code("Branch", 0);
    // An account number counts only together with a branch, so one left in the box after switching
    // to another mode does not narrow the list.
    if (f.branch > 0) f.acntNo = v.text("AcntNo");
    f.allStatuses = v.checked("Continue");
    f.outstandingOnly = v.checked("OutStanding");
    f.from = v.date("From");
    // The filter keeps the date as entered, even when blank; only the interest date passed to the
    // report below falls back to today.
    f.upto = v.date("Upto");
    f.accounts = v.tickedCodes("Accounts");
    f.agency = currentRDAgencyRules();
    request.print(std::make_shared<clsPrRDWithdrawal>(f, wdrlInterestUpto(v)));
}

void registerReportFormsWdrlMaturity(const shell::FormRegistrar& reg)
{
    // Returns the opened form so that a caller can adjust it; the maturity entry tests the pointer
    // before using it.
    auto open = [](ui::RptFormDesc desc, ui::RptStart start) {
        return ui::OpenRptParams(desc, std::move(start), shell::mainWindowWidget());
    };
    reg("frmPrRDWithdrawal",
                        [open](const shell::FormCall&) { open(withdrawalFormDesc(), printWithdrawals); });
    reg("frmPrRDAdvChqDue",
                        [open](const shell::FormCall&) { open(advChqRegisterFormDesc(), printAdvChqRegister); });
    reg("frmPrRDMatDetail", [open](const shell::FormCall& c) {
        // Without an argument the kind is 1; a call whose first argument is 2 opens kind 2. The
        // print callback captures the number by value because it runs after this handler has
        // returned.
        const int kind = c.args.empty() ? 1 : static_cast<int>(c.args[0].toLong());
        if (ui::frmRptParams* f = open(maturityFormDesc(kind), [kind](ui::RptRequest& r) { printMaturity(kind, r); }))
            followMaturityGrouping(*f);
    });
}

}  // namespace kd::schemes::rd
