#pragma once
// Whether a box losing the focus was left by the user.

#include <QEvent>
#include <QFocusEvent>

class QWidget;

namespace kd::widgets {

// A focus going out of a box the user moved on from: not to its own pop-up
// (a list, a menu) and not to another window taking the focus (a message
// over the form, another program). A leave check run on those would tell
// again under its own message, or of a box the user has not finished.
inline bool leftByUser(const QEvent* e)
{
    if (!e || e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(e)->reason();
    return why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason;
}

// The mouse press that took the focus to `button`, out of a box whose
// leaving was refused with a message: the message took the click, as one
// over the form would, so the button never acts on what was refused.
void swallowPressingClick(QWidget* button);

// A button that only closes or cancels takes nothing from the form, so going
// to it leaves a bad entry unrefused (the form's OK still checks it); nor is
// going to a calendar popped to put a date in its place.
bool onlyCloses(const QWidget* w);

}  // namespace kd::widgets
