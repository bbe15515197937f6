/*
 * Keeps one process-wide WindowRunner that callers can swap, getting the old one back so they can
 * restore it later.
 */
#include <ui/modalrun.h>

#include <utility>

namespace kd::ui {

namespace {
WindowRunner& modalRunSlot()
{
    static WindowRunner r;
    return r;
}
}  // namespace

WindowRunner setWindowRunner(WindowRunner runner)
{
    WindowRunner old = std::move(modalRunSlot());
    modalRunSlot() = std::move(runner);
    return old;
}

const WindowRunner& windowRunner() { return modalRunSlot(); }

}  // namespace kd::ui
