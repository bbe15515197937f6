#pragma once
// The small makers of named boxes the RD windows build with. Internal to kd_rd.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <QString>
#include <QWidget>

#include <initializer_list>

class QGridLayout;

namespace kd::schemes::rd::listwin {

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

// dd/mm/yy, empty for no date.
QString shortDate(dao::Date d);

}  // namespace kd::schemes::rd::listwin
