#pragma once
// The figures and texts of a scheme-feature sheet, worked out from the rates
// and rules in force on the proposed date: pure functions of the inputs and
// the rates database, no widgets. Each scheme has its builder in one table
// (sheetBuilderFor), so a scheme's sheet is one entry there.

#include <dao/dao.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kd::plans {

struct SheetInputs {
    std::uint8_t scheme = 0;
    dao::Date date;             // the proposed date
    dao::Currency amount;
    std::uint8_t duration = 0;  // a time deposit's term in years
    std::int16_t noOfYear = 0;  // NSC: 10 for the ten-year certificate
    bool roundPenalty = false;  // the agency rounds RD default fees to 0.50
};

// A field's value by its token (upper case).
using SheetValues = std::map<std::string, dao::Variant>;

struct SheetFigures {
    // False: nothing to print; `refusal` says why ("" for "No Entry Found").
    bool printable = false;
    std::string refusal;
    // The fields of the whole page.
    SheetValues page;
    // One entry per detail row (a band of premature payment, or one row).
    std::vector<SheetValues> rows;
    // What the sheet leaves out and why (an RD sheet without death amounts).
    std::vector<std::string> notes;
};

using SheetBuilder = SheetFigures (*)(const SheetInputs&);

// The death-return lines a layout prints (RDDTHMAT1 to RDDTHMAT10).
inline constexpr std::size_t kSheetDeathLines = 10;

// The builder of a scheme's sheet; nullptr for a scheme without one.
SheetBuilder sheetBuilderFor(std::uint8_t scheme);
// Every token a sheet can fill, for the layouts' field lists.
const std::vector<std::string>& sheetTokens();

// The builders, one per scheme.
SheetFigures nscSheetFigures(const SheetInputs& in);
SheetFigures kvpSheetFigures(const SheetInputs& in);
SheetFigures ppfSheetFigures(const SheetInputs& in);
SheetFigures rdSheetFigures(const SheetInputs& in);
SheetFigures misSheetFigures(const SheetInputs& in);
SheetFigures scssSheetFigures(const SheetInputs& in);
SheetFigures tdSheetFigures(const SheetInputs& in);

// A number of months as the encashment bands print it: 30 "2 years 6
// months", 13 "1 year 1 month", 0 or less "".
std::string DurationText(std::int32_t months);
// The yearly rate, in percent to two decimals (halves to even), that grows
// `amount` into `totalEarn` in six years compounded yearly.
double sheetYield(double totalEarn, dao::Currency amount);
// The term of a KVP bought on `date` in words.
std::string kvpTermText(dao::Date date);

}  // namespace kd::plans
