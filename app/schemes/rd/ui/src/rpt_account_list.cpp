/*
 * Prints a list of RD accounts with their maturity dates, amounts, balances and joint holders. A
 * fixed description names the columns and tokens, while the report object supplies the filter, the
 * order and the values that are not in the row. Balances and joint names are loaded on first use:
 * startRun drops the balances, startCopy the names.
 */
#include <rd/rpt_holder_lists.h>

#include "rpt_holder_common.h"
#include <ui/rpttokens.h>

#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::rd {

namespace {

using namespace rptlists;

// The cast is unchecked, so tokens that use it belong only in a description given to a
// clsPrRDAccount.
clsPrRDAccount& alRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrRDAccount&>(r); }

quillon::RptDescription alDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1152;
    d.captions = {"RD A/c Holder List", "", ""};
    // An empty filter is enough here, as only the row source is taken; addConditions supplies the
    // conditions and order for the fields actually set.
    d.rows = RDAccountListQuery({}).rows;
    d.rows.columns = moneyColumns({"Mat_Amt", "Deno_Amt"});
    d.groups = {outerGroup<clsPrRDAccount>(1)};
    // The tokens starting with ~ keep the running totals, and the amountOf tokens without it print
    // them as amounts.
    d.tokens = {
        ui::rpttok::runDate("RPTDATE"),
        rptConstant("RPTNAME", std::string("RD Accounts List")),
        rptColumn("NAME", "Indv_Name"),
        rptColumn("ACNT_NO", "Acnt_No"),
        rptColumn("CARDNO", "Card_No"),
        rptColumn("START_DATE", "Pass_Date"),
        rptCallback("MAT_DATE",
                    [](clsRptDescribed& r) {
                        const auto status = posting::longOf(r.Value("Status"));
                        // An account closed at or before maturity shows AcMat_Date; any other
                        // status shows Mat_Date.
                        const bool closed = status == data::rules::AcntStatus::Matured ||
                                            status == data::rules::AcntStatus::Prematured;
                        return r.Value(closed ? "AcMat_Date" : "Mat_Date");
                    }),
        amountColumn("MATAMT", "Mat_Amt"),
        amountColumn("DENOAMT", "Deno_Amt"),
        rptColumn("NO_EXTN", "Extn_Yrs"),
        groupHeading<clsPrRDAccount>("GRPNAME"),
        rptRunningTotal("~TOTMATAMT", "Mat_Amt"),
        rptRunningTotal("~TOTDENOAMT", "Deno_Amt"),
        amountOf("TOTMATAMT", "~TOTMATAMT"),
        amountOf("TOTDENOAMT", "~TOTDENOAMT"),
        ui::rpttok::status("STATUS"),
        rptCallback("JOINT1",
                    [](clsRptDescribed& r) {
                        return dao::Variant(
                            alRpt(r).jointHolder(static_cast<std::int32_t>(posting::longOf(r.Value("RD_IdNo"))), false));
                    }),
        rptCallback("JOINT2",
                    [](clsRptDescribed& r) {
                        return dao::Variant(
                            alRpt(r).jointHolder(static_cast<std::int32_t>(posting::longOf(r.Value("RD_IdNo"))), true));
                    }),
        rptCallback("CURRBALN",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const auto balance =
                            alRpt(r).balanceOf(static_cast<std::int32_t>(posting::longOf(r.Value("RD_IdNo"))));
                        // An account without a balance prints blank, which keeps it apart from a
                        // balance of zero.
                        return balance ? amountText(dao::Variant(*balance)) : dao::Variant(std::string());
                    }),
    };
    ui::rpttok::appendAddresses(d.tokens, [](clsRptDescribed& r) { return alRpt(r).addressShown(); });
    return d;
}

}  // namespace

clsPrRDAccount::clsPrRDAccount() : ui::clsSchemeRpt(alDescription(), gdbPos)
{
    setHolderFields(true);
}

// Both the row query and the bulk balance read use this filter, so they cover the same accounts.
RDAccountListFilter clsPrRDAccount::listFilter() const
{
    RDAccountListFilter f;
    f.holder = {nIndv, nFmly, nCity, nLoclty, nBranch, sRdAcnt};
    f.matured = bMatured;
    f.running = bContinue;
    f.transferred = bTransfer;
    f.extended = bExtended;
    f.passFrom = dDateFrom;
    f.passUpto = dDateUpto;
    f.grouping = grouping();
    return f;
}

void clsPrRDAccount::addConditions(ui::RptFilter& f)
{
    // The condition and its parameters come from one query object and must be passed on together.
    const RDListQuery q = RDAccountListQuery(listFilter());
    f.always(q.where, q.params);
    SetOrderBy(q.orderBy);
}

void clsPrRDAccount::startCopy()
{
    rows_.restart();
    joints_.reset();
}

void clsPrRDAccount::startRun()
{
    // The counter and the map go back together: a map left over would answer with the previous
    // run's balances, and a counter left over would skip the single reads.
    balancesAsked_ = 0;
    balances_.reset();
}

// The first balancesOneByOne calls each query one account; the next call loads the balances of the
// whole list, and later ones look them up. With a limit of 5, the sixth call does the bulk read,
// so short lists avoid it.
std::optional<dao::Currency> clsPrRDAccount::balanceOf(std::int32_t rdId)
{
    if (!balances_ && balancesAsked_++ < balancesOneByOne)
        return RDAccountListBalance(Database(), rdId, dDateFrom, dDateUpto, bPrintBalWithRebPen);
    if (!balances_) balances_ = RDAccountListBalances(Database(), listFilter(), bPrintBalWithRebPen);
    const auto it = balances_->find(rdId);
    // An account absent from the bulk result has no balance, not an error.
    if (it == balances_->end()) return std::nullopt;
    return it->second;
}

// The result comes through joints_, which startCopy resets, so do not hold the reference across
// copies.
const std::string& clsPrRDAccount::jointHolder(std::int32_t rdId, bool second)
{
    if (!joints_) joints_.emplace(data::rules::SchemeCode::RD, true);
    return joints_->name(rdId, second);
}

void clsPrRDAccount::accumulateRow()
{
    const std::string column = RDListGroupKeyColumn(grouping());
    // Without a grouping column each row gets the same Null key.
    const dao::Variant key = column.empty() ? dao::Variant() : Value(column);
    rows_.row(key, false);
}

}  // namespace kd::schemes::rd
