// SPDX-License-Identifier: MIT
// The moving bar's pace: pixels per presented frame from the refresh interval and the speed,
// the interval measured from the frames, and the frames that came late.
#include "core/frameclock.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace pasmor;

namespace {

constexpr qint64 Second = 1'000'000'000;

qint64 intervalOf(double hertz)
{
    return qint64(std::llround(Second / hertz));
}

// A clock driven by hand: each frame is presented `gap` nanoseconds after the one before.
struct HandClock
{
    qint64 now = 5 * Second;
    FrameClock clock{[this] { return now; }};

    int present(qint64 gap)
    {
        now += gap;
        return clock.presented();
    }
};

} // namespace

class TestFrameClock : public QObject
{
    Q_OBJECT

private slots:
    void stepFromRefreshAndSpeed_data();
    void stepFromRefreshAndSpeed();
    void reportedRateUntilMeasured();
    void skippedFrames_data();
    void skippedFrames();
    void speedsStepAndStop();
};

void TestFrameClock::stepFromRefreshAndSpeed_data()
{
    QTest::addColumn<double>("hertz");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("step");

    // speed / rate, rounded: 60 Hz gives whole pixels, 75 and 144 Hz round.
    const struct
    {
        double hertz;
        int steps[4]; // at 240, 480, 960 and 1920 px/s
    } rows[] = {{60, {4, 8, 16, 32}}, {75, {3, 6, 13, 26}}, {144, {2, 3, 7, 13}}};
    for (const auto &row : rows)
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%g Hz, %d px/s", row.hertz, FrameClock::Speeds[i])
                << row.hertz << FrameClock::Speeds[i] << row.steps[i];
    QTest::newRow("slower than a pixel a frame") << 240.0 << 120 << 1;
}

void TestFrameClock::stepFromRefreshAndSpeed()
{
    QFETCH(double, hertz);
    QFETCH(int, speed);
    QFETCH(int, step);

    QCOMPARE(FrameClock::stepFor(speed, intervalOf(hertz)), step);

    // The same step from frames presented at that rate, with no rate reported.
    if (std::find(std::begin(FrameClock::Speeds), std::end(FrameClock::Speeds), speed) ==
        std::end(FrameClock::Speeds))
        return; // not one of the keys' speeds
    HandClock hand;
    for (int slowest = 0; slowest < 3; ++slowest)
        hand.clock.slower();
    while (hand.clock.speed() < speed)
        hand.clock.faster();
    int last = 0;
    for (int frame = 0; frame <= FrameClock::FramesToMeasure; ++frame)
        last = hand.present(intervalOf(hertz));
    QVERIFY(hand.clock.measured());
    QCOMPARE(last, step);
    QCOMPARE(hand.clock.skipped(), 0);
}

void TestFrameClock::reportedRateUntilMeasured()
{
    HandClock hand;
    hand.clock.setReportedRate(75);
    QVERIFY(!hand.clock.measured());
    QCOMPARE(hand.clock.step(), 13);
    // The display presents at 60 Hz whatever it said: the frames win once measured.
    for (int frame = 0; frame <= FrameClock::FramesToMeasure; ++frame)
        hand.present(intervalOf(60));
    QCOMPARE(hand.clock.step(), 16);
    // Nothing reported and nothing measured: 60 Hz.
    HandClock fresh;
    QCOMPARE(fresh.clock.interval(), intervalOf(60));
}

void TestFrameClock::skippedFrames_data()
{
    QTest::addColumn<QList<double>>("gaps"); // in refresh intervals of 60 Hz, after 10 steady
    QTest::addColumn<int>("skipped");

    QTest::newRow("steady") << QList<double>{1, 1, 1} << 0;
    QTest::newRow("jitter under half an interval") << QList<double>{1.4, 0.6, 1.45, 0.55} << 0;
    QTest::newRow("one frame missed") << QList<double>{2, 1, 1} << 1;
    QTest::newRow("just over 1.5") << QList<double>{1.51, 1} << 1;
    QTest::newRow("three separate") << QList<double>{2, 1, 3, 1, 1.6} << 3;
    QTest::newRow("a long stall counts once") << QList<double>{30, 1} << 1;
}

void TestFrameClock::skippedFrames()
{
    QFETCH(QList<double>, gaps);
    QFETCH(int, skipped);

    HandClock hand;
    const qint64 interval = intervalOf(60);
    for (int frame = 0; frame <= 10; ++frame)
        hand.present(interval);
    for (double gap : gaps)
        hand.present(qint64(gap * interval));
    QCOMPARE(hand.clock.skipped(), skipped);
    QCOMPARE(hand.clock.step(), 16); // a late frame does not change the pace
    hand.clock.restart();
    QCOMPARE(hand.clock.skipped(), 0);
    QCOMPARE(hand.clock.frames(), 0);
}

void TestFrameClock::speedsStepAndStop()
{
    HandClock hand;
    FrameClock &clock = hand.clock;
    QCOMPARE(clock.speed(), 960);
    clock.faster();
    QCOMPARE(clock.speed(), 1920);
    clock.faster();
    QCOMPARE(clock.speed(), 1920);
    for (int expected : {960, 480, 240, 240}) {
        clock.slower();
        QCOMPARE(clock.speed(), expected);
    }
}

QTEST_APPLESS_MAIN(TestFrameClock)
#include "tst_frameclock.moc"
