#pragma once
// What a user does to a form's controls in the tests, through real key events:
// replace a box's text, pick an entry of a look-up combo from its list.

#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <stdexcept>
#include <string>

namespace kd::test {

// Replaces the box's text; an empty text clears it.
inline void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

// Opens the combo's list and takes the entry shown as `entry`.
inline void pickFromList(widgets::QDBCombo* c, const QString& entry)
{
    c->setFocus();
    c->openList();
    widgets::QDBComboList* list = c->list();
    for (int i = 0; i < list->count(); ++i)
        if (list->text(i) == entry) {
            list->setCurrentRow(i);
            c->chooseFromList();  // as a click on it: the focus stays (Enter would move on)
            return;
        }
    throw std::runtime_error("no entry " + entry.toStdString());
}

}  // namespace kd::test
