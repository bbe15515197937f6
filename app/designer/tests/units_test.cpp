/*
 * Checks the conversion between stored twips and the inches, centimetres or millimetres a user
 * reads and types. unitText formats and unitTwips parses, giving nullopt for text that is no
 * number. TwipValue joins the two: it keeps the stored number and gives it back while the text is
 * still what it showed, and converts otherwise.
 */
#include <designer/units.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

TEST(DesignerUnits, OneInchInEachUnit)
{
    struct Case {
        double perUnit;
        int decimals;
        const char* shown;
    };
    // The millimetre counts as 56.7 twips, so an inch shows as 1440 / 56.7 = 25.397 and not
    // 25.400.
    for (const Case& c : {Case{kTwipsPerInch, 3, "1.000"}, Case{kTwipsPerCm, 3, "2.540"}, Case{kTwipsPerMm, 3, "25.397"},
                          Case{kTwipsPerInch, 4, "1.0000"}, Case{kTwipsPerInch, 2, "1.00"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(unitText(1440, c.perUnit, c.decimals), c.shown);
    }
    EXPECT_EQ(unitTwips("2.540", kTwipsPerCm), 1440);
    EXPECT_EQ(unitTwips(" 1 ", kTwipsPerInch), 1440);
    EXPECT_EQ(unitTwips("abc", kTwipsPerInch), std::nullopt);
    EXPECT_EQ(unitTwips("", kTwipsPerInch), std::nullopt);
}

TEST(DesignerUnits, HalvesGoToTheEvenTwip)
{
    EXPECT_EQ(roundTwips(100.5), 100);
    EXPECT_EQ(roundTwips(101.5), 102);
    EXPECT_EQ(roundTwips(-0.5), 0);
    EXPECT_EQ(roundTwips(10.49), 10);
}

TEST(DesignerUnits, AValueNotEditedKeepsItsStoredTwips)
{
    // 1000.7 twips (a stored single) shows as 0.6949 in, which typed back
    // would be 1001; left alone it must come back exactly as stored.
    const TwipValue v(1000.7, kTwipsPerInch, 4);
    EXPECT_EQ(v.shown(), "0.6949");
    EXPECT_EQ(v.take("0.6949"), 1000.7);
    EXPECT_EQ(v.take(" 0.6949 "), 1000.7);
    // Differs from the shown text, so it is converted: 0.6951 * 1440 = 1000.94, rounded to 1001.
    EXPECT_EQ(v.take("0.6951"), 1001.0);
    EXPECT_EQ(v.take("x"), std::nullopt);

    TwipValue cm(1440, kTwipsPerInch, 4);
    // The new unit's text becomes the one that counts as unedited.
    cm.setUnit(kTwipsPerCm, 3);
    EXPECT_EQ(cm.shown(), "2.540");
    EXPECT_EQ(cm.take("2.540"), 1440.0);
    EXPECT_EQ(cm.take("1.000"), 567.0);
}

}  // namespace
}  // namespace kd::designer
