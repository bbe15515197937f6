#pragma once
// The window every SCSS account operation (pass, extension, interest
// withdrawal, closing, branch transfer) is done in: the kit's window over the
// SCSS accounts (SCSS_MAIN), the agent's own alone in group mode. Each
// operation gives its own columns, filters and posting.
//
// The menu opens these as windows of their own, which Qt grows to whatever
// their layout asks at any moment and never shrinks: each view (the list,
// one account) gets its own size instead, the list's kept for the way back.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

#include <QSize>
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
    // The swap, then a window of its own sized to the view it shows: an
    // account at the size its fields ask for, the list back at its own size.
    void showView(bool detail) final;
    // What a window changes in view besides the base (controls shown or
    // hidden with the views), done before the window is sized.
    virtual void swapView(bool detail) { SchemeAccountWindowOf::showView(detail); }

private:
    // A window of its own at the size the account asks for.
    void fitView();
    // At `wanted`, within the screen and never below the window's minimum.
    void fitTo(QSize wanted);

    QSize listSize_;
};

}  // namespace kd::schemes::scss
