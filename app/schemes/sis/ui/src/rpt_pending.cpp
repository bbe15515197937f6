/*
 * Prints the RD or MIS dues that are neither deposited nor forced, summed per relationship account
 * and due amount, and builds the form that asks for dates, branch and order. printSISPending
 * copies the form's values into a new report; when the report runs, addConditions builds the
 * filter from them and replaces the placeholder query with one that filters before it sums. The
 * scheme code decides the rows, the title and the form's caption.
 */
#include <sis/rpt_pending.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <shell/forms.h>

#include <memory>
#include <utility>

namespace kd::schemes::sis {

namespace {

// Serves as the GROUP BY list as well as a sort order, so adding or dropping a column here changes
// what is summed together. The other order holds the same five columns, since only grouped columns
// are left to sort by.
constexpr const char* kPendingByAccount = "SISNo, Brnc_Sno, Account_IdNo, IndividualSNo, Amount";
constexpr const char* kPendingByIndividual = "SISNo, Brnc_Sno, IndividualSNo, Account_IdNo, Amount";

// The open dues grouped per relationship account and due amount, under the
// run's conditions (every value bound); the names are joined after grouping.
dao::QueryDesc pendingRows(const std::string& where)
{
    dao::QueryDesc q;
    // Amount is part of the grouping: three open dues of 500 on one account give one line with
    // Amount 500 and TotAmt 1500, while a due of 600 gives a second line. Joining the names
    // outside keeps them out of the GROUP BY.
    q.sql = "SELECT s.SISNo AS SISNo, s.Account_IdNo AS Account_IdNo, s.IndividualSNo AS IndividualSNo, "
            "s.Brnc_Sno AS Brnc_Sno, s.Amount AS Amount, s.TotAmt AS TotAmt, " +
            sisNameColumns() +
            " FROM (SELECT SISNo, Brnc_Sno, Account_IdNo, IndividualSNo, Amount, Sum(Amount) AS TotAmt "
            "FROM SISTran" +
            (where.empty() ? std::string() : " WHERE " + where) + " GROUP BY " + kPendingByAccount + ") AS s" +
            sisNameJoins();
    q.columns = {{.name = "Amount", .caption = "Instalment", .kind = dao::ColumnKind::Money},
                 {.name = "TotAmt", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    q.defaultOrder = kPendingByAccount;
    return q;
}

// A blank day goes to the printout as null rather than as a zero date.
dao::Variant pendingDate(const dao::Date& d) { return d.isZero() ? dao::Variant() : dao::Variant(d); }

quillon::RptDescription pendingDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptSISPending;
    d.captions = {"Pending SIS Instructions", "", ""};
    // Only a starting point with no conditions; addConditions sets the real query.
    d.rows = pendingRows("");
    // Unchecked downcast, valid because only clsPendingSISInstruction's constructor uses this
    // description.
    auto self = [](clsRptDescribed& r) -> clsPendingSISInstruction& {
        return static_cast<clsPendingSISInstruction&>(r);
    };
    d.tokens = {
        rptRunTime("DUEDATEFROM", [self](clsRptDescribed& r) { return pendingDate(self(r).dtDateFrom); }),
        rptRunTime("DUEDATEUPTO", [self](clsRptDescribed& r) { return pendingDate(self(r).dtDateUpto); }),
        rptRunTime("RPTTITLE",
                   [self](clsRptDescribed& r) {
                       // Any code other than MIS gets the RD title. For a code that is neither,
                       // addConditions lets no row through.
                       return dao::Variant(std::string(self(r).IsRDOrMIS == data::rules::SchemeCode::MIS
                                                           ? "PENDING MIS INSTRUCTIONS"
                                                           : "PENDING RD INSTRUCTIONS"));
                   }),
        rptColumn("SISNO", "SISNo"),
        rptTextColumn("ACCOUNTNO", "Account_IdNo"),
        rptTextColumn("INDIVIDUALNAME", "Indv_Name"),
        rptTextColumn("BRANCH", "Brnc_Name"),
        rptColumn("INSTALLMENTAMOUNT", "Amount"),
        rptColumn("AMOUNT", "TotAmt"),
        rptRunningTotal("TOTALAMOUNT", "TotAmt"),
        rptRunTime("NOOFMONTHS", [self](clsRptDescribed& r) { return dao::Variant(self(r).monthsInRange()); }),
    };
    return d;
}

}  // namespace

clsPendingSISInstruction::clsPendingSISInstruction() : clsSchemeRpt(pendingDescription(), gdbPos)
{
    // The agency of a group is kept inside the grouping, below.
    setAgencyColumn("");
}

// Difference in calendar months, ignoring the day: November 2023 to February 2024 is 24290 - 24287
// = 3, and two days in the same month give 0. A blank day at either end also gives 0.
std::int32_t clsPendingSISInstruction::monthsInRange() const
{
    if (dtDateFrom.isZero() || dtDateUpto.isZero()) return 0;
    return (dtDateUpto.year() * 12 + dtDateUpto.month()) - (dtDateFrom.year() * 12 + dtDateFrom.month());
}

// Leaves the filter it is passed untouched and collects the conditions in one of its own, whose
// text becomes the inner WHERE. DueDate, the account type and the two flags do not survive the
// grouping, so they could not be tested on its result.
void clsPendingSISInstruction::addConditions(ui::RptFilter&)
{
    // The dues are summed per account, so the conditions go inside the
    // grouping rather than on its result.
    ui::RptFilter open;
    // Only RD instalments and MIS interest are instructions to carry out.
    if (IsRDOrMIS != data::rules::SchemeCode::RD && IsRDOrMIS != data::rules::SchemeCode::MIS) open.always("1 = 0");
    open.always("Account_Type = :kdPendKind", {{"kdPendKind", static_cast<std::int32_t>(IsRDOrMIS)}})
        .always("(IsDeposited = False OR IsDeposited IS NULL) AND (IsForced = False OR IsForced IS NULL)")
        .dateFrom("DueDate", dtDateFrom)
        .dateUpto("DueDate", dtDateUpto)
        .serial("Brnc_Sno", nBranchSno);
    // Outside group mode the dues are not limited by agency.
    if (gbGroupMode) open.serial("Agnt_Sno", static_cast<std::int32_t>(gnAgntSno));
    SetRows(pendingRows(open.where()));
    SetOrderBy(byIndividual ? kPendingByIndividual : kPendingByAccount);
    // The WHERE text carries only parameter names, so the values must be handed to the report as
    // well or they would stay unbound.
    for (const auto& [name, value] : open.params()) SetParam(name, value);
}

// Gives an empty string for any other scheme, which sisPendingRptForm replaces with a general
// caption.
std::string sisPendingCaption(std::int32_t schemeCode)
{
    if (schemeCode == data::rules::SchemeCode::RD) return "Pending RD Transactions";
    if (schemeCode == data::rules::SchemeCode::MIS) return "Pending MIS Transactions";
    return {};
}

ui::RptFormDesc sisPendingRptForm(std::int32_t schemeCode)
{
    ui::RptFormDesc d;
    d.formName = "frmPrPendingSISInstructions";
    const std::string caption = sisPendingCaption(schemeCode);
    d.caption = caption.empty() ? "Pending SIS Instructions" : caption;
    d.reportId = kRptSISPending;
    d.keepOpen = true;
    // Always to the preview: there is no output to set up.
    d.forcePreview = true;
    d.printSetup = false;
    d.dateRange(sisrpt::From, sisrpt::Upto, "Date From:", "Date Upto:");
    // No day is offered: the range is the user's to type.
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    d.branch(sispend::Branch, "Branch");
    d.last().useBranchMaster = true;
    d.choice(sispend::OrderBy, "Order By", {sispend::ByIndividual, sispend::ByAccount});
    d.last().start = std::string(sispend::ByAccount);
    d.showOption(sispend::ByIndividual, "Branch / Individual Name");
    d.showOption(sispend::ByAccount, "Branch / Ac No");
    return d;
}

void printSISPending(std::int32_t schemeCode, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    // A fresh report each time: a branch left blank lists every branch again.
    auto r = std::make_shared<clsPendingSISInstruction>();
    r->dtDateFrom = v.date(sisrpt::From);
    r->dtDateUpto = v.date(sisrpt::Upto);
    r->IsRDOrMIS = static_cast<std::uint8_t>(schemeCode);
    // Anything but the individual choice sorts by account, which is also the form's starting
    // choice.
    r->byIndividual = v.text(sispend::OrderBy) == sispend::ByIndividual;
    // A branch left blank is read as 0.
    r->nBranchSno = v.code(sispend::Branch, 0);
    request.print(r);
}

}  // namespace kd::schemes::sis
