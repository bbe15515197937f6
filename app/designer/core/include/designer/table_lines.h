#pragma once
// Item geometry and values without a window: the line items a ruled table
// is drawn with, and what several selected items share.

#include <designer/item_values.h>

#include <quillon/rpt_model.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kd::designer {

// A table to be drawn as line items: positions and sizes in twips.
struct DrawTableValues {
    float rowHeight = 0;   // out
    float tableWidth = 0;  // out
    std::int16_t top = 0;   // in (negative: opens at 0) and out
    std::int16_t left = 0;  // in and out
    std::int16_t columns = 0;  // out
    std::int16_t rows = 0;     // out
    ItemFlags flags;  // in and out (the mask is not shown)
};

// The line items a table is drawn with: rows + 1 horizontal lines of the
// table's width one row height apart, then columns + 1 vertical lines from
// its top to its bottom, each carrying the table's print flags.
std::vector<quillon::clsRptField> tableLineItems(const DrawTableValues& table);

// Tri-state of several items' flag: off for all, on for all, or differing.
enum class TriState : std::uint8_t { False = 0, True = 1, None = 2 };

// What several selected items share; -1 (none for the font, None for the
// tri-states) where they differ. The font's colour is not written: foreColor
// alone gives the items their text colour.
struct MultiItemValues {
    std::int16_t alignment = -1;  // 0 left, 1 right, 2 centre
    float top = -1;               // twips
    float left = -1;              // twips
    std::int32_t foreColor = -1;
    std::int32_t backColor = -1;
    std::optional<ItemFont> font;
    TriState printable = TriState::None;
    TriState confirm = TriState::None;
    TriState notOnFirst = TriState::None;
    TriState notOnLast = TriState::None;
    TriState backColorFixed = TriState::None;
    TriState border = TriState::None;
};

// What the items share, as the several-items opening takes it; `mask` the
// field-set masks the items have in common (0 when they differ or have none).
// A line's BorderStyle is its line style, so lines count for no border.
MultiItemValues multiItemValuesOf(const std::vector<quillon::RptFieldPtr>& items, std::int32_t* mask = nullptr);
// Applies to every item each value that is not a "differ" marker (-1, no
// font, None); printable only when `mask` is 0. Lines keep their style.
void applyMultiItemValues(const MultiItemValues& values, std::int32_t mask,
                          const std::vector<quillon::RptFieldPtr>& items);

}  // namespace kd::designer
