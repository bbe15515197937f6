#pragma once
// What a user does to a list window in the tests: show it active, pick a
// family or subscriber and leave the picker, make an account's row current,
// and find the windows the form table opened.

#include "form_keys.h"

#include <shell/forms.h>
#include <ui/browseview.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kd::masters::testing {

// The window shown and made the active one.
inline ui::BrowseWindow* shown(ui::BrowseWindow* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

// Picks an entry of one of the pickers ("" empties it) and leaves it.
inline void pick(ui::BrowseWindow* w, const char* picker, const char* entry)
{
    if (*entry)
        chooseAfresh(w, picker, entry);
    else
        type(w, picker, "");
    QTest::keyClick(child<QLineEdit>(w, picker), Qt::Key_Tab);
}

// The row of `key` made current, on the list or (`second`) the second level.
inline void current(ui::BrowseWindow* w, long key, bool second = false)
{
    ui::BrowseModel* m = second ? w->detailModel() : w->model();
    ui::BrowseGrid* g = second ? w->detailGrid() : w->grid();
    m->fetchAll();
    for (int r = 0; r < g->rowCount(); ++r)
        if (m->key(r).toLong() == key) g->setCurrentCell(r, 0);
}

// The window named `name` in view (null: none).
inline QWidget* openWindow(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible()) return top;
    return nullptr;
}

// The list window the form table opens under `name`.
inline ui::BrowseWindow* openView(const char* name)
{
    EXPECT_TRUE(shell::openForm(name)) << name;
    return qobject_cast<ui::BrowseWindow*>(openWindow(name));
}

}  // namespace kd::masters::testing
