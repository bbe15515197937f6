#pragma once
// The window every SCSS account operation (pass, extension, interest
// withdrawal, closing, branch transfer) is done in: the kit's window over the
// SCSS accounts (SCSS_MAIN), the agent's own alone in group mode. Each
// operation gives its own columns, filters and posting.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

#include <QString>

class QLineEdit;

namespace kd::schemes::scss {

class SCSSAccountWindow : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::SCSS> {
    Q_OBJECT
public:
    using SchemeAccountWindowOf::SchemeAccountWindowOf;

protected:
    // `text` in a shown box of the account, made wide enough to hold it
    // whole and read from its start; the window grows with it.
    void showWhole(QLineEdit* box, const QString& text);
};

}  // namespace kd::schemes::scss
