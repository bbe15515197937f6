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

// One line of the encashment table: held from `start` to `end` months (both
// counted), paying `payable` for `deposited` (up to `lastPayable` over the
// months of a merged line).
struct ShcBand {
    std::int32_t start = 0;
    std::int32_t end = 0;
    dao::Currency deposited;
    dao::Currency payable;
    dao::Currency lastPayable;  // the merged rows' last; payable when alone
    bool monthly = false;       // made of one-month rows only
};

// A run of one-month rows and the next one-month row paying the deposit with
// simple interest at one yearly rate: (payable - deposited) / (deposited x
// months) alike, the run's taken at its last month.
bool shcSameSimpleRate(const ShcBand& run, const ShcBand& b)
{
    if (!run.monthly || !b.monthly || run.end <= 0 || b.end <= 0) return false;
    if (run.deposited.units() <= 0 || b.deposited.units() <= 0) return false;
    const __int128 left =
        static_cast<__int128>((run.lastPayable - run.deposited).units()) * b.deposited.units() * b.end;
    const __int128 right =
        static_cast<__int128>((b.payable - b.deposited).units()) * run.deposited.units() * run.end;
    return left == right;
}

// The band rows in month order, the tables' month-by-month rows of the first
// years (simple interest at the savings rate) merged into one line each run
// of one rate: the sheet reads as the rules are published.
std::vector<ShcBand> shcBands(const std::vector<dao::RowValues>& rows, const std::string& prefix)
{
    std::vector<ShcBand> out;
    for (const dao::RowValues& row : rows) {
        ShcBand b;
        b.start = static_cast<std::int32_t>(number(row, (prefix + "_StartMonth").c_str()));
        b.end = static_cast<std::int32_t>(number(row, (prefix + "_EndMonth").c_str()));
        b.deposited = money(row, (prefix + "_AmountDeposited").c_str());
        b.payable = money(row, (prefix + "_AmountPayable").c_str());
        b.lastPayable = b.payable;
        b.monthly = b.start == b.end;
        if (!out.empty()) {
            ShcBand& last = out.back();
            if (b.start == last.end + 1 && shcSameSimpleRate(last, b)) {
                last.end = b.end;
                last.lastPayable = b.payable;
                continue;
            }
        }
        out.push_back(b);
    }
    return out;
}

// "1 year or more but less than 3 years": the band's months held.
std::string shcRangeText(const ShcBand& b)
{
    return DurationText(b.start) + " or more but less than " + DurationText(b.end + 1);
}

// What the band pays for `amount`, "from to" for merged months.
std::string shcPaid(const ShcBand& b, dao::Currency amount, std::string (*format)(dao::Currency))
{
    const std::string first = format(scaled(amount, b.payable, b.deposited));
    if (b.lastPayable == b.payable) return first;
    return first + " to " + format(scaled(amount, b.lastPayable, b.deposited));
}

std::string shcIndian(dao::Currency c) { return indian(c); }

}  // namespace

std::string DurationText(std::int32_t months)
{
    if (months <= 0) return {};
    const std::int32_t y = months / 12;
    const std::int32_t r = months % 12;
    std::string s;
    if (y != 0) s = std::to_string(y) + (y == 1 ? " year" : " years");
    if (r != 0) s += (s.empty() ? "" : " ") + std::to_string(r) + (r == 1 ? " month" : " months");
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
    // The closing line ("After 5 years.") only for a last band that runs to
    // maturity: a table that stops earlier ends with its own range.
    const std::vector<ShcBand> lines = shcBands(bands, "N");
    const std::int32_t termMonths = 12 * schemes::mis::GetMISTermYrs(in.date, in.noOfYear);
    for (std::size_t p = 0; p < lines.size(); ++p) {
        const ShcBand& b = lines[p];
        const bool closing = !tenYear && p + 1 == lines.size() && b.end + 1 >= termMonths;
        SheetValues row;
        row["NSCMNTHRANGE"] = closing ? "After " + DurationText(b.start) + "." : shcRangeText(b) + ".";
        row["NSCAMTPAYBLE"] = shcPaid(b, in.amount, shcIndian);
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
    const std::vector<ShcBand> lines = shcBands(bands, "KVP");
    for (std::size_t p = 0; p < lines.size(); ++p) {
        SheetValues row;
        // The first band is the certificate's lock-in: it pays nothing.
        if (p == 0) {
            row["KVPMNTHRANGE"] = std::string();
            row["KVPAMTPAYBLE"] = std::string();
        } else {
            row["KVPMNTHRANGE"] = shcRangeText(lines[p]);
            row["KVPAMTPAYBLE"] = shcPaid(lines[p], in.amount, plain2);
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
