#pragma once
// What the item dialogs share: the item's font and text colour as one value,
// and picking an item's font or a colour through the common pickers (so a
// test answers them with ui::ScriptedPicks).

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace quillon {
class clsRptField;
}

namespace kd::designer {

// Colours are kept in the model as 0x00BBGGRR (ui::colourOf / colourNumber);
// -1 is "none" for a back colour.
inline constexpr std::int32_t kItemNoColour = -1;
inline constexpr std::int32_t kItemWindowColour = 0xFFFFFF;  // a new swatch's colour

// An item's font and its text colour.
struct ItemFont {
    std::string name;
    std::int16_t size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    std::int32_t colour = 0;

    static ItemFont of(const quillon::clsRptField& f);
    // Writes the font and, unless `withColour` is false, the text colour.
    void applyTo(quillon::clsRptField& f, bool withColour = true) const;
    QFont qfont() const;
    // The same face, size and effects, whatever the colour.
    bool sameFace(const ItemFont& other) const;
    bool operator==(const ItemFont&) const = default;
};

// The font picked, starting from `start` (its colour the text colour; the
// platform's font dialog has none, so there the colour stays); none when
// cancelled. A size the picker gives none of keeps the start's.
std::optional<ItemFont> pickItemFont(QWidget* parent, const ItemFont& start);
// The colour number picked, starting from `start` (-1, none: the window
// colour); none when cancelled.
std::optional<std::int32_t> pickItemColour(QWidget* parent, std::int32_t start);

}  // namespace kd::designer
