// The window-less timer on a real event loop. Intervals are short and the
// margins wide so a busy machine does not make the checks flaky.

#include <sorvik/timer.h>

#include <dao/error.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "kd_common_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    static void pump(int ms) { QTest::qWait(ms); }
};

void count(sorvik::QTimer& t, int& n)
{
    QObject::connect(&t, &sorvik::QTimer::Timer, [&n] { ++n; });
}

}  // namespace

TEST_F(TimerTest, StartsStoppedWithOneSecond)
{
    sorvik::QTimer t;
    EXPECT_EQ(t.Interval(), 1000);
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(t.GetTimerId(), 0);
}

TEST_F(TimerTest, RaisesEverySecondOnceEnabled)
{
    sorvik::QTimer t;
    t.Init();
    int n = 0;
    count(t, n);
    t.setEnabled(true);
    pump(700);
    EXPECT_EQ(n, 0);
    pump(600);
    EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, RaisesOnItsInterval)
{
    sorvik::QTimer t;
    t.Init();
    int n = 0;
    count(t, n);
    t.setInterval(50);
    t.setEnabled(true);
    pump(530);
    EXPECT_GE(n, 7);
    EXPECT_LE(n, 11);
    t.setEnabled(false);
    int stopped = n;
    pump(200);
    EXPECT_EQ(n, stopped);
    EXPECT_EQ(t.GetTimerId(), 0);
}

TEST_F(TimerTest, SameIntervalDoesNotRestartButANewOneDoes)
{
    sorvik::QTimer same, changed;
    same.Init();
    changed.Init();
    int a = 0, b = 0;
    count(same, a);
    count(changed, b);
    same.setInterval(400);
    changed.setInterval(400);
    same.setEnabled(true);
    changed.setEnabled(true);
    pump(250);
    same.setInterval(400);
    changed.setInterval(401);  // next event one full interval from now
    pump(300);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TimerTest, ZeroIntervalPausesAndAPositiveOneResumes)
{
    sorvik::QTimer t;
    t.Init();
    int n = 0;
    count(t, n);
    t.setInterval(40);
    t.setEnabled(true);
    pump(200);
    EXPECT_GT(n, 0);
    t.setInterval(0);
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.GetTimerId(), 0);
    int paused = n;
    pump(200);
    EXPECT_EQ(n, paused);
    t.setInterval(40);  // starts again without touching Enabled
    pump(200);
    EXPECT_GT(n, paused);
}

TEST_F(TimerTest, EnabledWithZeroIntervalStartsNothing)
{
    sorvik::QTimer t;
    t.Init();
    int n = 0;
    count(t, n);
    t.setInterval(0);
    t.setEnabled(true);
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.GetTimerId(), 0);
    pump(150);
    EXPECT_EQ(n, 0);
}

TEST_F(TimerTest, NegativeIntervalIsRefusedButKept)
{
    sorvik::QTimer t;
    try {
        t.setInterval(-5);
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(t.Interval(), -5);
    t.setEnabled(true);
    EXPECT_EQ(t.GetTimerId(), 0);
}

TEST_F(TimerTest, WithoutInitNothingIsRaisedAndOthersAreUntouched)
{
    sorvik::QTimer registered;
    registered.Init();
    int r = 0;
    count(registered, r);
    registered.setInterval(40);
    registered.setEnabled(true);

    int u = 0;
    {
        auto unregistered = std::make_unique<sorvik::QTimer>();
        count(*unregistered, u);
        unregistered->setInterval(40);
        unregistered->setEnabled(true);
        EXPECT_NE(unregistered->GetTimerId(), 0);
        pump(200);
    }
    EXPECT_EQ(u, 0);
    int before = r;
    EXPECT_GT(before, 0);
    pump(200);
    EXPECT_GT(r, before);
}

TEST_F(TimerTest, TwoTimersKeepTheirOwnSchedules)
{
    sorvik::QTimer fast, slow;
    fast.Init();
    slow.Init();
    int f = 0, s = 0;
    count(fast, f);
    count(slow, s);
    fast.setInterval(40);
    slow.setInterval(200);
    fast.setEnabled(true);
    slow.setEnabled(true);
    pump(630);
    EXPECT_GE(s, 2);
    EXPECT_LE(s, 3);
    EXPECT_GE(f, 3 * s);
}

TEST_F(TimerTest, AFailingHandlerIsSwallowed)
{
    sorvik::QTimer t;
    t.Init();
    int n = 0;
    QObject::connect(&t, &sorvik::QTimer::Timer, [&n] {
        ++n;
        throw dao::Error(5, "handler", "boom");
    });
    t.setInterval(30);
    t.setEnabled(true);
    pump(200);
    EXPECT_GE(n, 2);  // the loop went on after the first failure
}
