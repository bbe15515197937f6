/*
 * Turns amounts into words and into digits grouped the Indian way. AmountInWords splits a Currency
 * into whole units and a rounded fraction, and spellGroups words each part. FormatIndian moves the
 * commas of an already formatted number, and IndianAmount wraps it for two decimals.
 */
#include <kd/data/amount_words.h>

#include <dao/format.h>
#include <dao/text.h>

namespace kd::data {

std::int16_t gnCurrencyDecimals = 2;
std::string gsCurrencyWord = "Rupees";
std::string gsCurrencyFractionWord = "Paise";

namespace {

using dao::trim;
using dao::trimLeft;

// Index 0 is empty, as are the first two entries of kTens, because numbers below 20 are read from
// here directly.
const char* const kOnes[] = {"",        "One",     "Two",       "Three",    "Four",
                             "Five",    "Six",     "Seven",     "Eight",    "Nine",
                             "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                             "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Puts the words of n (above 0) in front of t, group by group from the right.
std::string spellGroups(std::int64_t n, std::string t)
{
    // The first group takes three digits, the others two. 1234567 splits into 567, 34 and 12:
    // Twelve Lac Thirty Four Thousand Five Hundred Sixty Seven.
    static const struct {
        std::int64_t divisor;
        const char* unit;
    } groups[] = {{1000, ""}, {100, " Thousand "}, {100, " Lac "}, {100, " Crore "}, {100, " Arab "}};
    for (const auto& g : groups) {
        if (n <= 0)
            break;
        const std::int64_t v = n % g.divisor;
        if (v > 0) {
            t = g.unit + t;
            if (v % 100 > 0)
                t = NumberWordsBelow100(static_cast<int>(v % 100)) + t;
            if (v / 100 > 0)
                t = NumberWordsBelow100(static_cast<int>(v / 100)) + " Hundred " + trimLeft(t);
        }
        n /= g.divisor;
    }
    return t;
}

std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

}  // namespace

std::string NumberWordsBelow100(int n)
{
    // Zero gives no words, so a caller has to word it itself.
    if (n <= 0 || n > 99)
        return {};
    if (n < 20)
        return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10 != 0)
        s += std::string(" ") + kOnes[n % 10];
    return s;
}

namespace modLibMisc {

// The three words are in and out: empty ones get defaults, and FractionWord comes back empty when
// there is no fraction. A negative or too large amount returns an empty string, after the words
// have been changed.
std::string AmountInWords(dao::Currency Amount, bool ShowWords, std::string& MainWord, std::string& FractionWord,
                          std::string& Suffix)
{
    if (MainWord.empty())
        MainWord = gsCurrencyWord;
    if (FractionWord.empty())
        FractionWord = gsCurrencyFractionWord;
    if (!ShowWords) {
        MainWord.clear();
        FractionWord.clear();
    }
    // One space before the closing word, however the caller spaced it.
    Suffix = " " + (trimLeft(Suffix).empty() ? std::string("Only") : trimLeft(Suffix));

    constexpr std::int64_t kLimit = 100000000000LL;  // a hundred Arab: no unit word left
    if (Amount < dao::Currency{} || Amount.units() / dao::Currency::Scale >= kLimit)
        return {};

    // Exact in ten-thousandths: whole units and the fraction rounded half to even.
    std::int64_t whole = Amount.units() / dao::Currency::Scale;
    const std::int64_t frac = Amount.units() % dao::Currency::Scale;
    const int decimals = std::max<int>(0, gnCurrencyDecimals);
    std::int64_t fractionUnits;
    if (decimals >= 4) {
        fractionUnits = frac * pow10(decimals - 4);
    } else {
        const std::int64_t num = frac * pow10(decimals);
        fractionUnits = num / dao::Currency::Scale;
        const std::int64_t rest = num % dao::Currency::Scale;
        // With two decimals 10.985 is a tie on 98, which is even and stays; 10.995 is a tie on 99
        // and goes up to 100, which the carry below turns into Eleven.
        if (rest * 2 > dao::Currency::Scale || (rest * 2 == dao::Currency::Scale && fractionUnits % 2 == 1))
            ++fractionUnits;
    }
    // A fraction that rounds up to a whole unit belongs to the whole part
    // (10.995 is Ten rupees and a hundred paise otherwise).
    if (fractionUnits >= pow10(decimals)) {
        fractionUnits -= pow10(decimals);
        ++whole;
    }

    std::string fractionText;
    if (fractionUnits > 0)
        fractionText = FractionWord + " " + spellGroups(fractionUnits, {});
    else
        FractionWord.clear();

    std::string text;
    if (whole != 0) {
        text = fractionText.empty() ? std::string() : " And " + fractionText;
        text = spellGroups(whole, text);
        text = MainWord + " " + text;
    } else if (!fractionText.empty()) {
        text = fractionText;
    } else {
        // Zero reads "Rupees NIL Only" with the default words.
        text = trim(MainWord) + " NIL " + trim(FractionWord);
    }
    return trim(text) + Suffix;
}

std::string AmountInWords(dao::Currency Amount)
{
    std::string main, fraction, suffix;
    return AmountInWords(Amount, true, main, fraction, suffix);
}

std::string FormatIndian(const dao::Variant& Value, const std::string& Pattern)
{
    std::string s = dao::format(Value, Pattern);
    // Positions are 1-based as the walk is described; s[p - 1] is position p.
    const auto dot = s.find('.');
    // The walk starts at the last digit before the point, so decimals are left alone.
    long p = (dot == std::string::npos || dot == 0) ? static_cast<long>(s.size()) : static_cast<long>(dot);
    long i = 0;
    long m = 1;
    while (p >= 1) {
        ++i;
        if (s[static_cast<std::size_t>(p - 1)] == ',') {
            s.erase(static_cast<std::size_t>(p - 1), 1);
            --p;
        }
        // The digit left of a new comma is counted again on the next pass, so the first group has
        // three digits and later ones two: 1,234,567.00 becomes 12,34,567.00.
        if (i == m + 3) {
            s.insert(static_cast<std::size_t>(p), 1, ',');
            ++p;
            m = i;
        }
        --p;
    }
    // A comma can land right after the sign: -12,345 becomes "-,12,345" and then " -12,345".
    // IndianAmount trims the blank.
    if (s.rfind("-,", 0) == 0)
        s.replace(0, 2, " -");
    return s;
}

}  // namespace modLibMisc

std::string IndianAmount(dao::Currency c)
{
    return dao::trim(modLibMisc::FormatIndian(dao::Variant(c), "##,##,##,##0.00"));
}

}  // namespace kd::data
