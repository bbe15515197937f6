/*
 * Lists RD deposits with totals by account, by grouping and for the run, and caps a run at 100
 * pages. The form keeps one report object; on OK its values are copied into that object, which
 * builds its row conditions and order from them when it loads. Load counts the rows, warns when
 * there are many and sets the page cap, and EndPrint tells the user if the cap cut the run short.
 * The grouping number 1 to 4 ties the group key, the row order and the heading together, so these
 * must change as one.
 */
#include <rd/rpt_payin.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>

#include <rd/rd_posting_util.h>
#include <kd/data/db_helpers.h>

#include "rpt_holder_common.h"

#include <rd/payin_list.h>
#include <rd/report_queries.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_print.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/text.h>

namespace kd::schemes::rd {

namespace {

using quillon::RptDescription;
using quillon::clsRptDescribed;

}  // namespace

// describe gets this before the base class is built, so it may keep the pointer for later but must
// not read a member through it.
clsPrRDDeposit::clsPrRDDeposit() : clsSchemeRpt(describe(this), gdbPos) {}

quillon::RptDescription clsPrRDDeposit::describe(clsPrRDDeposit* self)
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kPayInReport;
    d.captions = {"RD Pay-in List", "", ""};
    d.rows = RDPayInRows();
    // The tokens and the group key hold this bare pointer and read the report's fields at print
    // time. They stay valid as long as the report stays where it is; a copied report would still
    // read the old one.
    clsPrRDDeposit* const me = self;
    // Group keys are ids: the grouping's, then the account's.
    d.groups = {{.id = 11, .key = [me](clsRptDescribed& r) { return ui::holderPlaceKey(r, me->iGrpOrder); }},
                {.id = 12, .column = "RD_IdNo"}};
    // Tokens for the rows come first, then the addresses, then the totals.
    d.tokens = rowTokens(me);
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "INDVADDRESS");
    for (RptDescToken& t : totalTokens(me)) d.tokens.push_back(std::move(t));
    return d;
}

// A deposit and its account.
std::vector<quillon::RptDescToken> clsPrRDDeposit::rowTokens(clsPrRDDeposit* me)
{
    using namespace quillon;
    return {
        ui::rpttok::of<clsPrRDDeposit>("GRPNAME", &clsPrRDDeposit::groupName),
        rptlists::nameUnlessSubscriberWise<clsPrRDDeposit>("INDVNAME"),
        quillon::rptTextColumn("SUBSCRIBERNAME", "Indv_Name"),
        quillon::rptTextColumn("CARDNO", "Card_No"),
        quillon::rptTextColumn("ACCOUNTNO", "Acnt_No"),
        quillon::rptTextColumn("ISSUEDATE", "Pass_Date"),
        ui::rpttok::accountType("ACCOUNTTYPE"),
        ui::rpttok::amount("DENOMINATION", "Deno_Amt"),
        quillon::rptTextColumn("DEPOSITDATE", "Tran_Date"),
        ui::rpttok::of<clsPrRDDeposit>("DEPOSITAMOUNT", &clsPrRDDeposit::amountWithMode),
        rptRunTime("CHQNO",
                   [me](clsRptDescribed&) {
                       // The values 3, 4 and 5 pick the three captions by by - 3. A deposit with
                       // Depo_By 4 and Chk_No 120 prints "(DD No : 120)"; outside that range, or
                       // without the deposit marks, the text is empty.
                       const int by = data::longOf(me->Value("Depo_By"));
                       if (!me->bDepostChk || by < 3 || by > 5) return dao::Variant(std::string());
                       static const char* const kinds[] = {"(Chq No : ", "(DD No : ", "(PO No : "};
                       return dao::Variant(kinds[by - 3] + posting::textOf(me->Value("Chk_No")) + ")");
                   }),
        rptRunTime("BANKNAME",
                   [me](clsRptDescribed&) {
                       // Trimmed first, so a bank name of blanks alone prints nothing instead of
                       // an empty pair of brackets.
                       const std::string bank = dao::trim(posting::textOf(me->Value("Chk_Bank")));
                       if (!me->bDepostChk || data::longOf(me->Value("Depo_By")) <= 2 || bank.empty()) return dao::Variant(std::string());
                       return dao::Variant("(Bank Name : " + bank + ")");
                   }),
        ui::rpttok::amount("REBATEAMOUNT", "Rebate_Amt"),
        ui::rpttok::amount("PENALTYAMOUNT", "Pnlt_Amt"),
        ui::rpttok::amount("NETDEPOSIT", "Net_Amt"),
        ui::rpttok::branchName("ACCOUNTOFFICENAME", "Brnc_Sno"),
    };
}

// The account's, the grouping's and the run's totals.
std::vector<quillon::RptDescToken> clsPrRDDeposit::totalTokens(clsPrRDDeposit* me)
{
    using namespace quillon;
    // With the deposit marks, the cash and the cheques are totalled apart.
    auto byMode = [me](const char* caption, std::string kept) {
        // kept is the name of a running total, read when the token prints, so that total must be
        // among the report's tokens; the two used here are the first entries of the list below.
        return [me, caption, kept](clsRptDescribed&) {
            return dao::Variant(me->bDepostChk ? caption + ui::rptAmountText(me->Token(kept)) : std::string());
        };
    };
    std::vector<RptDescToken> t = {
        rptRunningTotal("kdRpCash", "Cash_Amt"),
        rptRunningTotal("kdRpChq", "Chq_Amt"),
        rptRunTime("RPTTOTDEPINCASH", byMode("TOTAL DEPOSIT (In Cash) : ", "kdRpCash")),
        rptRunTime("RPTTOTDEPINCHQ", byMode("TOTAL DEPOSIT (In Chq/DD/PO) : ", "kdRpChq")),
    };
    // The run's net total is held under kdRpNet and shown as RPTTOTDEPO.
    rptlists::addSums(t, 0, {{"RPTTOTDEPO", "kdRpNet", "Net_Amt"}}, true);
    // The account's (group 12) and the grouping's (group 11) sums of each column.
    for (const auto& [level, group] : {std::pair{"ACNT", 12}, std::pair{"GRP", 11}})
        for (const auto& [name, column] : {std::pair{"DEPO", "Tran_Amt"}, std::pair{"PNLT", "Pnlt_Amt"},
                                           std::pair{"REBATE", "Rebate_Amt"}, std::pair{"NETAMT", "Net_Amt"}}) {
            // Each pass adds a pair: the hidden sum and the token that shows it. Level ACNT with
            // DEPO gives kdACNTDEPO, the sum of Tran_Amt over group 12, shown as ACNTTOTDEPO;
            // level GRP gives kdGRPDEPO over group 11, shown as GRPTOTDEPO. The layout finds them
            // by these built names.
            const std::string sum = std::string("kd") + level + name;
            t.push_back(rptGroupTotal(sum, static_cast<std::int16_t>(group), column));
            t.push_back(rptlists::amountOrZeroOf(std::string(level) + "TOT" + name, sum));
        }
    return t;
}

// Turns the fields that printPayIn filled into the conditions and order of the rows, so the fields
// must be set before the report loads.
void clsPrRDDeposit::addConditions(ui::RptFilter& f)
{
    // No account ticked: nothing is listed.
    if (rdIds.empty())
        f.always("1 = 0");
    else
        f.oneOf("RD_IdNo", rdIds);
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Indv_City", nCity).serial("City_Locat", nLoclty);
    f.serial("Brnc_Sno", nBranch).text("Acnt_No", sRdAcnt);
    f.dateFrom("Tran_Date", dDateFrom).dateUpto("Tran_Date", dDateUpto);
    // Unless accounts not continued are asked for too, the rows are held to Status 1.
    if (!bContinue) f.always("Status = 1");
    f.always(payInKindCondition(""), {{"Regular", bRegular}, {"Penalty", bPenalty}, {"Rebate", bRebate}});
    // Rows by the grouping's ids (its names first, so groups follow by name), then by account.
    static const char* const orders[] = {"", "Indv_NmPst, Indv_Sno, ", "Fmly_Name, Fmly_Sno, ",
                                         "City, Indv_City, Locat, City_Locat, ", "Brnc_Sno, "};
    // Equal group keys must come in one run of rows, or a group would open twice and its totals
    // split. Grouping 2 gives "Fmly_Name, Fmly_Sno, iAcnt_No, RD_IdNo, Tran_Date, Tran_Idno"; the
    // ids after the names keep two families of one name apart. A grouping outside 1 to 4 has no
    // lead and sorts by account alone.
    const std::string lead = iGrpOrder >= 1 && iGrpOrder <= 4 ? orders[iGrpOrder] : "";
    SetOrderBy(lead + "iAcnt_No, RD_IdNo, Tran_Date, Tran_Idno");
}

// Returns false at once when the base load fails, before anything is counted or said.
bool clsPrRDDeposit::Load()
{
    if (!clsSchemeRpt::Load()) return false;
    dao::Recordset rows = OpenRows();
    // Counting stops one row past kManyRows, which is enough to know the limit is exceeded without
    // reading a long list to its end. The rows are opened for this count and closed again.
    int count = 0;
    for (; !rows.eof() && count <= kManyRows; rows.moveNext()) ++count;
    rows.close();
    // Set on each load, so a later run of the same report object can warn again. It also keeps
    // EndPrint from giving a second message after this one.
    told_ = count > kManyRows;
    if (told_)
        widgets::MsgBox(" Data Selected is 'Too Much' it may or may not be Printed within Limited Pages. \r\n"
                        " You are requested to Print the Report 'Page Range Wise'. Max 100 Pages can be Printed at "
                        "a time\r\n You can Select Range From 'Print Setup' on the Form during Selection of Data. "
                        "\r\n\r\nFirst   '100'  Pages are Printed Right Now.",
                        widgets::msgbox::Information | widgets::msgbox::OKOnly);
    // At most 100 pages a run, from the first page asked for; a range the user chose stands.
    capped_ = false;
    // The cap applies where the last page was left open. From page 1 it ends at page 100, from
    // page 5 at page 104.
    if (auto p = oRptPrintParams(); p && p->iPageUpto == quillon::rptPAGE_TO_END) {
        p->iPageUpto = p->iPageFrom + 99;
        capped_ = true;
    }
    return true;
}

// The base class finishes first; the report object is then asked whether it stopped at the last
// page allowed.
void clsPrRDDeposit::EndPrint(bool bAbort)
{
    clsSchemeRpt::EndPrint(bAbort);
    // Fewer rows than the warning above can still fill more than the cap's
    // pages: a run cut there says so, once.
    const auto run = oReport();
    // Says nothing when the user chose the range, when Load has already warned, when there is no
    // report object, or when the run ended before the cap.
    if (!capped_ || told_ || !run || !run->StoppedAtLastPage()) return;
    told_ = true;
    widgets::MsgBox(" The Report stopped at Page " + std::to_string(oRptPrintParams()->iPageUpto) +
                        " or more. Max 100 Pages can be Printed at a time\r\n"
                        " You can Select Range From 'Print Setup' on the Form during Selection of Data. ",
                    widgets::msgbox::Information | widgets::msgbox::OKOnly);
}

std::string clsPrRDDeposit::groupName()
{
    // The cases use the same numbers as the row order in addConditions. Without a grouping the
    // heading is empty.
    switch (iGrpOrder) {
    case 1: return posting::textOf(Value("Indv_NmPst"));
    case 2: return "Family Name : " + dao::trim(posting::textOf(Value("Fmly_Name")));
    case 3: return "City Name : " + posting::textOf(Value("City")) + "     Locality : " + posting::textOf(Value("Locat"));
    case 4:
        return "Branch Name : " +
               data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(Value("Brnc_Sno"))));
    default: return {};
    }
}

// The printed amount, followed by how it was paid when the deposit marks are asked for.
std::string clsPrRDDeposit::amountWithMode()
{
    const std::string amount = ui::rptAmountText(Value("Tran_Amt"));
    if (!bDepostChk) return amount;
    // Up to 2 counts as cash, 3 to 5 pick their mark by by - 3, and a higher value prints an empty
    // text in place of the amount. An amount with Depo_By 5 ends in "-Pay Order".
    const int by = data::longOf(Value("Depo_By"));
    if (by <= 2) return amount + "-Cash";
    static const char* const marks[] = {"-Chq.", "-DD", "-Pay Order"};
    return by <= 5 ? amount + marks[by - 3] : std::string();
}

ui::RptFormDesc payInFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDDeposit";
    d.caption = "RD Deposit";
    d.reportId = kPayInReport;
    d.keepOpen = true;
    d.forcePreview = true;  // every OK goes to the screen, whatever Print Setup chose
    d.gridCount = "Records =";
    ui::addHolderModes(d, "Mode", "Select", ui::rptHolderModes(), rptlists::kPlainPickers,
                       {"Subscriber", "Family", "City", "Locality", "Branch Name"});
    // Narrows the account picker by branch; the picker is offered in branch mode.
    dao::QueryDesc acnt;
    // The picker follows the branch chosen (every branch while none is).
    acnt.sql = "SELECT RD_IdNo, Acnt_No, iAcnt_No FROM RD_Main WHERE (:Branch IS NULL OR Brnc_Sno = :Branch)";
    acnt.defaultOrder = "iAcnt_No, Acnt_No";
    d.account("Account", "A/c No.", acnt, "RD_IdNo", "Acnt_No").when("Mode", ui::kRptModeBranch);
    d.last().database = &gdbPos;
    ui::blankDateRange(d, "From", "Upto", "From", "Upto");
    d.check("Regular", "Regular Deposits", true);
    d.check("Penalty", "Penalty Deposit", true);
    d.check("Rebate", "Rebate Deposit", true);
    d.check("Continued", "Not Continued A/C Also", false);
    d.check("Mark", "Deposit Mark (Cash/Chq.)", false);
    dao::QueryDesc grid;
    // The group mode chooses the SQL here, and the same flag decides below whether the Agent value
    // is supplied, so the two must stay in step.
    grid.sql = RDPayInAccountsSql(gbGroupMode);
    grid.columns = {{.name = "Indv_Name", .caption = "Individual"},
                    {.name = "Card_No", .caption = "Card No."},
                    {.name = "Acnt_No", .caption = "Account No."},
                    {.name = "Pass_Date", .caption = "Open Date", .kind = dao::ColumnKind::Date},
                    {.name = "Deno_Amt", .caption = "Denomination", .kind = dao::ColumnKind::Money,
                     .format = "##,##,##,##0.00"}};
    grid.defaultOrder = "iAcnt_No, RD_Idno";
    // The lines that follow set up this grid through d.last(), so no other parameter may be added
    // between them.
    d.accounts("Accounts", grid, "RD_Idno");
    d.last().rowsAsShown = true;  // every account of the file at the opening
    if (gbGroupMode) d.last().programValues["Agent"] = dao::Variant(static_cast<std::int32_t>(gnAgntSno));
    d.last().database = &gdbPos;
    rptlists::tickedByHand(d.last(), "&Select All", "DeSelect &All");
    // Every opening starts afresh.
    return ui::forgetValues(d);
}

// Copies all the form's choices into the report and prints it. The report is the same object on
// each OK, so a field left unset here would keep its value from the run before.
void printPayIn(const ui::RptRequest& request, const std::shared_ptr<clsPrRDDeposit>& report)
{
    // The grouping is the place in the list below: 1 subscriber, 2 family, 3 locality, and 4 for
    // the rest. These are the numbers groupName and addConditions count on.
    const ui::RptParamValues& v = request.values;
    // Branch wise, and any other, groups by branch.
    report->iGrpOrder = rptlists::pickedGrouping(
        v, "Mode", {ui::kRptModeSubscriber, ui::kRptModeFamily, ui::kRptModeLocality}, 4);
    rptlists::takeHolderCodes(v, rptlists::kPlainPickers, *report);
    // The ticked rows are the accounts; the account picker only narrows the grid.
    report->sRdAcnt.clear();
    report->dDateFrom = v.date("From");
    report->dDateUpto = v.date("Upto");
    report->bContinue = v.checked("Continued");
    report->bRegular = v.checked("Regular");
    report->bPenalty = v.checked("Penalty");
    report->bRebate = v.checked("Rebate");
    report->bDepostChk = v.checked("Mark");
    // With no tick the list is empty, and addConditions then selects no rows at all.
    report->rdIds = v.tickedCodes("Accounts");
    // The output Print Setup chose.
    *report->oRptPrintParams() = request.params;
    // The print settings were copied in just before because Load reads their page range and may
    // cap it. Copying them afresh for each run also drops the cap set by the run before.
    request.print(report);
}

void registerReportFormsPayIn(const shell::FormRegistrar& add)
{
    add("frmPrRDDeposit", [](const shell::FormCall&) {
        // One report for as long as the form is open, shared with the form's start function
        // through the captured pointer.
        auto report = std::make_shared<clsPrRDDeposit>();
        auto* form = new ui::frmRptParams(payInFormDesc(), [report](ui::RptRequest& r) { printPayIn(r, report); });
        form->setObjectName("frmPrRDDeposit");
        // Qt deletes the form when it closes, which also releases the form's hold on the report.
        form->setAttribute(Qt::WA_DeleteOnClose);
        shell::addChild(form);
    });
}

}  // namespace kd::schemes::rd
