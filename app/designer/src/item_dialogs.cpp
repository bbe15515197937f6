/*
 * Opens the shared font and colour pickers on an item's current values and hands back the choice
 * as a new value, or nullopt when the picker returns nothing; neither function changes the item
 * itself.
 */
#include <designer/item_dialogs.h>

#include <quillon/rpt_model.h>

#include <ui/common_pickers.h>

namespace kd::designer {

std::optional<ItemFont> pickItemFont(QWidget* parent, const ItemFont& start)
{
    const std::optional<ui::FontPick> pick = ui::pickFont(parent, start.qfont(), ui::colourOf(start.colour));
    if (!pick) return std::nullopt;
    ItemFont x;
    x.name = pick->font.family().toStdString();
    // QFont reports -1 points for a font sized in pixels; the starting size is kept then.
    x.size = pick->font.pointSize() > 0 ? static_cast<std::int16_t>(pick->font.pointSize()) : start.size;
    x.bold = pick->font.bold();
    x.italic = pick->font.italic();
    x.underline = pick->font.underline();
    x.strikethru = pick->font.strikeOut();
    x.colour = pick->colour.isValid() ? ui::colourNumber(pick->colour) : start.colour;
    return x;
}

std::optional<std::int32_t> pickItemColour(QWidget* parent, std::int32_t start)
{
    // A negative start is no real colour, so the picker opens on kItemWindowColour.
    const std::optional<QColor> c = ui::pickColour(parent, ui::colourOf(start < 0 ? kItemWindowColour : start));
    if (!c) return std::nullopt;
    return ui::colourNumber(*c);
}

}  // namespace kd::designer
