#pragma once
// What a user does to a master form in the tests: find a control, type into
// it, click it, pick an entry of a look-up combo from its list.

#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <string>

namespace kd::masters::testing {

template <class T = QWidget>
T* child(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(name);
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return w;
}

// Replaces the box's text; an empty text clears it.
inline void type(QWidget* form, const char* name, const QString& text)
{
    auto* e = child<QLineEdit>(form, name);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

inline void click(QWidget* form, const char* name)
{
    QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton);
}

inline void choose(QWidget* form, const char* name, const QString& entry)
{
    auto* c = child<widgets::QDBCombo>(form, name);
    c->setFocus();
    c->openList();
    QListWidget* list = c->list();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == entry) {
            list->setCurrentRow(i);
            QTest::keyClick(c, Qt::Key_Return);
            return;
        }
    throw std::runtime_error("no entry " + entry.toStdString());
}

}  // namespace kd::masters::testing
