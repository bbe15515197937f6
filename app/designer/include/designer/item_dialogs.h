#pragma once
// What the item dialogs share: the item's font and text colour as one value,
// and picking an item's font or a colour through the common pickers (so a
// test answers them with ui::ScriptedPicks).

#include <designer/item_values.h>

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace kd::designer {

// The font picked, starting from `start` (its colour the text colour; the
// platform's font dialog has none, so there the colour stays); none when
// cancelled. A size the picker gives none of keeps the start's.
std::optional<ItemFont> pickItemFont(QWidget* parent, const ItemFont& start);
// The colour number picked, starting from `start` (-1, none: the window
// colour); none when cancelled.
std::optional<std::int32_t> pickItemColour(QWidget* parent, std::int32_t start);

}  // namespace kd::designer
