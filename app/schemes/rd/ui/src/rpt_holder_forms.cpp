/*
 * Three RD reports are set up here, each as a function that describes its form and one that copies
 * the form's values into a fresh report object for request.print. The two halves meet only through
 * control names such as qdbAcno, plain strings the compiler cannot check, so a name changed in one
 * must be changed in the other. The account list and the collection due detail share hfModes for
 * their selection modes and pickers. The lapsed accounts form has its own mode captions and a grid
 * filled by the lapsed accounts query. The registration at the end ties each pair to its form
 * name.
 */
#include <rd/rpt_holder_lists.h>
#include <ui/rptselect.h>

#include <rd/services.h>

#include "rpt_holder_common.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <widgets/messages.h>

#include <dao/text.h>

#include <QPushButton>

namespace kd::schemes::rd {

namespace {

// The four selection modes with their pickers: each mode shows its own.
void hfModes(ui::RptFormDesc& d, bool withAccount)
{
    using namespace rptlists;
    // The captions follow the order of kQdbPickers: subscriber, family, city, locality, branch.
    ui::addHolderModes(d, "optGrpOrder", "Selection", ui::rptHolderModes(), kQdbPickers,
                       {"&Subscriber", "Fa&mily", "C&ity", "&Locality", "&Branch"});
    if (withAccount) {
        dao::QueryDesc accounts;
        // The picker offers the numbers of the branch chosen (of every branch while none is).
        accounts.sql = "SELECT Acnt_No FROM RD_Main WHERE (:qdbBrnch IS NULL OR Brnc_Sno = :qdbBrnch)";
        accounts.defaultOrder = "Acnt_No";
        // The account picker belongs to the Branch mode alone, the mode that also offers the
        // branch its query binds as :qdbBrnch.
        d.account("qdbAcno", "A/c &No", accounts, "Acnt_No", "Acnt_No")
            .when("optGrpOrder", ui::kRptModeBranch);
        // last() is the field added just before, so this line must stay directly after the account
        // picker.
        d.last().database = &gdbPos;
    }
}

}  // namespace

// ---- the account-holder list --------------------------------------------------

ui::RptFormDesc accountListForm()
{
    // Every run goes to the screen.
    ui::RptFormDesc d = ui::selectionForm("frmPrRDAccount", "RD A/c Holder List ", 1152);
    hfModes(d, true);
    d.check("chkExtend", "Extended", true);
    d.check("chkMatured", "Matured", true);
    d.check("chkContinue", "Continue", true);
    d.check("chkTrans", "Transferred", true);
    ui::blankDateRange(d, "mhdDateFrom", "mhdDateUpto", "From", "Upto");
    d.check("chkAdd", "Print Address", true);
    d.check("chkBalWithRebPen", "Balance With Rebate/Penalty", true);
    // An empty text lets the run go ahead; any other text is the reason it is refused.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        // Grouping 3 is Locality, the third of the four modes. The two blank() results differ when
        // just one picker is filled, so a City without a Locality is refused, while both filled or
        // both blank pass. The other modes skip the test.
        if (rptlists::modeGrouping(v, "optGrpOrder") == 3 &&
            v.blank("qdbCity") != v.blank("qdbLocality"))
            return "Either select both(City And Locality) values or leave them blank.";
        return {};
    };
    return d;
}

void printAccountList(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrRDAccount>();
    report->bMatured = v.checked("chkMatured");
    report->bContinue = v.checked("chkContinue");
    report->bTransfer = v.checked("chkTrans");
    report->bExtended = v.checked("chkExtend");
    report->iGrpOrder = rptlists::modeGrouping(v, "optGrpOrder");
    // The report is itself the selection that takes the codes, and a picker left blank arrives as
    // -1.
    rptlists::takeHolderCodes(v, rptlists::kQdbPickers, *report);
    report->sRdAcnt = dao::trim(v.text("qdbAcno"));
    report->dDateFrom = v.date("mhdDateFrom");
    report->dDateUpto = v.date("mhdDateUpto");
    report->bPrintAdd = v.checked("chkAdd");
    report->bPrintBalWithRebPen = v.checked("chkBalWithRebPen");
    // Printing comes last because the run works from the fields set above.
    request.print(report);
}

// ---- the collection due detail ------------------------------------------------

ui::RptFormDesc collectionDueForm()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDCollectionDue";
    d.caption = "RD Collection Due Detail";
    d.reportId = 1168;
    d.keepOpen = true;
    d.printSetup = false;
    d.printParams.bPrintToScreen = true;  // as the report class starts them
    // No validate is set on this form, so a City without a Locality goes through to the report,
    // unlike in accountListForm.
    hfModes(d, true);
    ui::blankDateRange(d, "mhdDateFrom", "mhdDateUpto", "From", "Upto");
    d.check("chkContinued", "Not Continued A/c(s) Also", false);
    return d;
}

void printCollectionDue(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrRDCollectionDue>();
    report->iGrpOrder = rptlists::modeGrouping(v, "optGrpOrder");
    rptlists::takeHolderCodes(v, rptlists::kQdbPickers, *report);
    report->sRdAcnt = dao::trim(v.text("qdbAcno"));
    report->dDateFrom = v.date("mhdDateFrom");
    report->dDateUpto = v.date("mhdDateUpto");
    report->bContinue = v.checked("chkContinued");
    request.print(report);
}

// ---- the lapsed accounts ------------------------------------------------------

namespace {
// These captions serve twice: as the options of the form and as the texts printLapsedAccounts
// looks the choice up by. With a caption spelt differently in one place, the lookup would find
// nothing and the run would group by branch.
const char* const kHfLapsedBranch = "&Branch Wise";
const char* const kHfLapsedLocality = "&Locality Wise";
const char* const kHfLapsedFamily = "&Family Wise";
const char* const kHfLapsedSubscriber = "&Subscriber Wise";
}  // namespace

ui::RptFormDesc lapsedAccountsForm()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDLapsedAcnt";
    d.caption = "Lapsed RD A/cs Details: A/Cs Unpaid Continuously for 7 Months";
    d.reportId = 1171;
    d.keepOpen = true;
    d.forcePreview = true;
    d.gridCount = "Total Lapsed A/Cs : ";
    d.text("MhILapsedMonth", "Lapsed No. of Months:", "0");
    d.date("mhdDateUpto", "Lapsed on Date");
    // This sets the starting value of the date field just added, worked out from the day the form
    // is opened.
    d.last().from = RDLapsedAsOnDefault(dao::Date::today());
    ui::addHolderModes(d, "optSelection", "Selection Criteria",
                       {{kHfLapsedBranch, ui::RptHolderPick::Branch},
                        {kHfLapsedLocality, ui::RptHolderPick::Locality},
                        {kHfLapsedFamily, ui::RptHolderPick::Family},
                        {kHfLapsedSubscriber, ui::RptHolderPick::Subscriber}},
                       rptlists::kQdbPickers, {"&Subscriber", "Fa&mily", "City", "Locality", "&Branch"});

    // The query comes with bind names of its own, and the loop below renames each to the control
    // that supplies it, so :AsOn becomes :mhdDateUpto. The colon is part of the search, which
    // leaves column names alone. After a hit at position 40 the search resumes at 41, so every
    // occurrence is replaced and the new text is not matched again. The grid is built subscriber
    // wise, whatever grouping is picked for the print.
    dao::QueryDesc grid = RDLapsedGridQuery(RDListGrouping::Subscriber, currentAgencyRules());
    // The grid reads the form's values under the names the query binds.
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {":AsOn", ":mhdDateUpto"}, {":Bound", ":MhILapsedMonth"}, {":Subscriber", ":qdbSubscriber"},
             {":Family", ":qdbFamily"}, {":City", ":qdbCity"}, {":Locality", ":qdbLocality"},
             {":Branch", ":qdbBrnch"}})
        for (auto at = grid.sql.find(from); at != std::string::npos; at = grid.sql.find(from, at + 1))
            grid.sql.replace(at, std::string(from).size(), to);
    grid.columns = {{.name = "Indv_Name", .caption = "Subscriber Name"},
                    {.name = "Acnt_No", .caption = "Account No"},
                    {.name = "Card_No", .caption = "Card No"},
                    {.name = "Deno_Amt", .caption = "Deno. Amt", .kind = dao::ColumnKind::Money},
                    {.name = "DueMnth", .caption = "Due Mnth", .kind = dao::ColumnKind::Integer},
                    {.name = "Regular_Bal", .caption = "Deposited Amount", .kind = dao::ColumnKind::Money},
                    {.name = "FUP_Date", .caption = "FUP Date", .kind = dao::ColumnKind::Date},
                    {.name = "RD_IdNo", .caption = "Rd_IdNo", .kind = dao::ColumnKind::Integer}};
    // RD_IdNo is the key of a grid row, so it has to stay among the columns above.
    d.accounts("ssdbgAcInfo", grid, "RD_IdNo");
    d.last().database = &gdbPos;
    rptlists::tickedByHand(d.last(), "&Select All", "&Deselect All");  // the form's own message below
    // Nothing lapsed: said at once, and OK waits for a fill that finds accounts.
    d.last().filled = [](ui::frmRptParams& form) {
        // This counts the rows of the grid, not the ticks: OK can be enabled with nothing ticked,
        // and validate then answers.
        const bool any = !form.gridKeys("ssdbgAcInfo").empty();
        form.cmdOk->setEnabled(any);
        if (!any) widgets::MsgBox("No Entry Found", widgets::msgbox::Information, "RD Laps Acnt");
    };
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const std::string months = dao::trim(v.text("MhILapsedMonth"));
        // Only digits pass, so "7.5" and "-3" are refused. A blank passes and is printed as 0
        // months.
        if (!months.empty() && months.find_first_not_of("0123456789") != std::string::npos)
            return "Lapsed No. of Months must be a whole number.";
        // The ticks only say printing goes ahead: the report lists every lapsed account.
        if (v.ticked("ssdbgAcInfo").empty()) return "No Record Found";
        return {};
    };
    return ui::forgetValues(d);
}

// The grouping number is the place of the picked caption in the list below: Subscriber wise gives
// 1, Family wise 2 and Locality wise 3. Branch wise is not in the list, so the lookup gives 0 and
// the fallback 4 applies.
void printLapsedAccounts(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrRDLapsAcntList>();
    // Branch wise, and any other, groups by branch.
    report->iGrpOrder =
        rptlists::pickedGrouping(v, "optSelection", {kHfLapsedSubscriber, kHfLapsedFamily, kHfLapsedLocality}, 4);
    rptlists::takeHolderCodes(v, rptlists::kQdbPickers, *report);
    const std::string months = dao::trim(v.text("MhILapsedMonth"));
    // A blank is tested first because std::stoi throws on an empty string.
    report->iLapsedMonths = static_cast<std::int16_t>(months.empty() ? 0 : std::stoi(months));
    report->dDateUpto = v.date("mhdDateUpto");
    request.print(report);
}

// The descriptions are built inside the lambdas, so the default lapse date and the agency rules
// are taken afresh at each opening.
void registerReportFormsHolderLists(const shell::FormRegistrar& add)
{
    add("frmPrRDAccount", [](const shell::FormCall&) { ui::OpenRptParams(accountListForm(), printAccountList); });
    add("frmPrRDCollectionDue",
        [](const shell::FormCall&) { ui::OpenRptParams(collectionDueForm(), printCollectionDue); });
    add("frmPrRDLapsedAcnt",
        [](const shell::FormCall&) { ui::OpenRptParams(lapsedAccountsForm(), printLapsedAccounts); });
}

}  // namespace kd::schemes::rd
