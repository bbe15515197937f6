#pragma once
// The colour dialog of the forms that set a colour (report items and
// sections), behind one call a test can answer, and the program's stored
// colour numbers (red in the low byte, then green, then blue).

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace kd::ui {

// The colour picked, starting from `initial`; none when the user cancelled.
std::optional<QColor> pickColour(const QColor& initial, QWidget* parent = nullptr, const QString& title = {});

// Answers pickColour instead of the dialog (tests); an empty one brings the
// dialog back. Returns the one it replaces.
using ColourPicker = std::function<std::optional<QColor>(const QColor& initial)>;
ColourPicker setColourPicker(ColourPicker picker);

// A stored colour number and the colour it stands for (-1, "none", has no colour).
std::int32_t colourNumber(const QColor& c);
QColor colourOf(std::int32_t number);

}  // namespace kd::ui
