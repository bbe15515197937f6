#pragma once
// The engine's and the language's text functions that the program's queries
// and reports use, with their original semantics. The same functions are
// registered in every SQL connection of the layer.

#include <dao/value.h>

#include <string>

namespace dao {

// VB-style Format: numeric patterns ("0.00", "#,##0.00", "#,##,##0" Indian
// grouping, "0000", sections ";"), date patterns ("dd/mm/yyyy", "dd-mmm-yy",
// "mmmm yyyy", "hh:nn:ss AM/PM"), named formats ("Fixed", "Standard",
// "Currency", "Short Date", "Long Date", "Yes/No", "True/False"). Null gives "".
std::string format(const Variant& value, const std::string& pattern = {});

// Str: numbers with a leading space for non-negative values.
std::string str(const Variant& value);
// Val: the leading number of a text (spaces ignored, &H/&O prefixes); 0 when none.
double val(const std::string& text);

// Round half to even to `decimals` places, as the engine's Round does.
double roundHalfEven(double value, int decimals = 0);

// Date arithmetic with the engine's interval codes: "yyyy","q","m","y","d","w","ww","h","n","s".
Date dateAdd(const std::string& interval, double number, Date date);
long long dateDiff(const std::string& interval, Date d1, Date d2, int firstDayOfWeek = 1);
int datePart(const std::string& interval, Date date, int firstDayOfWeek = 1);

}  // namespace dao
