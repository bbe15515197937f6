/*
 * Builds the maturity detail report, one row per purchase joined to its holder and, when stored,
 * the holder's family. The constructor hands the base class a fixed description of query, group
 * and tokens, whose callbacks later read the running report for what depends on the choices.
 * preMatDetailReport makes the report and calls take, so the choices are in place before
 * addConditions turns them into filters and a sort order.
 */
#include <nsckvp/rpt_prematurity.h>

#include <nsckvp/rpt_subscription.h>
#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::int16_t kPreMatFamilyGroup = 1;

// The cast is unchecked. It holds as long as a description from describe() is given to this class
// alone.
clsPrNKIPreMatDetail& preMatRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKIPreMatDetail&>(r); }



}  // namespace

clsPrNKIPreMatDetail::clsPrNKIPreMatDetail() : clsNKMaturityList(describe()) {}

quillon::RptDescription clsPrNKIPreMatDetail::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::NSC).maturity;
    d.captions = {"NSC/KVP Maturity Detail", "", ""};
    // Fmly_Sno is the family's own: Null for a holder whose family is not stored.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_RegNo, t.NK_Date, t.NK_Amount, "
        "t.NK_Status, t.NK_MaturityDate, t.NK_MaturityAmount, t.NK_PrematDate, t.NK_PrematAmt, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
        "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, "
        "FAMILY.Fmly_Sno, FAMILY.Fmly_Name "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, NK_RegNo, Trans_Sno";
    d.groups = {nkFamilyGroup(kPreMatFamilyGroup, [](clsRptDescribed& r) { return preMatRpt(r).bFmlyWise; })};

    addListTokens(d, "MATURED A/C DETAIL", "DUE MATURITY DETAIL");
    auto& t = d.tokens;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.push_back(rptTextColumn("INDVADDRESS" + n, "Indv_Add" + n));
    }
    t.push_back(rptCallback("PHONE", [](clsRptDescribed& r) -> dao::Variant {
        return data::textOf(r.Value("Indv_PhnR")) + "  " + data::textOf(r.Value("Indv_PhnO"));
    }));
    return d;
}

void clsPrNKIPreMatDetail::take(const NKRptChoices& c)
{
    takeChoices(c);
    nOrderBy = c.nOrderBy;
}

void clsPrNKIPreMatDetail::addConditions(ui::RptFilter& f)
{
    addListConditions(f);
    // Family mode lists the holders of a stored family only.
    if (bFmlyWise) f.always("Fmly_Sno IS NOT NULL");
    // Holders and families by their numbers after their names: two of one
    // name never mix.
    const std::string byName = bFmlyWise ? "Fmly_Name, Fmly_Sno" : "Indv_NmPst, Indv_Sno";
    const std::string first = nOrderBy == 1 ? "NK_RegNo" : nOrderBy == 2 ? dateColumn() : byName;
    // With nOrderBy 1 and no family mode the order becomes NK_RegNo, Indv_NmPst, Indv_Sno,
    // NK_RegNo, the date column, Trans_Sno. The second NK_RegNo changes nothing there, but it is
    // what sorts a holder's purchases when names come first, and Trans_Sno settles the last ties.
    SetOrderBy(first + ", " + byName + ", NK_RegNo, " + dateColumn() + ", Trans_Sno");
}

quillon::RptIPrintPtr preMatDetailReport(const NKRptChoices& c)
{
    auto report = std::make_shared<clsPrNKIPreMatDetail>();
    report->take(c);
    return report;
}

}  // namespace kd::schemes::nsckvp
