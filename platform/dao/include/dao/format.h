#pragma once
// The engine's and the language's text functions that the program's queries
// and reports use, with their original semantics. The same functions are
// registered in every SQL connection of the layer.

#include <dao/value.h>

#include <memory>
#include <string>

namespace dao {

// VB-style Format: numeric patterns ("0.00", "#,##0.00", "#,##,##0" Indian
// grouping, "0000", sections ";"), date patterns ("dd/mm/yyyy", "dd-mmm-yy",
// "mmmm yyyy", "hh:nn:ss AM/PM"), named formats ("Fixed", "Standard",
// "Currency", "Short Date", "Long Date", "Yes/No", "True/False"). Null gives ""
// (or the fourth section), Empty "".
// - Commas in a numeric pattern only switch grouping on; commas two digit
//   places apart ("##,##,##0.00") group the Indian way (12,34,567.89), others
//   by thousands; commas right after the last digit placeholder divide by a
//   thousand each ("##0,," shows 100000000 as "100").
// - Numbers are shown from their 15 significant digits, halves rounded away
//   from zero (Format(2.5, "0") is "3"); a negative that rounds to zero shows
//   no minus sign.
// - The machine's settings are India's: "Currency" and "Standard" are
//   "##,##,##0.00" (no currency sign), "Short Date" dd/mm/yyyy, "Medium Date"
//   dd-mmm-yy, "Long Date" "dd mmmm yyyy", "Long Time" "h:nn:ss AM/PM",
//   "Short Time" 24-hour "hh:nn".
// - A text is formatted as the number or date it reads as; text that does
//   not fit the pattern comes back unchanged.
std::string format(const Variant& value, const std::string& pattern = {});

// A pattern read once and applied to many values, each as format(value,
// pattern) gives it: a report formats every row of a column with one
// pattern. Copies share the reading.
class FormatPattern {
public:
    FormatPattern();  // no pattern: a value as its text
    explicit FormatPattern(const std::string& pattern);
    std::string operator()(const Variant& value) const;
    const std::string& pattern() const;

    struct Compiled;

private:
    std::shared_ptr<const Compiled> compiled_;
};

// Str: numbers with a leading space for non-negative values, without the zero
// before the point (" .5"); numeric text as its number; Null gives "".
std::string str(const Variant& value);
// Val: the leading number of a text (blanks anywhere ignored, no grouping
// commas, &H/&O prefixes); 0 when none.
double val(const std::string& text);

// Round half to even to `decimals` places, as the engine's Round does (the
// value is scaled in double first). Negative `decimals`: Error 5.
double roundHalfEven(double value, int decimals = 0);

// Date arithmetic with the engine's interval codes: "yyyy","q","m","y","d","w","ww","h","n","s"
// (any other: Error 5). dateAdd drops the fraction of `number`, keeps the time
// of day, and puts a day the target month lacks on its last day (31/01 + 1
// month = 28/02); past 31/12/9999 or before 1/1/100: Error 6. dateDiff counts
// boundaries crossed (years, months, weeks starting on firstDayOfWeek, hours...).
// firstDayOfWeek: 1 = Sunday ... 7 = Saturday (0 means Sunday too).
Date dateAdd(const std::string& interval, double number, Date date);
long long dateDiff(const std::string& interval, Date d1, Date d2, int firstDayOfWeek = 1);
int datePart(const std::string& interval, Date date, int firstDayOfWeek = 1);

}  // namespace dao
