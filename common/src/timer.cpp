// The window-less timer and the registry through which a platform timer's
// tick finds the object it belongs to.

#include <sorvik/timer.h>

#include <dao/error.h>

#include <QTimerEvent>

#include <atomic>
#include <map>
#include <memory>

namespace sorvik {

namespace {

// The registry, per thread: timers tick on the thread that started them, and
// the objects living there are the only ones that can be reached.
struct Registry {
    std::map<std::int32_t, QTimer*> objects;  // ordered by key = order of registration
};

std::atomic<std::int32_t> nextKey{0};  // keys are never reused while the program runs

Registry& registry()
{
    static thread_local Registry r;
    return r;
}

void TimerCallback(int timerId)
{
    try {
        for (const auto& [key, object] : registry().objects) {
            if (object->GetTimerId() == timerId) {
                object->RaiseTimer();
                break;
            }
        }
    } catch (...) {
        // A client's failing handler must not end the event loop.
    }
}

// Receives the platform timers' ticks on this thread's event loop.
class Dispatcher : public QObject {
protected:
    void timerEvent(QTimerEvent* event) override { TimerCallback(event->timerId()); }
};

Dispatcher& dispatcher()
{
    static thread_local std::unique_ptr<Dispatcher> d = std::make_unique<Dispatcher>();
    return *d;
}

std::int32_t AddTimerObject(QTimer* object)
{
    std::int32_t key = nextKey++;
    registry().objects.emplace(key, object);
    return key;
}

void RemoveTimerObject(std::int32_t key) { registry().objects.erase(key); }

std::int32_t StartApiTimer(std::int32_t milliseconds)
{
    int id = dispatcher().startTimer(milliseconds, Qt::PreciseTimer);
    if (id == 0) throw dao::Error(1, "QTimer", "Unable to create timer");
    return id;
}

void StopApiTimer(std::int32_t id) { dispatcher().killTimer(id); }

}  // namespace

QTimer::QTimer(QObject* parent) : QObject(parent) {}

QTimer::~QTimer()
{
    if (timerId_ != 0) {
        StopApiTimer(timerId_);
        timerId_ = 0;
        enabled_ = false;
    }
    if (registered_) RemoveTimerObject(registryKey_);
}

void QTimer::Init()
{
    registryKey_ = AddTimerObject(this);
    registered_ = true;
}

void QTimer::setInterval(std::int32_t value)
{
    if (value == interval_) return;
    interval_ = value;
    if (value < 0) throw dao::Error(380, "QTimer", "Invalid property value");
    if (!enabled_) return;
    if (value > 0) {
        // Restart, so the next event comes one full new interval from now.
        setEnabled(false);
        setEnabled(true);
    } else {
        StopTimer();
    }
}

void QTimer::setEnabled(bool value)
{
    if (value == enabled_) return;
    enabled_ = value;
    if (!value)
        StopTimer();
    else if (interval_ > 0)
        timerId_ = StartApiTimer(interval_);
}

void QTimer::StopTimer()
{
    if (timerId_ == 0) return;
    StopApiTimer(timerId_);
    timerId_ = 0;
}

}  // namespace sorvik
