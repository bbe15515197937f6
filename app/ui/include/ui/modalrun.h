#pragma once
// The one runner of modal windows: a dialog's exec and an account window's
// modal run both go through it when it is set. Tests set it to fill and
// close the window in place instead of waiting on an event loop.

#include <functional>

class QWidget;

namespace kd::ui {

// Drives `window`, already shown modally, and returns once it is done with
// it (a dialog's result; for another window what it gives is not read).
using WindowRunner = std::function<int(QWidget* window)>;
// Sets the runner (empty: each window runs its own loop); gives the one before.
WindowRunner setWindowRunner(WindowRunner runner);
// The runner set, empty when none.
const WindowRunner& windowRunner();

}  // namespace kd::ui
