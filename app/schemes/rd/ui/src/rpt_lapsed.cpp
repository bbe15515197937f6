/*
 * The lapsed accounts print is described once, at construction, and narrowed for each run.
 * laDescription takes only the rows from RDLapsedListQuery; addConditions calls the same function
 * again with the filter the form filled in and takes the conditions, parameters and order from it.
 * The grouping held by the class steers both that order and the key of the outer group.
 */
#include <rd/rpt_holder_lists.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>

#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>

namespace kd::schemes::rd {

namespace {

using namespace rptlists;

using LaRpt = clsPrRDLapsAcntList;

quillon::RptDescription laDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1171;
    d.captions = {"RD Lapsed Accounts", "", ""};
    d.rows = RDLapsedListQuery({}).rows;
    d.rows.columns = moneyColumns({"Deno_Amt", "Mat_Amt"});
    d.groups = {outerGroup<clsPrRDLapsAcntList>(1)};
    d.tokens = {
        groupHeading<clsPrRDLapsAcntList>("GRPNAME"),
        ui::rpttok::of<LaRpt>("RPTDATE", [](LaRpt& l) { return "Date : " + l.dDateUpto.toDmy(); }),
        ui::rpttok::of<LaRpt>("RECNO", &LaRpt::rowNumber),
        nameUnlessSubscriberWise<clsPrRDLapsAcntList>("NAME"),
        rptColumn("ACNTNO", "Acnt_No"),
        rptColumn("CARDNO", "Card_No"),
        amountColumn("DENO", "Deno_Amt"),
        rptColumn("FUP", "FUP_Date"),
        rptColumn("STARTDATE", "Pass_Date"),
        // The maturity value of the instalments paid so far.
        rptCallback("MATAMT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant mat = r.Value("Mat_Amt");
                        if (mat.isNull() || mat.isEmpty()) return std::string();
                        // The product is taken before the division so that less is cut off: 150
                        // units by 3 gives 450 and then 4, while dividing first would give 1 and
                        // then 3.
                        const dao::Currency paidUp = dao::Currency::fromUnits(
                            posting::curOf(mat).units() * posting::longOf(r.Value("Deno_Cnt")) / 100);
                        return amountText(dao::Variant(paidUp));
                    }),
        rptColumn("MATDATE", "Mat_Date"),
    };
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "GRPADD");
    addSums(d.tokens, 1, {{"GRPTOTDENO", "~GRPDENO", "Deno_Amt"}});
    addSums(d.tokens, 0, {{"RPTTOTDENO", "~RPTDENO", "Deno_Amt"}});
    return d;
}

}  // namespace

clsPrRDLapsAcntList::clsPrRDLapsAcntList() : ui::clsSchemeRpt(laDescription(), gdbPos)
{
    setHolderFields(true);
}

void clsPrRDLapsAcntList::RptDate(const dao::Variant& v)
{
    // A Null or empty value leaves a zero date; otherwise the time of day is dropped.
    dDateUpto = v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly();
}

bool clsPrRDLapsAcntList::IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*)
{
    return vnRptID == 1171 || vnRptID == 1172;
}

void clsPrRDLapsAcntList::addConditions(ui::RptFilter& f)
{
    RDLapsedFilter lf;
    lf.holder = {nIndv, nFmly, nCity, nLoclty, nBranch, {}};
    lf.asOn = dDateUpto;
    lf.boundMonths = iLapsedMonths;
    lf.grouping = grouping();
    const RDListQuery q = RDLapsedListQuery(lf);
    f.always(q.where, q.params);
    // The order must suit the grouping the group key reads, or accounts of one group would not
    // come together and its heading and total would be split.
    SetOrderBy(q.orderBy);
}

void clsPrRDLapsAcntList::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    // A letter per group, numbered afresh: each after the first on a page of its own.
    if (bLetterFormat) letters_.beforeGroup(*this, recNo());
}

}  // namespace kd::schemes::rd
