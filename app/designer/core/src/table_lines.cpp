/*
 * Builds the grid of a drawn table as separate line items, and reads and writes the properties
 * that several items share. multiItemValuesOf fills in a value where the items agree;
 * applyMultiItemValues writes it to each item and passes over the values that mean "no common
 * value": negative alignment or position, colour -1, no font, TriState::None. The two functions
 * must keep the same reading of these markers, or values that differ between items would be
 * overwritten.
 */
#include <designer/table_lines.h>

#include <quillon/rpt_enums.h>

namespace kd::designer {

// Gives rows + 1 horizontal lines, then columns + 1 vertical ones: 3 rows and 2 columns make 4 + 3
// = 7 items.
std::vector<quillon::clsRptField> tableLineItems(const DrawTableValues& t)
{
    std::vector<quillon::clsRptField> lines;
    // A table without rows or columns has no lines; this also keeps the division by the column
    // count below from dividing by zero.
    if (t.columns <= 0 || t.rows <= 0) return lines;
    auto line = [&](float x, float y, float w, float h) {
        quillon::clsRptField f;
        f.iFldType = quillon::rptLINE;
        f.iFldXPos = x;
        f.iFldYPos = y;
        f.iFldXLen = w;
        f.iFldYLen = h;
        f.BorderStyle = quillon::LineSolid;
        t.flags.applyTo(f);
        lines.push_back(f);
    };
    const float height = t.rowHeight * static_cast<float>(t.rows);
    for (int r = 0; r <= t.rows; ++r)
        line(t.left, t.top + t.rowHeight * static_cast<float>(r), t.tableWidth, 0);
    // Each position is worked out from the left edge, so rounding does not add up across columns:
    // width 3000 in 4 columns gives offsets 0, 750, 1500, 2250 and 3000.
    for (int c = 0; c <= t.columns; ++c)
        line(t.left + t.tableWidth * static_cast<float>(c) / static_cast<float>(t.columns), t.top, 0, height);
    return lines;
}

namespace {

// A line uses BorderStyle for its own stroke, as tableLineItems sets it, so lines neither count
// towards the shared border nor have it changed.
bool lineHasBorder(const quillon::clsRptField& f) { return f.iFldType != quillon::rptLINE; }

// True or False only when all items agree; a mix, such as three on and one off, gives None, and so
// does an empty list.
template <class Get>
TriState lineShared(const std::vector<quillon::RptFieldPtr>& items, Get get)
{
    int on = 0, off = 0;
    for (const quillon::RptFieldPtr& f : items)
        if (f) (get(*f) ? on : off)++;
    if (on == 0 && off == 0) return TriState::None;
    return on == 0 ? TriState::False : off == 0 ? TriState::True : TriState::None;
}

// None leaves the member as it is, so a mixed setting keeps each item's own value.
void lineSet(TriState t, bool& member)
{
    if (t != TriState::None) member = t == TriState::True;
}

}  // namespace

// Null items are ignored. The mask pointer may be null; otherwise it receives 0 unless all items
// have the same mask.
MultiItemValues multiItemValuesOf(const std::vector<quillon::RptFieldPtr>& items, std::int32_t* mask)
{
    MultiItemValues v;
    std::vector<quillon::RptFieldPtr> all;
    for (const quillon::RptFieldPtr& f : items)
        if (f) all.push_back(f);
    if (mask) *mask = 0;
    if (all.empty()) return v;
    const quillon::clsRptField& first = *all.front();
    // Compares each item with the first, so a single item counts as agreeing on everything.
    auto same = [&all](auto get) {
        for (const quillon::RptFieldPtr& f : all)
            if (get(*f) != get(*all.front())) return false;
        return true;
    };
    // A shared alignment above 2 is reported as -1, which applyMultiItemValues does not write.
    if (same([](const quillon::clsRptField& f) { return f.nFldHorzAlign; }))
        v.alignment = first.nFldHorzAlign <= 2 ? first.nFldHorzAlign : -1;
    if (same([](const quillon::clsRptField& f) { return f.iFldYPos; })) v.top = first.iFldYPos;
    if (same([](const quillon::clsRptField& f) { return f.iFldXPos; })) v.left = first.iFldXPos;
    if (same([](const quillon::clsRptField& f) { return f.lForeColor; })) v.foreColor = first.lForeColor;
    if (same([](const quillon::clsRptField& f) { return f.lBackColor; })) v.backColor = first.lBackColor;
    bool fontShared = true;
    const ItemFont firstFont = ItemFont::of(first);
    for (const quillon::RptFieldPtr& f : all) fontShared = fontShared && ItemFont::of(*f).sameFace(firstFont);
    if (fontShared) v.font = firstFont;
    if (mask && same([](const quillon::clsRptField& f) { return f.iFldSetMask; })) *mask = first.iFldSetMask;
    v.printable = lineShared(all, [](const quillon::clsRptField& f) { return f.bFldPrintable; });
    v.confirm = lineShared(all, [](const quillon::clsRptField& f) { return f.bFldConfirm; });
    v.notOnFirst = lineShared(all, [](const quillon::clsRptField& f) { return f.bFldNotOnFstPg; });
    v.notOnLast = lineShared(all, [](const quillon::clsRptField& f) { return f.bFldNotOnLstPg; });
    v.backColorFixed = lineShared(all, [](const quillon::clsRptField& f) { return f.bBackColor_FixedLen; });
    std::vector<quillon::RptFieldPtr> bordered;
    for (const quillon::RptFieldPtr& f : all)
        if (lineHasBorder(*f)) bordered.push_back(f);
    // If only lines are given, this list is empty and the border comes out as None.
    v.border = lineShared(bordered, [](const quillon::clsRptField& f) { return f.BorderStyle != 0; });
    return v;
}

void applyMultiItemValues(const MultiItemValues& v, std::int32_t mask, const std::vector<quillon::RptFieldPtr>& items)
{
    for (const quillon::RptFieldPtr& p : items) {
        if (!p) continue;
        quillon::clsRptField& f = *p;
        if (v.alignment >= 0 && v.alignment <= 2) f.nFldHorzAlign = static_cast<std::uint8_t>(v.alignment);
        // Zero is a real position and is written; only negative values are skipped.
        if (v.top >= 0) f.iFldYPos = v.top;
        if (v.left >= 0) f.iFldXPos = v.left;
        if (v.foreColor != -1) f.lForeColor = v.foreColor;
        if (v.backColor != -1) f.lBackColor = v.backColor;
        if (v.font) v.font->applyTo(f, false);
        // The printable flag is written only with a zero mask; the other flags do not depend on
        // it.
        if (mask == 0) lineSet(v.printable, f.bFldPrintable);
        lineSet(v.confirm, f.bFldConfirm);
        lineSet(v.notOnFirst, f.bFldNotOnFstPg);
        lineSet(v.notOnLast, f.bFldNotOnLstPg);
        lineSet(v.backColorFixed, f.bBackColor_FixedLen);
        if (lineHasBorder(f) && v.border != TriState::None) {
            // Switching the border on keeps a style the item already has: style 3 stays 3, and
            // only 0 becomes 1.
            if (v.border == TriState::False) f.BorderStyle = 0;
            else if (f.BorderStyle == 0) f.BorderStyle = 1;
        }
    }
}

}  // namespace kd::designer
