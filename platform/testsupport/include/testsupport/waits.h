#pragma once
// Waiting in tests without a fixed sleep. A test waits for the state it then
// checks (QTest::qWaitFor with a generous timeout); when it checks that
// something did NOT happen, it waits until the timers that could have done it
// have fired: a timer started afterwards with the same delay fires after them.

#include <QTest>
#include <QTimer>

#include <memory>

namespace kd::test {

// Processes events until the timers already started with a delay of at most
// `delayMs` have fired; false when that takes longer than `timeoutMs`.
[[nodiscard]] inline bool passTimers(int delayMs, int timeoutMs = 10000)
{
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(delayMs, Qt::PreciseTimer, [fired] { *fired = true; });
    return QTest::qWaitFor([&] { return *fired; }, timeoutMs);
}

}  // namespace kd::test
