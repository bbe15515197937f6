// Amounts in words and the Indian digit grouping.

#include <kd/data/amount_words.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

using namespace kd::data;
using kd::data::modLibMisc::AmountInWords;
using kd::data::modLibMisc::FormatIndian;

namespace {

// Checks how rupee amounts are spelled out in words and how figures are grouped the Indian way,
// with three digits on the right and pairs before them. Amounts enter as text and are parsed into
// exact currency values, so a test amount must be text that parses. Tables of input and expected
// text drive the broader tests, and a failing row prints its input. The word tests also pin down
// which of the caller's strings are written back.
dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

}  // namespace

TEST(AmountInWords, DefaultWordsTable)
{
    // Empty units are skipped: 10005000 names no lacs, and 0.05 names no rupees. Rounding to whole
    // paise comes before the split into rupees and paise. So 10.995, which is 1099.5 paise, goes
    // to the even 1100 and leaves no paise part.
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"12345678.50", "Rupees One Crore Twenty Three Lac Forty Five Thousand Six Hundred Seventy Eight And Paise Fifty"},
        {"0", "Rupees NIL"},
        {"0.05", "Paise Five"},
        {"100", "Rupees One Hundred"},
        {"600.25", "Rupees Six Hundred And Paise Twenty Five"},
        {"14", "Rupees Fourteen"},
        {"1414.14", "Rupees One Thousand Four Hundred Fourteen And Paise Fourteen"},
        {"1000000000", "Rupees One Arab"},
        {"500000", "Rupees Five Lac"},
        {"10005000", "Rupees One Crore Five Thousand"},
        {"99999999999", "Rupees Ninety Nine Arab Ninety Nine Crore Ninety Nine Lac Ninety Nine Thousand Nine Hundred Ninety Nine"},
        {"110", "Rupees One Hundred Ten"},
        {"10.125", "Rupees Ten And Paise Twelve"},   // halves to even
        {"10.375", "Rupees Ten And Paise Thirty Eight"},
        {"10.995", "Rupees Eleven"},                 // carried into the rupees
        {"0.9951", "Rupees One"},
        {"999.999", "Rupees One Thousand"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(money(c.amount)), std::string(c.words) + " Only") << c.amount;
}

TEST(AmountInWords, WordsWrittenBackAndSuffixes)
{
    std::string mainWord, fractionWord, suffix;
    // With false the unit words stay out of the text, but the blanks around the fraction word
    // remain, hence the two blanks after "And". The closing word is still filled in.
    EXPECT_EQ(AmountInWords(money("1234.50"), false, mainWord, fractionWord, suffix),
              "One Thousand Two Hundred Thirty Four And  Fifty Only");
    EXPECT_EQ(mainWord, "");
    EXPECT_EQ(fractionWord, "");
    EXPECT_EQ(suffix, " Only");

    mainWord.clear();
    fractionWord.clear();
    suffix = "Only.";
    // The three strings are both input and output. "Only." is passed without a blank and comes
    // back with one in front, so a second call must not add another.
    EXPECT_EQ(AmountInWords(money("20"), true, mainWord, fractionWord, suffix), "Rupees Twenty Only.");
    EXPECT_EQ(mainWord, "Rupees");
    EXPECT_EQ(fractionWord, "");  // no fraction
    EXPECT_EQ(suffix, " Only.");
    // The caller's variables reused: still one space before the closing word.
    EXPECT_EQ(AmountInWords(money("20"), true, mainWord, fractionWord, suffix), "Rupees Twenty Only.");
    EXPECT_EQ(suffix, " Only.");
    suffix = " Only";
    EXPECT_EQ(AmountInWords(money("20"), true, mainWord, fractionWord, suffix), "Rupees Twenty Only");

    // The leading blank of " Rs. " goes, while its trailing blank stays beside the joining one.
    // The paise word starts empty and is filled in because 5.5 has a fraction.
    std::string rs = " Rs. ", ps, only = "Only";
    EXPECT_EQ(AmountInWords(money("5.5"), true, rs, ps, only), "Rs.  Five And Paise Fifty Only");  // the caller's word keeps its spaces
    EXPECT_EQ(ps, "Paise");
}

TEST(AmountInWords, OutOfRangeHasNoWords)
{
    // One more than the largest amount in the table above. Out of range gives an empty text,
    // without even the closing word.
    EXPECT_EQ(AmountInWords(money("100000000000")), "");
    EXPECT_EQ(AmountInWords(money("-5")), "");
}

TEST(AmountInWords, NumberWordsBelow100)
{
    const std::pair<int, const char*> cases[] = {{0, ""},         {1, "One"},           {14, "Fourteen"}, {19, "Nineteen"},
                                                 {20, "Twenty"},  {21, "Twenty One"},   {90, "Ninety"},  {99, "Ninety Nine"}};
    for (const auto& [n, w] : cases)
        EXPECT_EQ(NumberWordsBelow100(n), w) << n;
}

TEST(FormatIndian, GroupsTheIndianWay)
{
    const std::string p = "##,##,##,##0.00";
    // The pattern sets the decimals, not the grouping: "0" still gives 12,34,567. A negative
    // amount gets a leading blank when its digits fill the first group, as with 3, 5 or 7 digits.
    const struct {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {999, "##,##,##,##0.00", "999.00"},
        {1234, "##,##,##,##0.00", "1,234.00"},
        {123456, "##,##,##,##0.00", "1,23,456.00"},
        {1234567, "##,##,##,##0.00", "12,34,567.00"},
        {12345678, "##,##,##,##0.00", "1,23,45,678.00"},
        {1234567.891, "##,##,##,##0.00", "12,34,567.89"},
        {-5, "##,##,##,##0.00", "-5.00"},
        {-1234, "##,##,##,##0.00", "-1,234.00"},
        {-123456, "##,##,##,##0.00", "-1,23,456.00"},
        {-123, "##,##,##,##0.00", " -123.00"},
        {-12345, "##,##,##,##0.00", " -12,345.00"},
        {-1234567, "##,##,##,##0.00", " -12,34,567.00"},
        {1234567, "0", "12,34,567"},
        {1234567, "#,##0", "12,34,567"},
        {0, "##,##,##,##0.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIndian(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
    // Currency units are ten-thousandths, so 123456785000 is 12345678.50.
    EXPECT_EQ(FormatIndian(dao::Currency::fromUnits(123456785000), p), "1,23,45,678.50");
}

// What the windows show: the grouped text with nothing around it, also where
// the grouping leaves a negative amount a leading blank.
TEST(IndianAmount, TwoDecimalsGroupedAndNothingAround)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"}, {"500", "500.00"}, {"1234567.25", "12,34,567.25"}, {"-123", "-123.00"}, {"-12345", "-12,345.00"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(kd::data::IndianAmount(*dao::Currency::parse(amount)), text) << amount;
}
