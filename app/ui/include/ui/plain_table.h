#pragma once
// A table of text a window fills itself, in a described form's holder():
// headed columns, each row's cells shown as given. Its cells stay a
// QTableWidget's own, for the windows that put a combo in a cell or let
// one item of a row be typed.

#include <QStringList>

#include <vector>

class QTableWidget;
class QWidget;

namespace kd::ui {

// A table named `name` under `captions`, at the foot of `holder`'s layout.
// `itemsTyped`: an item the window makes editable may be typed into; else
// nothing of it is.
QTableWidget* plainTable(QWidget* holder, const char* name, const QStringList& captions, bool itemsTyped = false);

// The table's rows, in place of those it held: each cell's text, not editable.
void showRows(QTableWidget* table, const std::vector<QStringList>& rows);

}  // namespace kd::ui
