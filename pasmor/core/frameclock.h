// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace pasmor {

// Paces the moving bar by the frames the display presents: the bar moves a whole number of
// device pixels per frame, from the chosen speed and the refresh interval, measured from the
// frames themselves or, until enough have been seen, the one the display reports. Time comes
// from an injected source, so the clock can be driven by hand.
class FrameClock
{
public:
    using TimeSource = std::function<qint64()>; // nanoseconds, never going back

    static constexpr int Speeds[] = {240, 480, 960, 1920}; // device pixels a second
    static constexpr int StartSpeed = 960;
    // Frames measured before the measured interval is trusted over the reported one.
    static constexpr int FramesToMeasure = 8;

    explicit FrameClock(TimeSource now);

    // Device pixels per frame for a speed and a refresh interval: at least one.
    static int stepFor(int pixelsPerSecond, qint64 intervalNs);

    int speed() const { return m_speed; }
    void faster();
    void slower();

    // The display's refresh rate where it reports one (0: it does not).
    void setReportedRate(double hertz);
    // Whether frames wait for the display's refresh; without it they come from a timer.
    void setSynchronised(bool synchronised) { m_synchronised = synchronised; }
    bool synchronised() const { return m_synchronised; }

    // A new run: the frames seen so far and the count of skipped ones are forgotten.
    void restart();
    // A frame has been presented now: returns the device pixels the bar moves for it.
    int presented();

    // The refresh interval in use: measured (median of the recent frames), else reported,
    // else that of 60 Hz.
    qint64 interval() const;
    // Measured from at least FramesToMeasure frames.
    bool measured() const;
    int step() const { return stepFor(m_speed, interval()); }
    // Frames that came more than 1.5 refresh intervals after the one before.
    int skipped() const { return m_skipped; }
    int frames() const { return m_frames; }

private:
    TimeSource m_now;
    int m_speed = StartSpeed;
    qint64 m_reported = 0;
    bool m_synchronised = true;
    qint64 m_last = -1;
    std::vector<qint64> m_recent; // the latest intervals, oldest first
    int m_frames = 0;
    int m_skipped = 0;
};

} // namespace pasmor
