// The NSC, KVP and PPF sheets.
#include "sheet_common.h"

#include <plans/sheet_figures.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <mis/mis_rules.h>
#include <ppf/ledger_rules.h>

#include <cmath>

namespace kd::plans {

namespace {

using namespace sheet;

// A whole number of years from months, halves to the even year.
long long shcEvenYears(double months) { return std::llrint(months / 12.0); }

std::string shcNscBandText(const dao::RowValues& band, bool rangeForm)
{
    const double start = number(band, "N_StartMonth");
    if (!rangeForm) return "After " + std::to_string(shcEvenYears(start)) + " years.";
    // The end as exact as the start: a band ending at 4.5 years must not read
    // "4 or more but less than 4 years.".
    return plainNumber(start / 12.0) + " or more but less than " + plainNumber(number(band, "N_EndMonth") / 12.0) +
           " years.";
}

}  // namespace

std::string DurationText(std::int32_t months)
{
    if (months <= 0) return {};
    const std::int32_t y = months / 12;
    const std::int32_t r = months % 12;
    std::string s;
    if (y != 0) s = std::to_string(y) + " years";
    if (r != 0) s += (s.empty() ? "" : " ") + std::to_string(r) + " months";
    return s;
}

std::string kvpTermText(dao::Date date)
{
    // The months a KVP takes to double its money, by the date it is bought.
    struct Term {
        int d, m, y;
        const char* text;
    };
    static const Term kTerms[] = {
        {1, 4, 2023, "Nine Years And Seven Months"},  {1, 1, 2023, "Ten Years"},
        {1, 10, 2022, "Ten Years And Three Months"},  {1, 4, 2020, "Ten Years And Four Months"},
        {1, 7, 2019, "Nine Years And Five Months"},   {1, 10, 2018, "Nine Years And Four Months"},
        {1, 1, 2018, "Nine Years And Ten Months"},    {1, 7, 2017, "Nine Years And Seven Months"},
        {1, 4, 2017, "Nine Years And Five Months"},   {1, 10, 2016, "Nine Years And Four Months"},
        {1, 4, 2016, "Nine Years And Two Months"},    {18, 11, 2014, "Eight Years And Four Months"},
        {1, 12, 2011, "Not on sale (discontinued from 01/12/2011)"},
        {1, 3, 2003, "Eight Years And Seven Months"}, {1, 3, 2002, "Seven Years And Eight Months"},
        {1, 3, 2001, "Seven Years And Three Months"}, {15, 1, 2000, "Six Years And Six Months"},
        {1, 1, 1999, "Six Years"},                    {2, 9, 1993, "Five Years And Six Months"},
        {24, 4, 1992, "Five Years"},
    };
    const dao::Date day = date.dateOnly();
    for (const Term& t : kTerms)
        if (day >= dmy(t.d, t.m, t.y)) return t.text;
    return "Five Years And Six Months";
}

SheetFigures nscSheetFigures(const SheetInputs& in)
{
    const bool tenYear = in.noOfYear == 10;
    const auto rate =
        rowInForce(tenYear ? "NSCInterestRates_10" : "NSCInterestRates", "NSC_InterestDate", in.date);
    if (!rate) return noRate("NSC", in.date);
    const std::vector<dao::RowValues> bands =
        bandsInForce(tenYear ? "NSCPremature_10" : "NSCPremature", "N_Date", "N_StartMonth", in.date);
    SheetFigures f;
    if (bands.empty()) return f;
    f.printable = true;
    f.page["INTRATE"] = rateText(number(*rate, "NSC_InterestRates")) + " %";
    // The term the lookup hands back is its own: the other figures keep the
    // term asked for, whichever field the engine asks first.
    std::int16_t term = in.noOfYear;
    const dao::Date mat = data::rules::GetNKIIntRate(in.date, data::rules::SchemeCode::NSC, term);
    f.page["NSCMATDATE"] = mat.isZero() ? dao::Variant(std::string()) : dao::Variant(mat);
    const std::string years = std::to_string(schemes::mis::GetMISTermYrs(in.date, in.noOfYear)) + " Years";
    f.page["NOOFYEAR"] = years;
    f.page["NOOFYEARS"] = years;
    const float value = data::rules::GetNKIMatValue(in.date, static_cast<float>(in.amount.toDouble()),
                                                    data::rules::SchemeCode::NSC, in.noOfYear);
    f.page["NSCMATAMT"] = plain2(dao::Currency::fromDouble(value));
    for (std::size_t p = 0; p < bands.size(); ++p) {
        const bool range = tenYear || p + 1 < bands.size();
        SheetValues row;
        row["NSCMNTHRANGE"] = shcNscBandText(bands[p], range);
        row["NSCAMTPAYBLE"] =
            indian(scaled(in.amount, money(bands[p], "N_AmountPayable"), money(bands[p], "N_AmountDeposited")));
        f.rows.push_back(std::move(row));
    }
    return f;
}

SheetFigures kvpSheetFigures(const SheetInputs& in)
{
    const auto rate = rowInForce("KVPInterestRates", "KVP_InterestDate", in.date);
    if (!rate) return noRate("KVP", in.date);
    const std::vector<dao::RowValues> bands = bandsInForce("KVPPremature", "KVP_Date", "KVP_StartMonth", in.date);
    SheetFigures f;
    if (bands.empty()) return f;
    f.printable = true;
    f.page["INTRATE"] = rateText(number(*rate, "KVP_InterestRates")) + " %";
    std::int16_t term = 0;
    const dao::Date mat = data::rules::GetNKIIntRate(in.date, data::rules::SchemeCode::KVP, term);
    f.page["KVPMATDATE"] = mat.isZero() ? dao::Variant(std::string()) : dao::Variant(mat);
    f.page["KVPMATAMT"] = static_cast<double>(
        data::rules::GetNKIMatValue(in.date, static_cast<float>(in.amount.toDouble()), data::rules::SchemeCode::KVP, 0));
    f.page["KVPDUR"] = kvpTermText(in.date);
    for (std::size_t p = 0; p < bands.size(); ++p) {
        SheetValues row;
        // The first band is the certificate's lock-in: it pays nothing.
        if (p == 0) {
            row["KVPMNTHRANGE"] = std::string();
            row["KVPAMTPAYBLE"] = std::string();
        } else {
            const auto start = static_cast<std::int32_t>(number(bands[p], "KVP_StartMonth"));
            auto end = static_cast<std::int32_t>(number(bands[p], "KVP_EndMonth"));
            if (p <= 11) ++end;
            row["KVPMNTHRANGE"] = DurationText(start) + " or more but less than " + DurationText(end);
            row["KVPAMTPAYBLE"] = plain2(
                scaled(in.amount, money(bands[p], "KVP_AmountPayable"), money(bands[p], "KVP_AmountDeposited")));
        }
        f.rows.push_back(std::move(row));
    }
    return f;
}

SheetFigures ppfSheetFigures(const SheetInputs& in)
{
    const auto rate = rowInForce("PPFIntCommRates", "Date_wef", in.date);
    if (!rate) return noRate("PPF", in.date);
    SheetFigures f;
    f.printable = true;
    f.rows.emplace_back();
    f.page["INTRATE"] = rateText(number(*rate, "PPF_IntRate")) + " %";
    const dao::Currency least = schemes::ppf::MinYearDeposit(in.date);
    const dao::Currency most = schemes::ppf::MaxYearDeposit(in.date);
    const dao::Currency fee = schemes::ppf::DefaultFee(in.date);
    const std::string leastText = indian(least, "##,##,##,##0");
    f.page["PPFMINDENO"] = "* Minimum Rs. " + leastText + "/- in a financial year.";
    f.page["PPFMAXDENO"] =
        "* Maximum " + indian(most, "##,##,##,##0") + " in a financial year in maximum 12 installments.";
    f.page["PPFDEFAULT"] = "Allowed by payment of a fee Rs. " + indian(fee, "##,##,##,##0") +
                           "/- for each year default alongwith arrears of subscription of Rs. " + leastText +
                           "/- for each year.";
    f.page["PPFTAXDTL"] = "1) Contribution paid out up to " + std::to_string(most.units() / dao::Currency::Scale) +
                          " qualify for rebate under section - 88 of the Income Tax Act.";
    return f;
}

}  // namespace kd::plans
