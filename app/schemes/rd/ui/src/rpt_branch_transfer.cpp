/*
 * Builds the branch transfer report for RD accounts and the form that starts it.
 * startBranchTransfer copies the form's values into a report object and hands it to request.print.
 * The description goes to the base in the constructor, before those values are known, so its
 * callbacks read bFmlyWise and bPrintAddress from the report itself and one description serves
 * both groupings. Load picks the row order that suits the grouping, and addConditions turns the
 * holder, family and dates into filters.
 */
#include <rd/rpt_branch_transfer.h>

#include "rpt_holder_common.h"

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/lookups.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

namespace kd::schemes::rd {

clsPrRDBrTransfered::clsPrRDBrTransfered() : ui::clsSchemeRpt(brTransferDescribe(), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrRDBrTransfered::brTransferDescribe()
{
    quillon::RptDescription d;
    d.reportId = kRptBranchTransfer;
    d.captions = {"Branch Transfer", "", ""};
    // Every transfer of a transferred account; a holder missing from the
    // agency file is kept with a blank name.
    d.rows = ui::transferredAccountRows("RD_Main", "RD_IdNo", data::rules::SchemeCode::RD,
                                        {"RD_IdNo", "Agnt_Sno", "Indv_Sno", "Brnc_Sno", "Card_No", "Acnt_No",
                                         "Pass_Date", "Acnt_Type", "Deno_Amt"});
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, BrDT_Upto, RD_IdNo";
    // Ids, never names: two holders of one name stay two groups.
    using Br = clsPrRDBrTransfered;
    // The key is worked out from the flag each time it is asked for, so bFmlyWise must have its
    // final value before the rows are walked. The cast relies on this description serving a
    // clsPrRDBrTransfered alone.
    d.groups = {{.id = 1, .key = [](quillon::clsRptDescribed& r) -> dao::Variant {
                     return static_cast<Br&>(r).bFmlyWise ? r.Value("Fmly_Key") : r.Value("Indv_Sno");
                 }}};
    auto& t = d.tokens;
    t.push_back(ui::rpttok::of<Br>("SUBSCRIBERNAME", [](Br& b) {
        return b.bFmlyWise ? rptlists::blankIfNull(b.Value("Indv_Name")) : dao::Variant(std::string());
    }));
    // Holder-wise the heading carries the holder's name and SUBSCRIBERNAME stays blank, so the
    // name does not print twice. Family-wise a family key of 0 or less gives a blank heading
    // without a lookup.
    t.push_back(ui::rpttok::of<Br>("GRPNAME", [](Br& b) -> dao::Variant {
        if (!b.bFmlyWise) return rptlists::blankIfNull(b.Value("Indv_Name"));
        const long family = b.Value("Fmly_Key").toLong();
        return family > 0 ? modNSC_Previous::GetFmlyName(family) : std::string();
    }));
    t.push_back(quillon::rptColumn("CARDNO", "Card_No"));
    t.push_back(quillon::rptColumn("ACCOUNTNO", "Acnt_No"));
    t.push_back(quillon::rptColumn("ACSTARTDATE", "Pass_Date"));
    t.push_back(ui::rpttok::accountType("ACCOUNTTYPE"));
    t.push_back(ui::rpttok::amount("DENOMINATION", "Deno_Amt"));
    ui::rpttok::appendAddresses(
        t, [](quillon::clsRptDescribed& r) { return static_cast<Br&>(r).bPrintAddress; }, "INDVADDRESS");
    t.push_back(ui::rpttok::branchName("BRANCHNEW", "Brnc_Sno"));
    t.push_back(ui::rpttok::branchName("BRANCHOLD", "Old_Brch"));
    t.push_back(quillon::rptColumn("TRANSFERDATE", "BrDT_Upto"));
    return d;
}

void clsPrRDBrTransfered::addConditions(ui::RptFilter& f)
{
    // Both limits test BrDT_Upto, the date that prints as TRANSFERDATE.
    f.serial("Indv_Sno", nIndv).serial("Fmly_Key", nFmly).dateFrom("BrDT_Upto", dDateStart).dateUpto("BrDT_Upto", dDateUpto);
}

// The order must agree with the group key in brTransferDescribe, so that one group's rows arrive
// together. Holder-wise the name leads, and Indv_Sno after it keeps two holders of the same name
// from mixing.
bool clsPrRDBrTransfered::Load()
{
    // Rows in group order: by family, or by holder's name and then the holder.
    SetOrderBy(bFmlyWise ? "Fmly_Key, BrDT_Upto, RD_IdNo" : "Indv_NmPst, Indv_Sno, BrDT_Upto, RD_IdNo");
    return ui::clsSchemeRpt::Load();
}

namespace {
constexpr const char* kBrTransferByHolder = "&Individual Wise";
constexpr const char* kBrTransferByFamily = "&Family Wise";

}  // namespace

ui::RptFormDesc branchTransferFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrRDBrTransfered", "Branch Transfer", kRptBranchTransfer);
    ui::addHolderModes(d, "Grouping", "",
                       {{kBrTransferByHolder, ui::RptHolderPick::Subscriber},
                        {kBrTransferByFamily, ui::RptHolderPick::Family}},
                       {.subscriber = "qdbSubscriber", .family = "qdbFamily"}, {});
    ui::blankDateRange(d, "mhdStartDate", "mhdDateUpto", "From:", "Upto:");
    d.check("chkPrint", "&Print Address");
    return ui::forgetValues(d);
}

void startBranchTransfer(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrRDBrTransfered>();
    const ui::RptParamValues& v = request.values;
    report->bPrintAddress = v.checked("chkPrint");
    // The form hands back the chosen label itself, so the test uses the same constant the form was
    // built from; any other text means holder-wise.
    report->bFmlyWise = v.text("Grouping") == kBrTransferByFamily;
    report->nFmly = v.code("qdbFamily");
    report->nIndv = v.code("qdbSubscriber");
    report->dDateStart = v.date("mhdStartDate");
    report->dDateUpto = v.date("mhdDateUpto");
    request.print(report);
}

}  // namespace kd::schemes::rd
