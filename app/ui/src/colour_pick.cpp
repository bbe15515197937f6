/*
 * Asks the user for a colour, through a replaceable picker if one is set, and converts colours to
 * and from a number with red in the lowest byte.
 */
#include <ui/colour_pick.h>

#include <QColorDialog>

#include <utility>

namespace kd::ui {

namespace {

ColourPicker& colourPickerHook()
{
    static ColourPicker p;
    return p;
}

}  // namespace

std::optional<QColor> pickColour(const QColor& initial, QWidget* parent, const QString& title)
{
    if (const ColourPicker& p = colourPickerHook()) return p(initial);
    const QColor c = QColorDialog::getColor(initial, parent, title);
    if (!c.isValid()) return std::nullopt;
    return c;
}

ColourPicker setColourPicker(ColourPicker picker)
{
    // Hands back the former picker so the caller can restore it.
    return std::exchange(colourPickerHook(), std::move(picker));
}

std::int32_t colourNumber(const QColor& c)
{
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return static_cast<std::int32_t>(c.red()) | (static_cast<std::int32_t>(c.green()) << 8)
           | (static_cast<std::int32_t>(c.blue()) << 16);
}

QColor colourOf(std::int32_t number)
{
    // A negative number gives an invalid QColor.
    if (number < 0) return {};
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

}  // namespace kd::ui
