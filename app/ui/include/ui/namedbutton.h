#pragma once
// A push button under its object name: tests and the focus order find the
// controls of a form by name.

#include <QPushButton>
#include <QString>

class QWidget;

namespace kd::ui {

inline QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace kd::ui
