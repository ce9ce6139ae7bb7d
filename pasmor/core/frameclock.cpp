// SPDX-License-Identifier: MIT
#include "frameclock.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pasmor {
namespace {

// Turns the times of presented frames into a refresh interval, and that into whole pixels per
// frame. Each presented frame adds its gap from the one before to a short history; the median of
// that history is used once it is long enough, and a reported or default interval until then.
// Restarting clears the history but keeps the speed and the reported rate.
constexpr qint64 Second = 1'000'000'000;
constexpr qint64 Default = (Second + 30) / 60; // 60 Hz, rounded
constexpr std::size_t Recent = 31;

} // namespace

FrameClock::FrameClock(TimeSource now) : m_now(std::move(now)) {}

int FrameClock::stepFor(int pixelsPerSecond, qint64 intervalNs)
{
    // 960 pixels a second at 16666667 ns gives 16.
    const auto step = std::llround(double(pixelsPerSecond) * double(intervalNs) / double(Second));
    return int(std::max<long long>(1, step));
}

void FrameClock::faster()
{
    const auto *next = std::upper_bound(std::begin(Speeds), std::end(Speeds), m_speed);
    if (next != std::end(Speeds))
        m_speed = *next;
}

void FrameClock::slower()
{
    const auto *first = std::lower_bound(std::begin(Speeds), std::end(Speeds), m_speed);
    if (first != std::begin(Speeds))
        m_speed = *(first - 1);
}

void FrameClock::setReportedRate(double hertz)
{
    m_reported = hertz > 0 ? qint64(std::llround(double(Second) / hertz)) : 0;
}

void FrameClock::restart()
{
    m_last = -1;
    m_recent.clear();
    m_frames = 0;
    m_skipped = 0;
}

bool FrameClock::measured() const
{
    return m_recent.size() >= std::size_t(FramesToMeasure);
}

qint64 FrameClock::interval() const
{
    if (measured()) {
        // Works on a copy, because m_recent must stay in time order for the oldest gap to be
        // dropped first. The median keeps a single late frame from shifting the interval.
        std::vector<qint64> sorted = m_recent;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2),
                         sorted.end());
        return sorted[sorted.size() / 2];
    }
    return m_reported > 0 ? m_reported : Default;
}

int FrameClock::presented()
{
    const qint64 now = m_now();
    if (m_last >= 0) {
        const qint64 gap = now - m_last;
        // Judged against the interval before this frame joins the measurement.
        if (2 * gap > 3 * interval())
            ++m_skipped;
        m_recent.push_back(gap);
        if (m_recent.size() > Recent)
            m_recent.erase(m_recent.begin());
    }
    m_last = now;
    ++m_frames;
    return step();
}

} // namespace pasmor
