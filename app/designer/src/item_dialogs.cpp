#include <designer/item_dialogs.h>

#include <quillon/rpt_model.h>

#include <QColorDialog>
#include <QFont>
#include <QFontDialog>

namespace kd::designer {

QColor itemColour(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

std::int32_t itemColourValue(const QColor& colour)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(colour.red())
                                     | (static_cast<std::uint32_t>(colour.green()) << 8)
                                     | (static_cast<std::uint32_t>(colour.blue()) << 16));
}

ItemFont ItemFont::of(const quillon::clsRptField& f)
{
    ItemFont x;
    x.name = f.sFontName;
    x.size = f.iFontSize;
    x.bold = f.bFontBold;
    x.italic = f.bFontItalic;
    x.underline = f.bFontUnderline;
    x.strikethru = f.bFontStrikethru;
    x.colour = f.lForeColor;
    return x;
}

void ItemFont::applyTo(quillon::clsRptField& f) const
{
    f.sFontName = name;
    f.iFontSize = size;
    f.bFontBold = bold;
    f.bFontItalic = italic;
    f.bFontUnderline = underline;
    f.bFontStrikethru = strikethru;
    f.lForeColor = colour;
}

namespace {

std::optional<ItemFont> itemDialogsPlatformFont(const ItemFont& start, QWidget* parent)
{
    QFont font(QString::fromStdString(start.name), start.size > 0 ? start.size : 10);
    font.setBold(start.bold);
    font.setItalic(start.italic);
    font.setUnderline(start.underline);
    font.setStrikeOut(start.strikethru);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok) return std::nullopt;
    ItemFont x = start;  // the platform's font dialog offers no colour: the text colour stays
    x.name = chosen.family().toStdString();
    if (chosen.pointSize() > 0) x.size = static_cast<std::int16_t>(chosen.pointSize());
    x.bold = chosen.bold();
    x.italic = chosen.italic();
    x.underline = chosen.underline();
    x.strikethru = chosen.strikeOut();
    return x;
}

std::optional<std::int32_t> itemDialogsPlatformColour(std::int32_t start, QWidget* parent)
{
    const QColor c = QColorDialog::getColor(itemColour(start < 0 ? kItemWindowColour : start), parent);
    if (!c.isValid()) return std::nullopt;
    return itemColourValue(c);
}

}  // namespace

ItemFontPicker& itemFontPicker()
{
    static ItemFontPicker f = itemDialogsPlatformFont;
    return f;
}

ItemColourPicker& itemColourPicker()
{
    static ItemColourPicker f = itemDialogsPlatformColour;
    return f;
}

ItemPickerScope::ItemPickerScope(ItemFontPicker font, ItemColourPicker colour)
    : font_(itemFontPicker()), colour_(itemColourPicker())
{
    if (font) itemFontPicker() = std::move(font);
    if (colour) itemColourPicker() = std::move(colour);
}

ItemPickerScope::~ItemPickerScope()
{
    itemFontPicker() = std::move(font_);
    itemColourPicker() = std::move(colour_);
}

}  // namespace kd::designer
