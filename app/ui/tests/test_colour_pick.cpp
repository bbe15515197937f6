/*
 * Checks that a colour and its stored number convert both ways, and that pickColour asks whatever
 * picker function is set. The picker is shared by the whole process, so the second test keeps what
 * setColourPicker returned and puts it back at the end.
 */
#include <ui/colour_pick.h>

#include <gtest/gtest.h>

namespace kd::ui {
namespace {

TEST(ColourPick, StoredNumbersHoldRedInTheLowByte)
{
    struct Case {
        QColor colour;
        std::int32_t number;
    };
    // In the last case a swapped channel would show: 0x12 + 0x34 * 256 + 0x56 * 65536 = 0x563412.
    for (const Case& c : {Case{QColor(255, 0, 0), 255}, Case{QColor(0, 255, 0), 65280}, Case{QColor(0, 0, 255), 16711680},
                          Case{QColor(255, 255, 255), 16777215}, Case{QColor(0x12, 0x34, 0x56), 0x563412}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(colourNumber(c.colour), c.number);
        EXPECT_EQ(colourOf(c.number), c.colour);
    }
    EXPECT_FALSE(colourOf(-1).isValid());
}

TEST(ColourPick, APickerSetAnswersInsteadOfTheDialog)
{
    QColor asked;
    ColourPicker before = setColourPicker([&](const QColor& initial) -> std::optional<QColor> {
        asked = initial;
        return QColor(1, 2, 3);
    });
    EXPECT_EQ(pickColour(QColor(9, 9, 9)), QColor(1, 2, 3));
    EXPECT_EQ(asked, QColor(9, 9, 9));
    setColourPicker([](const QColor&) -> std::optional<QColor> { return std::nullopt; });
    EXPECT_EQ(pickColour(QColor(9, 9, 9)), std::nullopt);
    setColourPicker(before);
}

}  // namespace
}  // namespace kd::ui
