#pragma once
// Deferred focus: the grid editors give a control the focus after the event
// handler that is running has returned. One process-wide target; each request
// fires once and focuses whatever target is stored when it fires.

class QWidget;

namespace kd::ui {

QWidget* gctlTimerFocus();
void setGctlTimerFocus(QWidget* control);

// Stores `control` as the target and gives it the focus `delayMs` later
// (the grid mask uses 25 ms, the combo editor 100 ms).
void requestTimerFocus(QWidget* control, int delayMs);

// The timer's work: focuses the stored control when it still exists and can
// take the focus; does nothing otherwise. The target is not cleared.
void FocusTimerProc();

}  // namespace kd::ui
