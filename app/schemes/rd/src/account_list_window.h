#pragma once
// The pieces the RD account windows share (closing, transfer, withdrawal,
// extension): the subscriber filter, the read-only account list, the
// client names it shows, "Quit Y/N" and the runner that tells a failed
// posting; and the small makers of named boxes the RD windows build with.
// Internal to kd_rd.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QGridLayout;
class QTableWidget;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::rd::listwin {

// `w` named `name`: the name the tests and the layout look it up by.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}
// A new box of `parent` named `name`, read-only or not.
template <class W>
W* namedBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* w = named(new W(parent), name);
    w->setReadOnly(readOnly);
    return w;
}
// `w` with its label at (`row`, `col`) of a grid of label/field pairs.
void gridCell(QGridLayout* g, int row, int col, const char* label, QWidget* w);
// Shown fields the user does not change.
void disableAll(std::initializer_list<QWidget*> widgets);

// The subscriber filter ("qdbSubscriber"): every client but the agent's
// own rows, by posting name.
widgets::QDBCombo* subscriberFilter();
// The subscriber chosen in a combo, -1 when none.
std::int32_t chosenNo(const widgets::QDBCombo* combo);

// A read-only list choosing whole rows one at a time; its last column is
// the account id, hidden.
QTableWidget* accountGrid(const char* name, const QStringList& headers);
// The rows put in the list, the first one current when there is one.
// Returns whether there is any.
bool putRows(QTableWidget* grid, const std::vector<QStringList>& rows);

// Each client's number to its `column` of INDIVIDUAL (Indv_Name, Indv_NmPst).
std::map<std::int32_t, std::string> clientNames(const char* column);

// "Quit Y/N", No by default; true for Yes.
bool confirmQuit();

// Runs a posting; a failure (its transaction already rolled back) is told
// once the files are free, and the window stays as it was.
bool savedOrTold(const std::string& what, const std::function<void()>& work);

// dd/mm/yy, empty for no date.
QString shortDate(dao::Date d);

}  // namespace kd::rd::listwin
