/*
 * Lists accounts for one month, or for a quarter or four-month period with an amount column for
 * each month. The flags bMonth, bQuarter and bFourMonth choose the version and have to be set
 * before Load, since the rows, conditions, report number and tokens all follow them. periodMonths
 * is the shared source for the period version: it fixes how many month columns the query has,
 * their date parameters and which month tokens show a value. For the monthly version,
 * GetCallBackObject supplies a second report with the same month's prematured accounts.
 */
#include <rd/rpt_monthwise.h>

#include "rpt_holder_common.h"
#include <rd/report_queries.h>
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>
#include <kd/data/db_helpers.h>

#include <kd/data/current_agency.h>

#include <dao/format.h>

#include <string>

namespace kd::schemes::rd {

namespace {

using MwRpt = clsPrRDMWAcnt;
// The cast is unchecked, so tokens that use it belong only in a description run by clsPrRDMWAcnt.
clsPrRDMWAcnt& mwReport(quillon::clsRptDescribed& r) { return static_cast<clsPrRDMWAcnt&>(r); }

// The chosen order, then the account, so equal keys always print alike.
std::string mwOrder(std::uint8_t orderBy, bool prematured)
{
    const std::string date = prematured ? "AcMat_Date" : "ListDate";
    // A value other than 1, 2 or 3 orders by date first.
    switch (orderBy) {
    case 1: return "Indv_Name, " + date + ", RD_IdNo";
    case 2: return "iAcnt_No, " + date + ", RD_IdNo";
    // Val compares card numbers as numbers, so 9 comes before 10, where text order would put "10"
    // first. Cards whose text doesn't start with a number all count as 0 and are then sorted by
    // date.
    case 3: return "Val(Card_No), " + date + ", RD_IdNo";
    default: return date + ", Indv_Name, RD_IdNo";
    }
}

// The amount the account paid in the period's month k.
dao::Currency mwMonthAmount(quillon::clsRptDescribed& r, int k) { return data::curOf(r.Value("A" + std::to_string(k))); }

// What the rows walked paid in the period's month k.
dao::Variant mwMonthTotal(quillon::clsRptDescribed& r, int k) { return r.Token("~MWMONTH" + std::to_string(k)); }

// An account of the list.
std::vector<quillon::RptDescToken> mwAccountTokens()
{
    using namespace quillon;
    return {
        ui::rpttok::of<MwRpt>("SNO", &MwRpt::recNo),
        quillon::rptTextColumn("ACNTNO", "Acnt_No"),
        quillon::rptTextColumn("CARDNO", "Card_No"),
        quillon::rptTextColumn("INDVNAME", "Indv_Name"),
        quillon::rptTextColumn("PASSDATE", "ListDate"),
        ui::rpttok::amount("DENOAMT", "Deno_Amt"),
        ui::rpttok::amount("TRANAMT", "Tran_Amt"),
        quillon::rptTextColumn("MATDATE", "AcMat_Date"),
        ui::rpttok::amount("MATAMT", "AcMat_Amt"),
    };
}

// The monthly list's totals of the rows walked: the deposits, and what was
// paid in (the maturity amounts, in the prematured list). The period list
// adds up its months instead.
std::vector<quillon::RptDescToken> mwTotalTokens()
{
    using namespace quillon;
    // A null column means the paid amount, whose column depends on bPrematured. That is decided
    // row by row because the flags aren't set yet when the description is built. In the period
    // version it adds zero and reads no column.
    const auto monthly = [](const char* column) -> RptDescValue {
        return [column](clsRptDescribed& r) {
            const auto& s = mwReport(r);
            const char* c = column ? column : s.bPrematured ? "AcMat_Amt" : "Tran_Amt";
            return dao::Variant(s.bMonth ? data::curOf(r.Value(c)) : dao::Currency());
        };
    };
    // The names starting with "~" hold the running sums, and the TOT tokens only display them.
    // TOTTRANAMT and TOTMATAMT show the same sum, which holds deposits or maturity amounts
    // depending on the list.
    std::vector<RptDescToken> t = {rptGroupTotalOf("~MWDENO", 0, monthly("Deno_Amt")),
                                   rptGroupTotalOf("~MWPAID", 0, monthly(nullptr)),
                                   rptlists::amountOrZeroOf("TOTDENOAMT", "~MWDENO"),
                                   rptlists::amountOrZeroOf("TOTTRANAMT", "~MWPAID"),
                                   rptlists::amountOrZeroOf("TOTMATAMT", "~MWPAID")};
    // All four sums are set up whatever the period, as its length isn't known yet.
    for (int k = 1; k <= 4; ++k)
        t.push_back(rptGroupTotalOf("~MWMONTH" + std::to_string(k), 0, [k](clsRptDescribed& r) {
            // In a three-month period the fourth sum adds zero without asking for A4, a column
            // past the period's months.
            const bool inPeriod = static_cast<int>(mwReport(r).periodMonths().size()) >= k;
            return dao::Variant(inPeriod ? mwMonthAmount(r, k) : dao::Currency());
        }));
    return t;
}

// A value of the period's month k (1-4); "" past the period's months.
template <class Pick>
quillon::RptDescValue mwMonthValue(int k, Pick pick)
{
    return [k, pick](quillon::clsRptDescribed& r) -> dao::Variant {
        const auto& s = mwReport(r);
        const std::vector<int> months = s.periodMonths();
        // Checked before pick is called, so pick can count on month k being there.
        if (static_cast<int>(months.size()) < k) return std::string();
        // k counts from 1 and the vector from 0, so k = 2 reads months[1].
        return pick(r, s, months[static_cast<std::size_t>(k - 1)]);
    };
}

// The sum over the period's months of what `pick` gives for month k; "" for no period.
template <class Pick>
quillon::RptDescValue mwPeriodSum(Pick pick)
{
    return [pick](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::size_t n = mwReport(r).periodMonths().size();
        // The monthly version has no period months, so its tokens come out blank instead of zero.
        if (n == 0) return std::string();
        dao::Currency sum;
        // For three months with 100, 0 and 50 the sum is 150.
        for (std::size_t k = 1; k <= n; ++k) sum += pick(r, static_cast<int>(k));
        return sum;
    };
}

// The months of the period version: their headings, amounts and totals.
std::vector<quillon::RptDescToken> mwMonthTokens()
{
    using namespace quillon;
    // GRANDTOT adds up the current account's months, while RPTTOTAL adds up the running month sums
    // over the rows walked so far.
    std::vector<RptDescToken> t = {
        ui::rpttok::of<MwRpt>("MONTH", [](MwRpt& s) { return RDMonthYearText(s.bytMonth, s.iYear); }),
        rptCallback("GRANDTOT", mwPeriodSum(mwMonthAmount)),
        rptCallback("RPTTOTAL", mwPeriodSum([](clsRptDescribed& r, int k) { return data::curOf(mwMonthTotal(r, k)); })),
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        t.push_back(rptRunTime("MONTH" + n, mwMonthValue(k, [](auto&, const clsPrRDMWAcnt& s, int month) {
                                   return dao::Variant(RDMonthColumnText(month, s.iYear));
                               })));
        t.push_back(rptCallback("AMOUNT" + n, mwMonthValue(k, [k](clsRptDescribed& r, const auto&, int) {
                                    return dao::Variant(mwMonthAmount(r, k));
                                })));
        // Shows the sum kept under ~MWMONTH for month k, so that token has to be in the same
        // description.
        t.push_back(rptCallback("TOTAMOUNT" + n, mwMonthValue(k, [k](clsRptDescribed& r, const auto&, int) {
                                    return dao::Variant(data::curOf(mwMonthTotal(r, k)));
                                })));
    }
    return t;
}

// The page heading: the period, the list's kind, the agent.
std::vector<quillon::RptDescToken> mwHeadingTokens()
{
    using namespace quillon;
    return {
        rptRunTime("QUARTER",
                   [](clsRptDescribed& r) -> dao::Variant {
                       const auto& s = mwReport(r);
                       // The flags are tested in the same order as in periodMonths, so the label
                       // and the month columns speak of the same period if more than one flag is
                       // set.
                       if (s.bMonth) return std::string();
                       if (s.bQuarter) return RDPeriodLabel(RDPeriodKind::Quarter, s.bytQtrNo);
                       if (s.bFourMonth) return RDPeriodLabel(RDPeriodKind::FourMonth, s.bytFourMonth);
                       return std::string();
                   }),
        ui::rpttok::of<MwRpt>("HEADING", [](MwRpt& s) {
            return std::string(s.bPassAccount ? "List of Passed Accounts" : "List of New Accounts");
        }),
        rptRunTime("AGNT_NAME", [](clsRptDescribed&) { return dao::Variant(gsAgntName); }),
    };
}

// Runs inside the constructor, before any flag is set. The rows given here are only a start:
// startRun replaces them once the version is known.
quillon::RptDescription mwDescription()
{
    quillon::RptDescription d;
    d.captions = {"RD New A/c Details", "", ""};
    d.rows = RDMonthWiseRows(true);
    for (auto part : {mwAccountTokens, mwTotalTokens, mwMonthTokens, mwHeadingTokens})
        for (quillon::RptDescToken& t : part()) d.tokens.push_back(std::move(t));
    return d;
}

}  // namespace

clsPrRDMWAcnt::clsPrRDMWAcnt(dao::Database db) : ui::clsSchemeRpt(mwDescription(), std::move(db)) {}

// The period version has one number, and bPrematured counts only when bMonth is set.
std::int16_t clsPrRDMWAcnt::reportNumber() const
{
    if (!bMonth) return kPeriodId;
    return bPrematured ? kPrematuredId : kMonthlyId;
}

// bMonth wins over bQuarter, and bQuarter over bFourMonth. An empty result is what makes the month
// tokens blank.
std::vector<int> clsPrRDMWAcnt::periodMonths() const
{
    if (bMonth) return {};
    if (bQuarter) return RDPeriodMonths(RDPeriodKind::Quarter, bytQtrNo);
    if (bFourMonth) return RDPeriodMonths(RDPeriodKind::FourMonth, bytFourMonth);
    return {};
}

// The version check also protects the later steps, since the period branch of addConditions needs
// at least one month. The quiet setting is worked out before the base class loads, so it is in
// place if the list turns out empty.
bool clsPrRDMWAcnt::Load()
{
    // No version chosen: nothing to print, and nothing to say.
    if (!bMonth && !bQuarter && !bFourMonth) return false;
    // Only an empty list of new accounts is worth a message.
    setQuietWhenEmpty(!(bMonth && !bPrematured));
    return ui::clsSchemeRpt::Load();
}

void clsPrRDMWAcnt::startRun()
{
    if (bMonth) {
        SetRows(RDMonthWiseRows(bPassAccount));
        SetOrderBy(mwOrder(nOrderBy, bPrematured));
        return;
    }
    // The number of months shapes the query, and the loop below fills one pair of date parameters
    // for each of them.
    const std::vector<int> months = periodMonths();
    SetRows(RDMonthWisePeriodRows(bPassAccount, static_cast<int>(months.size())));
    SetOrderBy(mwOrder(nOrderBy, false));
    for (std::size_t k = 0; k < months.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        SetParam("M" + n + "From", dao::Date::serial(iYear, months[k], 1));
        // The end is the first day of the next month. For month 12 of 2010 that is serial(2010,
        // 13, 1), which relies on serial carrying over to 1 January 2011.
        SetParam("M" + n + "To", dao::Date::serial(iYear, months[k] + 1, 1));
    }
}

void clsPrRDMWAcnt::addConditions(ui::RptFilter& f)
{
    if (bMonth) {
        const dao::Date first = dao::Date::serial(iYear, bytMonth, 1);
        // Day 0 of the next month is the last day of this one: for February 2010, serial(2010, 3,
        // 0) gives 28 February.
        const dao::Date last = dao::Date::serial(iYear, bytMonth + 1, 0);
        const std::string column = bPrematured ? "AcMat_Date" : "ListDate";
        if (bPrematured) f.always("Status = 4");
        f.dateFrom(column, first).dateUpto(column, last);
        return;
    }
    const std::vector<int> months = periodMonths();
    // Takes the first and last month as the bounds, so the months have to be in ascending order
    // and not empty; front() and back() are undefined on an empty vector.
    f.dateFrom("ListDate", dao::Date::serial(iYear, months.front(), 1))
        .dateUpto("ListDate", dao::Date::serial(iYear, months.back() + 1, 0));
}

// Returns a new report on the same database for whatever group asks, as the argument is ignored.
// Setting bMonth is enough to choose the version, since it is tested before the period flags.
quillon::RptIPrintPtr clsPrRDMWAcnt::GetCallBackObject(std::int16_t)
{
    auto sub = std::make_shared<clsPrRDMWAcnt>(Database());
    sub->bytMonth = bytMonth;
    sub->iYear = iYear;
    sub->bPassAccount = bPassAccount;
    sub->bMonth = true;
    sub->bPrematured = true;
    // Has to come after the flags are set, because reportNumber works from them; here it gives
    // kPrematuredId.
    sub->oRptID()->nRptID = sub->reportNumber();
    return sub;
}

}  // namespace kd::schemes::rd
