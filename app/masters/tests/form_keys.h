#pragma once
// What a user does to a master form in the tests: find a control, type into
// it, click it, pick an entry of a look-up combo from its list.

#include <testsupport/typing.h>

#include <QPushButton>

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

inline void type(QWidget* form, const char* name, const QString& text)
{
    kd::test::typeInto(child<QLineEdit>(form, name), text);
}

inline void click(QWidget* form, const char* name)
{
    QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton);
}

inline void choose(QWidget* form, const char* name, const QString& entry)
{
    kd::test::pickFromList(child<widgets::QDBCombo>(form, name), entry);
}

// Picks an entry of a look-up combo, whatever it showed before (its list
// offers only the entries that start with the text shown).
inline void chooseAfresh(QWidget* form, const char* name, const QString& entry)
{
    type(form, name, "");
    choose(form, name, entry);
}

}  // namespace kd::masters::testing
