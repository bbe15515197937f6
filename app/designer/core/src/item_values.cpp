/*
 * Copies an item's print flags and its font between the item and small value structs, so that they
 * can be held, compared and written back as one value. Each of() reads the same fields that its
 * applyTo() writes, so a field added on one side is needed on the other too.
 */
#include <designer/item_values.h>

#include <quillon/rpt_model.h>

#include <QString>

namespace kd::designer {

ItemFlags ItemFlags::of(const quillon::clsRptField& f)
{
    ItemFlags x;
    x.printable = f.bFldPrintable;
    x.confirm = f.bFldConfirm;
    x.notOnFirst = f.bFldNotOnFstPg;
    x.notOnLast = f.bFldNotOnLstPg;
    x.onlyOnFirst = f.bFldOnlyOnFstPg;
    x.onlyOnLast = f.bFldOnlyOnLstPg;
    x.backColorFixedLen = f.bBackColor_FixedLen;
    x.mask = f.iFldSetMask;
    return x;
}

void ItemFlags::applyTo(quillon::clsRptField& f) const
{
    f.bFldPrintable = printable;
    f.bFldConfirm = confirm;
    f.bFldNotOnFstPg = notOnFirst;
    f.bFldNotOnLstPg = notOnLast;
    f.bFldOnlyOnFstPg = onlyOnFirst;
    f.bFldOnlyOnLstPg = onlyOnLast;
    f.bBackColor_FixedLen = backColorFixedLen;
    f.iFldSetMask = mask;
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

// Without withColour the item keeps its own text colour and takes only the face.
void ItemFont::applyTo(quillon::clsRptField& f, bool withColour) const
{
    f.sFontName = name;
    f.iFontSize = size;
    f.bFontBold = bold;
    f.bFontItalic = italic;
    f.bFontUnderline = underline;
    f.bFontStrikethru = strikethru;
    if (withColour) f.lForeColor = colour;
}

QFont ItemFont::qfont() const
{
    // A size of 0 or below shows as 10 points; the stored size stays as it is.
    QFont font(QString::fromStdString(name), size > 0 ? size : 10);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethru);
    return font;
}

bool ItemFont::sameFace(const ItemFont& other) const
{
    // The colours are made equal on a copy, so that == compares all but the colour.
    ItemFont a = *this;
    a.colour = other.colour;
    return a == other;
}

}  // namespace kd::designer
