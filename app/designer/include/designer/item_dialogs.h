#pragma once
// What the item dialogs share: the item's font and colours as one value,
// and the font and colour choosers they open, each a replaceable function
// so that a test can answer it (the platform's dialogs by default).

#include <QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace quillon {
class clsRptField;
}

namespace kd::designer {

// Colours are kept in the model as 0x00BBGGRR; -1 is "none" for a back colour.
QColor itemColour(std::int32_t value);
std::int32_t itemColourValue(const QColor& colour);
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
    void applyTo(quillon::clsRptField& f) const;
    bool operator==(const ItemFont&) const = default;
};

// Start from the given font and colour; none when the user cancelled.
using ItemFontPicker = std::function<std::optional<ItemFont>(const ItemFont& start, QWidget* parent)>;
using ItemColourPicker = std::function<std::optional<std::int32_t>(std::int32_t start, QWidget* parent)>;
ItemFontPicker& itemFontPicker();
ItemColourPicker& itemColourPicker();

// Replaces the choosers while alive (an empty one keeps the current).
class ItemPickerScope {
public:
    ItemPickerScope(ItemFontPicker font, ItemColourPicker colour);
    ~ItemPickerScope();
    ItemPickerScope(const ItemPickerScope&) = delete;
    ItemPickerScope& operator=(const ItemPickerScope&) = delete;

private:
    ItemFontPicker font_;
    ItemColourPicker colour_;
};

}  // namespace kd::designer
