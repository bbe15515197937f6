// The time-deposit sheet: the rate in force for the term, the premature
// bands and the year-by-year plan of td_flow.h as its detail lines.
#include "sheet_common.h"

#include <plans/sheet_figures.h>
#include <plans/td_flow.h>

#include <kd/data/rules_calc.h>
#include <kd/data/rules_rates.h>

namespace kd::plans {

namespace {

using namespace sheet;

std::optional<dao::RowValues> tdsRateRow(dao::Date date, int years)
{
    return data::rules::RateRowInForce("FD_InterestRates", "Date_efrom", date, "NoOf_Yrs = ?",
                                       {dao::Variant(static_cast<std::int32_t>(years))});
}

// The rate of a band's lower bound as entered (8.3, not 8.30000019); 0 when
// no row is in force for that term.
std::string tdsBandRate(dao::Date date, int years)
{
    const auto row = tdsRateRow(date, years);
    return rateText(row ? number(*row, "Int_Rate") : 0.0);
}

std::string tdsBandLine(dao::Date date, int duration, int lower, int upper)
{
    if (duration < upper) return {};
    return "* if PreMaturity between (" + std::to_string(lower) + " - " + std::to_string(upper) +
           ") yrs. the interest @ " + tdsBandRate(date, lower) + " % will be payable.";
}

std::string tdsDurationWords(int years)
{
    switch (years) {
    case 1: return "One Yr.";
    case 2: return "Two Yrs.";
    case 3: return "Three Yrs.";
    default: return "Five Yrs.";
    }
}

dao::Currency tdsInterest(dao::Date opening, std::uint8_t term, dao::Currency amount, int years)
{
    return dao::Currency::fromDouble(
               data::rules::GetFDRate(opening, term, amount, tdPlusYears(opening, years), opening, false))
        .roundedBankers(2);
}

dao::Variant tdsDate(dao::Date d) { return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d); }

}  // namespace

SheetFigures tdSheetFigures(const SheetInputs& in)
{
    SheetFigures f;
    // The plan always has its lines: with no rate it runs at no interest.
    f.printable = true;
    const dao::Date date = in.date.dateOnly();
    const std::uint8_t years = in.duration;
    if (const auto row = tdsRateRow(date, years))
        f.page["INTRATE"] = rateText(number(*row, "Int_Rate")) + " %" +
                            tdModeWords(static_cast<int>(number(*row, "Calc_Mode")));
    else
        f.page["INTRATE"] = std::string();
    f.page["FDMATDATE"] = dao::Variant(tdPlusYears(date, years).addDays(-1));
    f.page["FDYRINT"] = indian(tdsInterest(date, years, in.amount, 1));
    f.page["FDPREMATINTRATE"] = tdsBandLine(date, years, 1, 2);
    f.page["FDPREMATINTRATE3"] = tdsBandLine(date, years, 2, 3);
    f.page["FDPREMATINTRATE5"] = tdsBandLine(date, years, 3, 5);
    f.page["DURATION"] = tdsDurationWords(years);
    // The plain deposit's maturity value, for a page that asks outside the plan's lines.
    f.page["FNLFDMATAMT"] = indian(in.amount + tdsInterest(date, years, in.amount, years));

    const TdFlow flow = BuildFDFlow(date, in.amount, years);
    f.page["FDTOTRETURN"] = flow.totalReturn;
    for (const TdFlowRow& r : flow.rows) {
        SheetValues v;
        v["FDSTARTDATE"] = tdsDate(r.startDate);
        v["FDPREVINT"] = indian(r.intPrev);
        v["FDPREVMAT"] = indian(r.matPrev);
        v["FDSBINT"] = indian(r.sbInt);
        v["FDSBBAL"] = indian(r.sbBal);
        v["FNLFDMATAMT"] = indian(in.amount + tdsInterest(r.startDate, years, in.amount, years));
        if (r.closing) {
            for (const char* t : {"FDACNTNO", "FDDUR", "FDDENOAMT", "FDINTPAYABLE", "FDMATDT", "FDMATAMT"})
                v[t] = std::string();
        } else {
            v["FDACNTNO"] = std::to_string(r.acntNo) + " [ " + std::to_string(r.duration) + " Yr.]";
            v["FDDUR"] = std::to_string(r.duration);
            v["FDDENOAMT"] = indian(r.denoAmt);
            v["FDINTPAYABLE"] = indian(r.intAmt);
            v["FDMATDT"] = tdsDate(r.matDate);
            v["FDMATAMT"] = indian(r.denoAmt);
        }
        f.rows.push_back(std::move(v));
    }
    return f;
}

}  // namespace kd::plans
