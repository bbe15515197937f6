#pragma once
// Grid cells drawn as the style draws them, but a cell holding one line of
// text has it laid out once: the style measures a cell's text several times
// over before drawing it, and that is most of what a page of a list costs
// to paint; one too long for its cell is cut short as the style cuts it, once.
// Drawn in a table over one opaque colour, a cell's pixels are kept and
// copied the next time the same text shows there in the same colours.
// Anything else (a tick, text that wraps, the focused cell, a style that
// places item text its own way) is left wholly to the style.

#include <QStyledItemDelegate>

namespace kd::ui {

// Draws the cell `opt`, as its delegate's initStyleOption filled it.
void paintListCell(QPainter* painter, const QStyleOptionViewItem& opt);

// The grids' delegate for cells without one of their own.
class ListCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kd::ui
