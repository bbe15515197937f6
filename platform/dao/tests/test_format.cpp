/*
 * Pins down formatting, number-to-text conversion, rounding and date arithmetic by running tables
 * of inputs against expected results. A table mixes numbers, money, dates, text and Null because
 * its input is a Variant, and a loop at the end of the test sends each row through the function
 * under test. The one-shot dao::format and the reusable dao::FormatPattern are held to the same
 * answers, so a change to one must be matched in the other. Rows use EXPECT, so one wrong row does
 * not hide the rest, and the failing pattern or input is usually printed with it.
 */
#include <dao/error.h>
#include <dao/format.h>
#include <dao/value.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <testsupport/dao_errors.h>

namespace {

using dao::Date;
using dao::Variant;

using kd::test::errorOf;

// Text inputs are wrapped as Variant("...") in the tables, while numbers, booleans, dates and
// money convert on their own. The two pointers refer to string literals, so nothing here owns
// memory.
struct FormatCase {
    Variant value;
    const char* pattern;
    const char* expected;
};

// Shared by several tests, whose expected values follow from this day: quarter 2, day 91 of the
// year (31 + 28 + 31 + 1), and weekday 5 when Sunday is 1. Moving the date means reworking those
// rows.
const Date April1 = Date::fromYmd(2010, 4, 1);                 // a Thursday
// The hour is past noon and the minute and second are single digits, so 12-hour against 24-hour
// output and zero padding each show up in the result.
const Date Afternoon = Date::fromYmdHms(2010, 4, 1, 13, 5, 9);

TEST(FormatTest, NumericPatterns)
{
    // Currency::fromUnits counts ten-thousandths: 12345650 is 1234.5650, a tie at two decimals
    // that goes away from zero to 1234.57. The 17-digit pair sits on either side of such a tie:
    // ...9949 stays at .99, while one unit more carries through all the nines and adds a digit. A
    // double holds about 15 to 17 significant digits, so money has to be rounded from its integer
    // units.
    const FormatCase cases[] = {
        {1234.5, "0.00", "1234.50"},
        {0.5, "0", "1"},  // display rounds halves away from zero
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},  // read as its 15 digits, not its binary value
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {0.5, "#.00", ".50"},
        {0.5, "######.00", ".50"},
        {12.5, ".00", "12.50"},
        {5, "0000", "0005"},
        {5, "##00", "05"},
        {2009, "####", "2009"},
        {0, "#", ""},
        {0.256, "0.0%", "25.6%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0E-00", "1.2E-04"},
        {1.5, "0.0#", "1.5"},
        {1.256, "0.0#", "1.26"},
        {1, "#.##", "1."},
        {123456, "000-000", "123-456"},
        {12, "#####0 ", "12 "},
        {7, "\"Rs. \"0.00", "Rs. 7.00"},
        {-7, "\"Rs. \"0.00", "-Rs. 7.00"},
        {true, "0", "-1"},
        {Variant("1234.5"), "0.00", "1234.50"},
        {Variant("abc"), "0.00", "abc"},
        {dao::Currency::fromUnits(12345678), "0.00", "1234.57"},
        {dao::Currency::fromUnits(12345650), "0.00", "1234.57"},
        {dao::Currency::fromUnits(-12345650), "0.00", "-1234.57"},
        {dao::Currency::fromUnits(99999999999999949), "#,##,##0.00", "99,99,99,99,99,999.99"},  // 17 digits exact
        {dao::Currency::fromUnits(99999999999999950), "#,##,##0.00", "1,00,00,00,00,00,000.00"},
        {dao::Currency::fromUnits(99985), "0.000", "9.999"},  // halves of exact amounts: away from zero
        {dao::Currency::fromUnits(99950), "0.00", "10.00"},
        {dao::Currency::fromUnits(5), "0.000000", "0.000500"},
        {-0.001, "0.00", "0.00"},  // no "-0.00" for a value that rounds to nothing
    };
    for (const auto& c : cases) EXPECT_EQ(dao::format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatTest, IndianGroupingWhenCommasAreTwoApart)
{
    // Two commas with two places between them switch to Indian grouping: the last three digits,
    // then pairs, so 1234567 gives 12,34,567. "#,##0" has one comma and groups by threes. A comma
    // right after the last digit place, at the end or before the point, divides by 1000 instead:
    // 1234567 with "0,.00" is 1234.567, shown as 1234.57, and two such commas turn 100000000 into
    // 100.
    const FormatCase cases[] = {
        {1234567.891, "#,##,##0.00", "12,34,567.89"},
        {12345678, "##,##,##,##0.00", "1,23,45,678.00"},
        {-1234567.5, "##,##,##,##0.00", "-12,34,567.50"},
        {100, "##,##,##,##0.00", "100.00"},
        {1000, "##,##,##,##0", "1,000"},
        {0, "##,##,##,##0", "0"},
        {123456789012.0, "##,##,##,##0", "1,23,45,67,89,012"},
        {1234567.5, "#,##,#0.00", "12,34,567.50"},  // a report format with its decimals put in
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,##0,", "1,235"},  // a comma after the digits scales by a thousand
        {100000000, "##0,,", "100"},
        {1234567, "0,.00", "1234.57"},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatTest, Sections)
{
    // Sections run positive, negative, zero, Null, split by semicolons. A negative section brings
    // its own sign marks, so -5 with "0;(0)" is "(5)" without a minus; when that section is empty
    // the first one is used and the minus returns. Null without a fourth section gives empty text,
    // not a zero.
    const FormatCase cases[] = {
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0.00;-0.00;\"nil\"", "nil"},
        {-3, "0.00;;\"nil\"", "-3.00"},  // an empty negative section falls back to the first
        {Variant(dao::Null), "0;-0;0;\"none\"", "none"},
        {Variant(dao::Null), "0.00", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatTest, DatePatterns)
{
    // "mm" means the month unless it follows an hour, so "hh:mm" gives 13:05 while "mm/yyyy" gives
    // 04/2010. Letter case in AM/PM carries over to the output. The number 40269 is the day serial
    // of 1 April 2010; text is read as a date where possible and otherwise comes back unchanged.
    // In "dd\\/mm" the pattern itself holds one backslash, which makes the slash literal.
    const FormatCase cases[] = {
        {April1, "dd-mmm-yyyy", "01-Apr-2010"},
        {April1, "dd/mm/yy", "01/04/10"},
        {April1, "DD/MM/YYYY", "01/04/2010"},
        {April1, "dd/MM/yyyy", "01/04/2010"},
        {April1, "mm/yyyy", "04/2010"},
        {April1, "mmmm yyyy", "April 2010"},
        {April1, "mmm d yyyy", "Apr 1 2010"},
        {April1, "d/m/yyyy", "1/4/2010"},
        {April1, "dddd, ddd", "Thursday, Thu"},
        {April1, "q", "2"},
        {April1, "y", "91"},
        {Afternoon, "hh:nn:ss AM/PM", "01:05:09 PM"},
        {Afternoon, "hh:mm", "13:05"},
        {Afternoon, "h:mm am/pm", "1:05 pm"},
        {Afternoon, "dd/mm/yyyy hh:nn", "01/04/2010 13:05"},
        {Variant(40269), "dd/mm/yyyy", "01/04/2010"},
        {Variant("2010-04-01"), "dd/mm/yyyy", "01/04/2010"},
        {Variant("not a date"), "dd/mm/yyyy", "not a date"},
        {April1, "\"on \"dd\\/mm", "on 01/04"},
        // Padding to the digits asked for, and no more where there are more.
        {Variant(Date::fromYmd(2000, 12, 31)), "dd/mm/yy", "31/12/00"},
        {Variant(Date::fromYmd(105, 1, 9)), "dd/mm/yyyy", "09/01/0105"},
        {Variant(Date::fromYmd(9999, 10, 20)), "d-m-yyyy", "20-10-9999"},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::format(c.value, c.pattern), c.expected) << c.pattern;
}

// What a pattern asks for is kept between calls: many patterns, and a date's
// long form formatted inside another pattern, must not get another's reading.
TEST(FormatTest, ManyPatternsInTurnEachKeepTheirOwnReading)
{
    // A new prefix on each turn makes three new patterns per turn, 1800 in all, so a kept reading
    // that is mixed up with another shows as a wrong number in the text. ASSERT stops at the first
    // mismatch instead of repeating it hundreds of times.
    for (int k = 0; k < 600; ++k) {
        // The quotes matter: unquoted, the # and any 0 in the number would be taken as digit
        // places.
        const std::string tag = "\"#" + std::to_string(k) + " \"";
        ASSERT_EQ(dao::format(Variant(dao::Currency::fromUnits(123456789)), tag + "##,##,##0.00"),
                  "#" + std::to_string(k) + " 12,345.68")
            << k;
        // The prefix stands only in the negative section, so -7.25 must pick the second section of
        // this very pattern; the first would give no prefix at all.
        ASSERT_EQ(dao::format(Variant(-7.25), "0.0;" + tag + "(0.00)"), "#" + std::to_string(k) + " (7.25)") << k;
        // "dddddd" stands for the long date, which is formatted in the middle of the outer
        // pattern. The trailing dd/mm shows that the outer reading is still intact after that
        // inner formatting.
        ASSERT_EQ(dao::format(April1, tag + "dddddd \"/\" dd/mm"), "#" + std::to_string(k) + " 01 April 2010 / 01/04") << k;
    }
    EXPECT_EQ(dao::format(1234.5, "0.00"), "1234.50");
    EXPECT_EQ(dao::format(1234567, "##,##,##0"), "12,34,567");
}

TEST(FormatTest, NamedFormats)
{
    // Names are accepted in place of patterns, and "Standard" and "Currency" both group the Indian
    // way with two decimals. With an empty pattern a date shows the parts it has: Afternoon gives
    // date and time, while Date(), whose day part is zero, gives a time alone.
    const FormatCase cases[] = {
        {1234567.891, "Standard", "12,34,567.89"},
        {1234567.891, "Currency", "12,34,567.89"},
        {1234.567, "Fixed", "1234.57"},
        {0.5, "Percent", "50.00%"},
        {0.1, "General Number", "0.1"},
        {true, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        {5, "On/Off", "On"},
        {April1, "Short Date", "01/04/2010"},
        {April1, "Medium Date", "01-Apr-10"},
        {April1, "Long Date", "01 April 2010"},
        {Afternoon, "Short Time", "13:05"},
        {Afternoon, "Long Time", "1:05:09 PM"},
        {Afternoon, "Medium Time", "01:05 PM"},
        {Afternoon, "", "01/04/2010 1:05:09 PM"},
        {Date(), "", "12:00:00 AM"},
        {0.1, "", "0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatTest, TextPatterns)
{
    // "@" puts a space where the text has no character and "&" puts nothing. Places fill from the
    // right, so "ab" in "@@@@" gets its spaces in front; a leading "!" fills from the left
    // instead.
    EXPECT_EQ(dao::format("abc", ">"), "ABC");
    EXPECT_EQ(dao::format("ABC", "<"), "abc");
    EXPECT_EQ(dao::format("ab", "@@@@"), "  ab");
    EXPECT_EQ(dao::format("ab", "!@@@@"), "ab  ");
    EXPECT_EQ(dao::format("ab", "&&&&"), "ab");
    EXPECT_EQ(dao::format("12345", "@@-@@@"), "12-345");
}

// One reading of a pattern formats a column's values in turn, each as the
// one-shot function does: the sections, the Null section and the named
// patterns all come from the reading, not from the last value.
TEST(FormatPatternTest, OneReadingFormatsEachValueOfAColumn)
{
    struct ColumnCase {
        const char* pattern;
        std::vector<std::pair<Variant, const char*>> values;
    };
    // The section is chosen from the exact value before rounding: 49 units (0.0049) shows "0.00",
    // not the zero section's "nil". Rounding comes before grouping, so -99999995 units
    // (-9999.9995) becomes 10,000.00 with its extra comma.
    const ColumnCase columns[] = {
        {"##,##,##0.00;(##,##,##0.00);\"nil\";\"-\"",
         {{dao::Currency::fromUnits(123456789'0000), "12,34,56,789.00"},
          {dao::Currency::fromUnits(-99999995), "(10,000.00)"},  // the carry adds a digit and a comma
          {dao::Currency::fromUnits(0), "nil"},
          {Variant(dao::Null), "-"},
          {dao::Currency::fromUnits(49), "0.00"},
          {1234.565, "1,234.57"}}},
        {"Standard",
         {{dao::Currency::fromUnits(-49), "0.00"},  // rounds to nothing: no minus
          {dao::Currency::fromUnits(1000000000), "1,00,000.00"},
          {Variant(dao::Null), ""},
          {Variant("abc"), "abc"}}},
        {"0000", {{5, "0005"}, {123456, "123456"}, {dao::Currency::fromUnits(-70000), "-0007"}}},
        {"\"Rs \"#0.0#", {{1.5, "Rs 1.5"}, {dao::Currency::fromUnits(12345), "Rs 1.23"}, {0, "Rs 0.0"}}},
        {"dd-mmm-yy", {{April1, "01-Apr-10"}, {Variant("15/08/2011"), "15-Aug-11"}, {Variant("not a date"), "not a date"}}},
        {"Yes/No", {{true, "Yes"}, {0, "No"}, {Variant("x"), "x"}}},
        {"@@-@@@", {{Variant("12345"), "12-345"}, {Variant("9"), "  -  9"}}},
    };
    for (const ColumnCase& c : columns) {
        const dao::FormatPattern column(c.pattern);
        // The copy is used alternately with the original, so it must format correctly on its own
        // and not disturb it.
        const dao::FormatPattern copy = column;
        EXPECT_EQ(column.pattern(), c.pattern);
        // The second pass formats the first value again after Null, text or a negative has gone
        // through, which would expose state left over from an earlier value.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [value, expected] : c.values) {
                EXPECT_EQ(column(value), expected) << c.pattern;
                EXPECT_EQ(copy(value), expected) << c.pattern;
                EXPECT_EQ(dao::format(value, c.pattern), expected) << c.pattern;
            }
    }
    // No pattern: a value as its text.
    EXPECT_EQ(dao::FormatPattern()(Variant(0.1)), "0.1");
    EXPECT_EQ(dao::FormatPattern()(Variant(dao::Null)), "");
}

TEST(StrValTest, Str)
{
    // A number that is not negative keeps a leading space where the minus would stand, and the
    // zero before the point is dropped. An empty Variant counts as 0, but text that is no number
    // raises error 13.
    EXPECT_EQ(dao::str(5), " 5");
    EXPECT_EQ(dao::str(-5), "-5");
    EXPECT_EQ(dao::str(0.5), " .5");
    EXPECT_EQ(dao::str(-0.5), "-.5");
    EXPECT_EQ(dao::str(1e20), " 1E+20");
    EXPECT_EQ(dao::str(Variant("12")), " 12");
    EXPECT_EQ(dao::str(Variant()), " 0");
    EXPECT_EQ(errorOf([] { dao::str(Variant("x")); }), 13);
}

TEST(StrValTest, Val)
{
    // Reading skips spaces, even between digits, and stops at the first character that cannot
    // continue the number: "1,234" gives 1 and "1e" gives 1. Four hex digits are read as a signed
    // 16-bit value, so &HFFFF is -1. "D" works as an exponent mark like "E".
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  12abc", 12}, {"1 2 3", 123},  {"&HFF", 255},   {"&HFFFF", -1}, {"&O17", 15},   {"1,234", 1},
        {"-1.5e2x", -150}, {"abc", 0},    {".5", 0.5},     {"1e", 1},      {"", 0},        {"  -  7", -7},
        {"12.5.6", 12.5},  {"1D3", 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::val(c.text), c.expected) << c.text;
}

TEST(RoundTest, HalfToEven)
{
    // Ties go to the even neighbour, unlike dao::format, which turns 2.5 into 3. 0.125 and 0.375
    // are exact in binary, so they are true ties: 0.12 and 0.38.
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.51, 0, 3}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1234.5678, 2, 1234.57},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::roundHalfEven(c.value, c.decimals), c.expected) << c.value;
    EXPECT_EQ(errorOf([] { dao::roundHalfEven(1.0, -1); }), 5);
}

TEST(DateArithmeticTest, DateAddClampsTheDay)
{
    // Month, quarter and year steps keep the day where it exists and otherwise fall back to the
    // month's last day. "y" and "w" both add plain days; "ww" adds weeks. In a negative serial the
    // fraction still counts forward from midnight: -1.25 is 06:00 on 1899-12-29, so one day more
    // is 06:00 on 1899-12-30.
    struct Case {
        const char* interval;
        double number;
        Date from;
        const char* iso;
    } cases[] = {
        {"m", 1, Date::fromYmd(2011, 1, 31), "2011-02-28"},
        {"m", 1, Date::fromYmd(2012, 1, 31), "2012-02-29"},
        {"m", -1, Date::fromYmd(2011, 3, 31), "2011-02-28"},
        {"m", 13, Date::fromYmd(2011, 1, 15), "2012-02-15"},
        {"M", -13, Date::fromYmd(2011, 1, 15), "2009-12-15"},
        {"yyyy", 1, Date::fromYmd(2012, 2, 29), "2013-02-28"},
        {"q", 1, Date::fromYmd(2010, 11, 30), "2011-02-28"},
        {"d", -1, Date::fromYmd(2011, 3, 1), "2011-02-28"},
        {"y", 365, Date::fromYmd(2011, 1, 1), "2012-01-01"},
        {"w", 2, Date::fromYmd(2011, 1, 1), "2011-01-03"},
        {"ww", 2, Date::fromYmd(2011, 1, 1), "2011-01-15"},
        {"h", 25, Date::fromYmdHms(2011, 1, 1, 10, 0, 0), "2011-01-02 11:00:00"},
        {"n", -30, Date::fromYmd(2011, 1, 1), "2010-12-31 23:30:00"},
        {"s", 59, Date::fromYmd(2011, 1, 1), "2011-01-01 00:00:59"},
        {"m", 1, Date::fromYmdHms(2011, 1, 31, 9, 30, 0), "2011-02-28 09:30:00"},
        {"d", 1, Date::fromSerial(-1.25), "1899-12-30 06:00:00"},
        {"h", -12, Date::fromSerial(0.25), "1899-12-29 18:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::dateAdd(c.interval, c.number, c.from).toIso(), c.iso) << c.interval << c.number;
    // 18:00 on the day before the zero date is day -1 with time 0.75, written -1.75. Plain
    // subtraction would give -0.25, which means 06:00 on the zero date.
    EXPECT_EQ(dao::dateAdd("h", -12, Date::fromSerial(0.25)).serialValue(), -1.75);
    EXPECT_EQ(errorOf([] { dao::dateAdd("x", 1, April1); }), 5);
    EXPECT_EQ(errorOf([] { dao::dateAdd("yyyy", 1, Date::fromYmd(9999, 6, 1)); }), 6);
    // Dates end with the year 9999; a step beyond it raises error 6 instead of wrapping.
    EXPECT_EQ(errorOf([] { dao::dateAdd("d", 1, Date::fromYmd(9999, 12, 31)); }), 6);
}

TEST(DateArithmeticTest, DateDiffCountsBoundaries)
{
    // Boundaries are counted, not elapsed time: 31 December to 1 January is one year. "ww" counts
    // week starts crossed, so Thursday to Sunday is 1, while "w" counts full seven-day spans, so
    // six days are 0. From serial -1.75 to 0.25 is 12 hours, although the numbers differ by 2.
    struct Case {
        const char* interval;
        Date a, b;
        long long expected;
    } cases[] = {
        {"d", Date::fromYmd(2010, 12, 31), Date::fromYmd(2011, 1, 1), 1},
        {"yyyy", Date::fromYmd(2010, 12, 31), Date::fromYmd(2011, 1, 1), 1},
        {"m", Date::fromYmd(2011, 1, 31), Date::fromYmd(2011, 2, 1), 1},
        {"m", Date::fromYmd(2011, 2, 1), Date::fromYmd(2011, 1, 31), -1},
        {"q", Date::fromYmd(2011, 3, 31), Date::fromYmd(2011, 4, 1), 1},
        {"ww", April1, Date::fromYmd(2010, 4, 4), 1},  // Thursday to Sunday
        {"ww", April1, Date::fromYmd(2010, 4, 3), 0},
        {"w", April1, Date::fromYmd(2010, 4, 8), 1},
        {"w", April1, Date::fromYmd(2010, 4, 7), 0},
        {"h", Date::fromYmdHms(2010, 4, 1, 10, 59, 0), Date::fromYmdHms(2010, 4, 1, 11, 0, 0), 1},
        {"n", Date::fromYmdHms(2010, 4, 1, 10, 59, 59), Date::fromYmdHms(2010, 4, 1, 11, 0, 0), 1},
        {"s", Date::fromYmd(2010, 4, 1), Date::fromYmd(2010, 4, 2), 86400},
        {"d", Date::fromSerial(-1.75), Date::fromSerial(0.25), 1},
        {"h", Date::fromSerial(-1.75), Date::fromSerial(0.25), 12},
    };
    for (const auto& c : cases) EXPECT_EQ(dao::dateDiff(c.interval, c.a, c.b), c.expected) << c.interval;
    // Weeks starting on Monday: Sunday 4/4 to Monday 5/4 crosses one.
    EXPECT_EQ(dao::dateDiff("ww", Date::fromYmd(2010, 4, 4), Date::fromYmd(2010, 4, 5), 2), 1);
    EXPECT_EQ(dao::dateDiff("ww", Date::fromYmd(2010, 4, 4), Date::fromYmd(2010, 4, 5), 1), 0);
}

TEST(DateArithmeticTest, DatePart)
{
    // The last argument is the first day of the week, 1 for Sunday by default and 2 for Monday.
    // Week 1 is the one holding 1 January, so Sunday 2 January 2011 opens week 2 by default but
    // still lies in week 1 when weeks start on Monday.
    EXPECT_EQ(dao::datePart("q", April1), 2);
    EXPECT_EQ(dao::datePart("y", Date::fromYmd(2012, 3, 1)), 61);
    EXPECT_EQ(dao::datePart("w", April1), 5);
    EXPECT_EQ(dao::datePart("w", April1, 2), 4);
    EXPECT_EQ(dao::datePart("ww", Date::fromYmd(2011, 1, 1)), 1);  // a Saturday
    EXPECT_EQ(dao::datePart("ww", Date::fromYmd(2011, 1, 2)), 2);
    EXPECT_EQ(dao::datePart("ww", Date::fromYmd(2011, 1, 2), 2), 1);
    EXPECT_EQ(dao::datePart("h", Afternoon), 13);
    EXPECT_EQ(dao::datePart("n", Afternoon), 5);
    EXPECT_EQ(dao::datePart("s", Afternoon), 9);
    EXPECT_EQ(dao::datePart("yyyy", April1), 2010);
}

}  // namespace
