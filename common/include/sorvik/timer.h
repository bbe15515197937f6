#pragma once
// A timer for code that has no window of its own: while enabled it raises
// Timer every Interval milliseconds, from the event loop of the thread that
// enabled it. Call Init once after creating it; an object that never did
// runs its timer but raises nothing.
//
// This is sorvik::QTimer, not Qt's class of the same name.

#include <QObject>

#include <cstdint>

namespace sorvik {

class QTimer : public QObject {
    Q_OBJECT

public:
    explicit QTimer(QObject* parent = nullptr);
    ~QTimer() override;

    std::int32_t Interval() const { return interval_; }
    // A negative value raises error 380 and stays stored; 0 stops the events
    // and keeps Enabled, so a later positive value starts them again.
    void setInterval(std::int32_t value);
    bool Enabled() const { return enabled_; }
    // Raises error 1 "Unable to create timer" when the platform refuses one
    // (Enabled then reads True with no timer running).
    void setEnabled(bool value);
    void Init();

    // For the timer registry.
    std::int32_t GetTimerId() const { return timerId_; }
    void RaiseTimer() { emit Timer(); }

signals:
    void Timer();

private:
    void StopTimer();

    std::int32_t interval_ = 1000;
    bool enabled_ = false;
    std::int32_t timerId_ = 0;
    std::int32_t registryKey_ = 0;
    bool registered_ = false;
};

}  // namespace sorvik
