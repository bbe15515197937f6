#pragma once
// Plain Qt's window of a program window's parts: its labels, one-line and
// combo boxes, a grid of its headings, widths and rows, its buttons and a
// total, written the usual way. A window's opening makes and paints a
// window; SQLite alone does neither, so an opening is timed beside raw
// SQLite's reading shown in this.

#include "plain_table.h"

#include <ui/fitform.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <vector>

namespace kd::bench {

// The window's captions and boxes, for plain Qt's window of the same parts.
struct PlainParts {
    QString title;
    QStringList labels, buttons, headings;
    std::vector<int> widths;  // 0: hidden
    QStringList edits;        // the one-line boxes' texts
    QStringList masks;        // their input masks ("" none)
    int combos = 0;
    int lines = 0;
    QString total;  // under the grid when raw read none ("" no total box)
    QSize frame;    // the window (its frame in the area) as it opened
};

// The parts of `form` as it stands: its labels, buttons, one-line boxes
// (not a combo box's own), combo boxes, and `grid`'s headings, widths and rows.
inline PlainParts plainPartsOf(const QWidget& form, const QTableView& grid)
{
    PlainParts p;
    p.title = form.windowTitle();
    for (const QLabel* l : form.findChildren<QLabel*>()) p.labels << l->text();
    for (const QPushButton* b : form.findChildren<QPushButton*>()) p.buttons << b->text();
    for (const QLineEdit* e : form.findChildren<QLineEdit*>()) {
        if (qobject_cast<const QComboBox*>(e->parentWidget())) continue;
        p.edits << e->text();
        p.masks << e->inputMask();
    }
    p.combos = static_cast<int>(form.findChildren<QComboBox*>().size());
    const QAbstractItemModel* m = grid.model();
    for (int c = 0; c < m->columnCount(); ++c) {
        p.headings << m->headerData(c, Qt::Horizontal).toString();
        p.widths.push_back(grid.isColumnHidden(c) ? 0 : grid.columnWidth(c));
    }
    p.lines = m->rowCount();
    p.frame = form.size();
    return p;
}

// What raw SQLite read for the window to show: the count, the total and the
// first page's cells.
struct PlainShown {
    int lines = 0;
    QString total;
    std::vector<QStringList> page;
};

// As many lines as the window's, each cell a short text made as it is asked
// for, or the cells raw SQLite read (after the line's number).
class PlainLines : public QAbstractTableModel {
public:
    explicit PlainLines(const PlainParts& parts, const PlainShown* shown = nullptr) : parts_(parts), shown_(shown) {}
    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() ? 0 : shown_ ? shown_->lines : parts_.lines;
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(parts_.headings.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (i.column() == 0) return i.row() + 1;
        if (!shown_) return QStringLiteral("Holder %1").arg(i.row() + 1);
        if (i.row() >= static_cast<int>(shown_->page.size())) return {};
        const QStringList& cells = shown_->page[static_cast<std::size_t>(i.row())];
        return i.column() - 1 < cells.size() ? QVariant(cells[i.column() - 1]) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return o == Qt::Horizontal ? QVariant(parts_.headings.value(s)) : QVariant(s + 1);
    }

private:
    const PlainParts& parts_;
    const PlainShown* shown_;
};

// Plain Qt's window of `parts`, showing what `shown` holds (none: made-up
// lines). It reads nothing: what such a window costs Qt alone.
inline QWidget* plainForm(const PlainParts& parts, const PlainShown* shown = nullptr)
{
    auto* w = new QWidget;
    w->setWindowTitle(parts.title);
    auto* g = new QGridLayout(w);
    int col = 0;
    for (const QString& l : parts.labels) g->addWidget(new QLabel(l), 0, col++);
    int box = 0;
    for (int i = 0; i < parts.edits.size(); ++i) {
        auto* e = new QLineEdit(parts.edits[i]);
        if (i < parts.masks.size() && !parts.masks[i].isEmpty()) e->setInputMask(parts.masks[i]);
        g->addWidget(e, 1, box++);
    }
    for (int i = 0; i < parts.combos; ++i) {
        auto* c = new QComboBox;
        c->setEditable(true);
        g->addWidget(c, 1, box++);
    }
    auto* grid = new QTableView;
    grid->setModel(new PlainLines(parts, shown));
    grid->model()->setParent(grid);
    for (int c = 0; c < static_cast<int>(parts.widths.size()); ++c) {
        if (parts.widths[c] == 0) grid->setColumnHidden(c, true);
        else grid->setColumnWidth(c, parts.widths[c]);
    }
    g->addWidget(grid, 2, 0, 1, std::max(col, 6));
    col = 0;
    for (const QString& b : parts.buttons) g->addWidget(new QPushButton(b), 3, col++);
    if (shown || !parts.total.isEmpty()) g->addWidget(new QLineEdit(shown ? shown->total : parts.total), 4, 0);
    return w;
}

// The main window's area of child windows, shown once, as the main window
// is before a menu is clicked.
inline QMdiArea& childArea()
{
    static QMdiArea* area = [] {
        // As the main window does for every list from its start.
        kd::ui::keepAllHeadingsWhole();
        auto* a = new QMdiArea;
        a->resize(1280, 900);
        a->show();
        QApplication::processEvents();
        return a;
    }();
    return *area;
}

// Milliseconds from before `read` until plain Qt's window of `parts`,
// showing what it gives (none: made-up lines), is shown: in a frame in the
// area (`inArea`) or on its own, at the size the program's took; then closed.
inline double plainShownMs(const PlainParts& parts, const std::function<const PlainShown*()>& read, bool inArea)
{
    QElapsedTimer clock;
    clock.start();
    const PlainShown* shown = read ? read() : nullptr;
    QPointer<QWidget> window;
    if (inArea) {
        QMdiSubWindow* frame = childArea().addSubWindow(plainForm(parts, shown));
        frame->resize(parts.frame);
        window = frame;
    } else {
        window = plainForm(parts, shown);
        window->resize(parts.frame);
    }
    window->show();
    // The frame's layout after its first showing comes in the next pass.
    QApplication::processEvents();
    QApplication::processEvents();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    delete window.data();
    QApplication::processEvents();
    return ms;
}

}  // namespace kd::bench
