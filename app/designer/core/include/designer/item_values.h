#pragma once
// An item's font and print flags as the designer's dialogs and the painter
// model pass them around, read from and written into a report item.

#include <QFont>

#include <cstdint>
#include <string>

namespace quillon {
class clsRptField;
}

namespace kd::designer {

struct ItemFlags {
    bool printable = false;
    bool confirm = false;
    bool notOnFirst = false;
    bool notOnLast = false;
    bool onlyOnFirst = false;
    bool onlyOnLast = false;
    bool backColorFixedLen = false;
    std::int32_t mask = 0;

    static ItemFlags of(const quillon::clsRptField& f);
    void applyTo(quillon::clsRptField& f) const;
};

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

}  // namespace kd::designer
