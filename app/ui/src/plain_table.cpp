#include <ui/plain_table.h>

#include <QLayout>
#include <QTableWidget>

namespace kd::ui {

QTableWidget* plainTable(QWidget* holder, const char* name, const QStringList& captions, bool itemsTyped)
{
    auto* t = new QTableWidget(0, static_cast<int>(captions.size()), holder);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(captions);
    if (!itemsTyped) t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (holder->layout()) holder->layout()->addWidget(t);
    return t;
}

void showRows(QTableWidget* table, const std::vector<QStringList>& rows)
{
    // Emptied first, so no cell of the rows before stays under a shorter row.
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < cells.size() && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(r, c, item);
        }
    }
}

}  // namespace kd::ui
