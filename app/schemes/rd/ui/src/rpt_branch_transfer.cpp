#include <rd/rpt_branch_transfer.h>

#include "rpt_holder_common.h"

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <shell/lookups.h>

namespace kd::rd {

namespace {

clsPrRDBrTransfered& brTransferSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrRDBrTransfered&>(r); }

}  // namespace

clsPrRDBrTransfered::clsPrRDBrTransfered() : ui::clsSchemeRpt(brTransferDescribe(), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrRDBrTransfered::brTransferDescribe()
{
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptBranchTransfer;
    d.captions = {"Branch Transfer", "", ""};
    // Every transfer of a transferred account; a holder missing from the
    // agency file is kept with a blank name.
    d.rows.sql =
        "SELECT RD_Main.RD_IdNo, RD_Main.Agnt_Sno, RD_Main.Indv_Sno, RD_Main.Brnc_Sno, RD_Main.Card_No, "
        "RD_Main.Acnt_No, RD_Main.Pass_Date, RD_Main.Acnt_Type, RD_Main.Deno_Amt, Branch_Tran.Old_Brch, "
        "Branch_Tran.BrDT_Upto, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Key, "
        "INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4 "
        "FROM (RD_Main INNER JOIN Branch_Tran ON Branch_Tran.Schm_Idno = RD_Main.RD_IdNo AND Branch_Tran.Scheme = 5) "
        "LEFT JOIN INDIVIDUAL ON RD_Main.Indv_Sno = INDIVIDUAL.Indv_Sno "
        "WHERE RD_Main.Status = 2";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, BrDT_Upto, RD_IdNo";
    // Ids, never names: two holders of one name stay two groups.
    d.groups = {{.id = 1, .key = [](quillon::clsRptDescribed& r) -> dao::Variant {
                     return brTransferSelf(r).bFmlyWise ? r.Value("Fmly_Key") : r.Value("Indv_Sno");
                 }}};
    auto& t = d.tokens;
    t.push_back(rptCallback("SUBSCRIBERNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return brTransferSelf(r).bFmlyWise ? rptlists::blankIfNull(r.Value("Indv_Name")) : dao::Variant(std::string());
    }));
    t.push_back(rptCallback("GRPNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (!brTransferSelf(r).bFmlyWise) return rptlists::blankIfNull(r.Value("Indv_Name"));
        const long family = r.Value("Fmly_Key").toLong();
        return family > 0 ? modNSC_Previous::GetFmlyName(family) : std::string();
    }));
    t.push_back(quillon::rptColumn("CARDNO", "Card_No"));
    t.push_back(quillon::rptColumn("ACCOUNTNO", "Acnt_No"));
    t.push_back(quillon::rptColumn("ACSTARTDATE", "Pass_Date"));
    t.push_back(rptlists::accountTypeColumn("ACCOUNTTYPE"));
    t.push_back(rptCallback("DENOMINATION", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return rptlists::amountOrZero(r.Value("Deno_Amt"));
    }));
    for (int i = 1; i <= 4; ++i) {
        const std::string column = "Indv_Add" + std::to_string(i);
        t.push_back(rptCallback("INDVADDRESS" + std::to_string(i), [column](quillon::clsRptDescribed& r) -> dao::Variant {
            return brTransferSelf(r).bPrintAddress ? rptlists::blankIfNull(r.Value(column)) : dao::Variant(std::string());
        }));
    }
    t.push_back(rptCallback("BRANCHNEW", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::GetName::GetBranchName(r.Value("Brnc_Sno").toInt());
    }));
    t.push_back(rptCallback("BRANCHOLD", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::GetName::GetBranchName(r.Value("Old_Brch").toInt());
    }));
    t.push_back(quillon::rptColumn("TRANSFERDATE", "BrDT_Upto"));
    return d;
}

void clsPrRDBrTransfered::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", nIndv).serial("Fmly_Key", nFmly).dateFrom("BrDT_Upto", dDateStart).dateUpto("BrDT_Upto", dDateUpto);
}

bool clsPrRDBrTransfered::Load()
{
    // Rows in group order: by family, or by holder's name and then the holder.
    SetOrderBy(bFmlyWise ? "Fmly_Key, BrDT_Upto, RD_IdNo" : "Indv_NmPst, Indv_Sno, BrDT_Upto, RD_IdNo");
    return ui::clsSchemeRpt::Load();
}

}  // namespace kd::rd

namespace kd::rd {

namespace {
constexpr const char* kBrTransferByHolder = "&Individual Wise";
constexpr const char* kBrTransferByFamily = "&Family Wise";

}  // namespace

ui::RptFormDesc branchTransferFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDBrTransfered";
    d.caption = "Branch Transfer";
    d.reportId = kRptBranchTransfer;
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
    d.choice("Grouping", "", {kBrTransferByHolder, kBrTransferByFamily});
    d.last().start = std::string(kBrTransferByHolder);
    d.subscriber("qdbSubscriber", "").when("Grouping", kBrTransferByHolder);
    d.family("qdbFamily", "").when("Grouping", kBrTransferByFamily);
    d.dateRange("mhdStartDate", "mhdDateUpto", "From:", "Upto:");
    d.last().allowBlank = true;
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    d.check("chkPrint", "&Print Address");
    for (auto& p : d.params) p.remember = false;
    return d;
}

void startBranchTransfer(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrRDBrTransfered>();
    const ui::RptParamValues& v = request.values;
    const dao::Variant print = v.value("chkPrint");
    report->bPrintAddress = !print.isNull() && !print.isEmpty() && print.toBool();
    const dao::Variant grouping = v.value("Grouping");
    report->bFmlyWise = !grouping.isNull() && !grouping.isEmpty() && grouping.toString() == kBrTransferByFamily;
    report->nFmly = v.code("qdbFamily");
    report->nIndv = v.code("qdbSubscriber");
    report->dDateStart = v.date("mhdStartDate");
    report->dDateUpto = v.date("mhdDateUpto");
    request.print(report);
}

}  // namespace kd::rd
