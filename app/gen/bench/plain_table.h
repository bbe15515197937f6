#pragma once
// Raw Qt's side of a painted list: the cells raw SQLite read, put in words
// as they are painted, in a plain QTableView of the window grid's size,
// columns and rows, with a line of totals under it. A window's wait includes painting its page;
// SQLite alone paints nothing, so a painted line is timed beside this.

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::bench {

// Text as the windows show it: a stored day dd/mm/yyyy, a stored real to two places.
inline QString plainText(const char* t)
{
    if (!t) return {};
    const std::string s = t;
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-')
        return QString::fromLatin1((s.substr(8, 2) + "/" + s.substr(5, 2) + "/" + s.substr(0, 4)).c_str());
    return QString::fromUtf8(t);
}
inline QString plainCellText(sqlite3_stmt* st, int c)
{
    if (sqlite3_column_type(st, c) == SQLITE_FLOAT) return QString::number(sqlite3_column_double(st, c), 'f', 2);
    return plainText(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

// A cell as SQLite gave it, kept as it is and put in words only when it is
// painted, as a plain model does: a page is read whole, a screenful shown.
inline QVariant plainCellValue(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_INTEGER: return static_cast<qlonglong>(sqlite3_column_int64(st, c));
    case SQLITE_NULL: return {};
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
}
inline QString plainValueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return QString::number(v.toDouble(), 'f', 2);
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::QByteArray: return plainText(v.toByteArray().constData());
    default: return v.toString();
    }
}

class PlainTable {
public:
    // Shaped like `grid` (its viewport's size, headings, widths and row
    // height), `rows` long; shown and painted empty.
    PlainTable(const QTableView& grid, int rows) : model_(rows, grid.model()->columnCount())
    {
        for (int c = 0; c < model_.columnCount(); ++c)
            model_.headings.push_back(grid.model()->headerData(c, Qt::Horizontal).toString());
        view_ = new QTableView(&window_);
        total_ = new QLabel(&window_);
        auto* lay = new QVBoxLayout(&window_);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(view_);
        lay->addWidget(total_);
        view_->setModel(&model_);
        view_->setItemDelegate(&cells_);
        view_->verticalHeader()->setVisible(grid.verticalHeader()->isVisible());
        view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view_->verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        view_->horizontalHeader()->setVisible(grid.horizontalHeader()->isVisible());
        for (int c = 0; c < model_.columnCount(); ++c) view_->setColumnWidth(c, grid.columnWidth(c));
        view_->resize(grid.size());
        window_.resize(grid.width(), grid.height() + total_->sizeHint().height());
        window_.show();
        QApplication::processEvents();
    }

    // The page from row `first` on, each row's cells as `st` steps (every
    // row it gives; `backwards`: from the page's end), after the row's number
    // when the grid numbers its rows in its first column.
    long readPage(sqlite3_stmt* st, int first, bool backwards = false, bool numbered = false)
    {
        std::vector<std::vector<QVariant>> page;
        while (sqlite3_step(st) == SQLITE_ROW) page.push_back(valuesOf(st));
        sqlite3_reset(st);
        if (backwards) std::reverse(page.begin(), page.end());
        return showPage(first, std::move(page), numbered);
    }
    // The current row of `st` as the page's cells, as SQLite gave them.
    static std::vector<QVariant> valuesOf(sqlite3_stmt* st)
    {
        const int n = sqlite3_column_count(st);
        std::vector<QVariant> cells;
        // Room for the row's number, put in front when the grid shows one.
        cells.reserve(static_cast<std::size_t>(n) + 1);
        for (int c = 0; c < n; ++c) cells.push_back(plainCellValue(st, c));
        return cells;
    }
    // Rows read by the caller shown from row `first` on; their count.
    long showPage(int first, std::vector<std::vector<QVariant>> page, bool numbered = false)
    {
        if (numbered)
            for (std::size_t r = 0; r < page.size(); ++r)
                page[r].insert(page[r].begin(), QVariant(static_cast<qlonglong>(first + static_cast<int>(r) + 1)));
        model_.setPage(first, std::move(page));
        return static_cast<long>(model_.page.size());
    }
    void setTotal(const QString& text) { total_->setText(text); }
    void scrollToBottom() { view_->scrollToBottom(); }
    // Until the rows in view are painted.
    void paint() { QApplication::processEvents(); }
    int rowsInView() const
    {
        const int top = std::max(0, view_->rowAt(0)), bottom = view_->rowAt(view_->viewport()->height() - 1);
        return (bottom < 0 ? model_.rowCount() - 1 : bottom) - top + 1;
    }

private:
    struct Model : QAbstractTableModel {
        Model(int rows, int columns) : rows(rows), columns(columns) {}
        int rowCount(const QModelIndex& = {}) const override { return rows; }
        int columnCount(const QModelIndex& = {}) const override { return columns; }
        QVariant data(const QModelIndex& i, int role) const override
        {
            if (role != Qt::DisplayRole) return {};
            const int r = i.row() - first;
            if (r < 0 || r >= static_cast<int>(page.size()) || i.column() >= static_cast<int>(page[r].size())) return {};
            return plainValueText(page[r][static_cast<std::size_t>(i.column())]);
        }
        QVariant headerData(int s, Qt::Orientation o, int role) const override
        {
            if (role != Qt::DisplayRole) return {};
            if (o == Qt::Vertical) return s + 1;
            return s < static_cast<int>(headings.size()) ? headings[s] : QString();
        }
        void setPage(int at, std::vector<std::vector<QVariant>> rowsRead)
        {
            first = at;
            page = std::move(rowsRead);
            const int last = first + static_cast<int>(page.size()) - 1;
            if (last >= first) emit dataChanged(index(first, 0), index(last, columns - 1));
        }
        int rows, columns, first = 0;
        std::vector<std::vector<QVariant>> page;
        std::vector<QString> headings;
    };
    // Each cell's text drawn straight, a line cut short to its cell: the
    // style's own drawing measures it over and over.
    struct Cells : QStyledItemDelegate {
        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
        {
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) return;
            const QRect r = o.rect.adjusted(3, 0, -3, 0);
            const bool number = !text.isEmpty() && (text[0].isDigit() || text[0] == u'-') && !text.contains(u'/');
            p->save();
            p->setClipRect(r);
            p->drawText(r, Qt::TextSingleLine | Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft), text);
            p->restore();
        }
    };
    Cells cells_;  // outlive the view
    Model model_;
    QWidget window_;
    QTableView* view_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace kd::bench
