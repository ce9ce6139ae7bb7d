// SPDX-License-Identifier: MIT
// Renders every pattern command at 3840 x 2160 device pixels and compares its time with
// clearing the same buffer with memset; each repetition times a memset and the command one
// right after the other, so a busy machine slows both alike. Medians over the repetitions.
// The moving bar's step from one frame to the next is compared with a frame at 60 Hz.
#include "core/imagewindow.h"
#include "core/patterns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Times each command in a table against memset on one shared image, then times the moving bar's
// steps on that same image. milliseconds measures a single call, and median reduces the collected
// times to the figure printed. Each command gets one line with its ratio, followed by the worst
// ratio of them all and the bar's share of a frame. The results are only printed: no limit is
// checked, and the program returns 0 however slow a command was.
constexpr int Width = 3840;
constexpr int Height = 2160;
constexpr int Repeats = 31;
constexpr double FrameMilliseconds = 1000.0 / 60;

// The steady clock never steps back, so a change of the system time cannot spoil a measurement.
// The call through std::function is part of the time measured.
double milliseconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes a copy because nth_element reorders the values; the list must not be empty. Of 31 values
// it returns index 15, the true middle. Of the bar's 310 it returns index 155, the upper of the
// two middle ones.
double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    using pasmor::ImageWindow;
    ImageWindow window(QSize(Width, Height));
    window.backgroundChoice = 4;
    // The grid is the densest raster: every spacing command runs as a grid.
    window.gridButtonDown = true;
    using Command = std::function<void(ImageWindow &)>;
    // Member functions and lambdas share one type here, each called with the window to draw on.
    // They run in this order on the same window, so a setting that one changes stays changed for
    // those after it. A new pattern is measured, and counts towards the worst ratio, once it has a
    // line here.
    const std::vector<std::pair<const char *, Command>> commands{
        {"ToolButKolorClick", &ImageWindow::ToolButKolorClick},
        {"ToolButGrayClick", &ImageWindow::ToolButGrayClick},
        {"SpeedButton1Click", &ImageWindow::SpeedButton1Click},
        {"SpeedButton2Click", &ImageWindow::SpeedButton2Click},
        {"SpeedButton3Click", &ImageWindow::SpeedButton3Click},
        {"SpeedButton6Click", &ImageWindow::SpeedButton6Click},
        {"SpeedButton20Click", &ImageWindow::SpeedButton20Click},
        {"SpeedButton50Click", &ImageWindow::SpeedButton50Click},
        {"ToolRedClick", &ImageWindow::ToolRedClick},
        {"ToolGreenClick", &ImageWindow::ToolGreenClick},
        {"ToolBlueClick", &ImageWindow::ToolBlueClick},
        {"ToolYellowClick", &ImageWindow::ToolYellowClick},
        {"ToolNavyClick", &ImageWindow::ToolNavyClick},
        {"ToolPurpleClick", &ImageWindow::ToolPurpleClick},
        {"grey ramp", [](ImageWindow &w) { w.Ramp(0xffffff); }},
        {"red ramp", [](ImageWindow &w) { w.Ramp(0xff0000); }},
        {"near-black steps", [](ImageWindow &w) { w.Steps(0); }},
        {"near-white steps", [](ImageWindow &w) { w.Steps(225); }},
        {"checkerboard", [](ImageWindow &w) { w.Checkerboard(); }},
        {"white grid 2", [](ImageWindow &w) { w.WhiteRaster(pasmor::Grid, 2); }},
        {"white grid 51", [](ImageWindow &w) { w.WhiteRaster(pasmor::Grid, 51); }},
        {"uniformity 128", [](ImageWindow &w) { w.Uniform(128); }},
        {"gamma", [](ImageWindow &w) { w.Gamma(); }},
        {"levels near black", [](ImageWindow &w) { w.Levels(0); }},
        {"levels near white", [](ImageWindow &w) { w.Levels(239); }},
        {"75 % bars", [](ImageWindow &w) { w.Bars75(); }},
        {"sub-pixel columns", [](ImageWindow &w) { w.Subpixels(false); }},
        {"sub-pixel rows", [](ImageWindow &w) { w.Subpixels(true); }},
        {"geometry", [](ImageWindow &w) { w.Geometry(); }},
        {"overscan", [](ImageWindow &w) { w.Overscan(); }},
        {"zone plate", [](ImageWindow &w) { w.ZonePlate(); }},
        {"any colour", [](ImageWindow &w) { w.AnyColour(qRgb(12, 200, 99)); }},
        {"moving bar, whole",
         [](ImageWindow &w) { pasmor::paintMovingBar(pasmor::surfaceOf(w.image), 1000); }},
    };
    // The pointer is taken once and used for every memset below, so the commands must draw into
    // this image and not replace it. bits() also detaches the image from any shared copy before
    // the timing begins.
    uchar *bytes = window.image.bits();
    const auto size = std::size_t(window.image.sizeInBytes());
    std::printf("%d x %d device pixels, median of %d interleaved runs\n", Width, Height, Repeats);
    double worst = 0;
    for (const auto &[name, command] : commands) {
        std::vector<double> memsetTimes;
        std::vector<double> commandTimes;
        for (int i = 0; i < Repeats; ++i) {
            // The fill comes first in each pair, so the command always starts on a buffer that was
            // just written and holds no earlier picture.
            memsetTimes.push_back(milliseconds([&] { std::memset(bytes, 0x5a, size); }));
            commandTimes.push_back(milliseconds([&] { command(window); }));
        }
        const double memsetTime = median(memsetTimes);
        const double commandTime = median(commandTimes);
        // A command of 3 ms against a memset of 1.5 ms gives 2.00, that is, twice the time of a
        // plain fill.
        const double ratio = commandTime / memsetTime;
        worst = std::max(worst, ratio);
        std::printf("%-20s %7.3f ms   memset %7.3f ms   ratio %.2f\n", name, commandTime,
                    memsetTime, ratio);
    }
    std::printf("worst ratio to memset: %.2f\n", worst);

    // The moving bar as it runs: one step per frame, only the columns that change.
    const pasmor::Surface surface = pasmor::surfaceOf(window.image);
    // moveBar only changes a bar that is already drawn, so a whole one is painted at 0 to match
    // the starting position below.
    pasmor::paintMovingBar(surface, 0);
    const int speed = pasmor::movingBarSpeed(Width);
    int position = 0;
    std::vector<double> stepTimes;
    // A step is much less work than a whole picture, so ten times as many samples are taken, 310
    // in all.
    for (int frame = 0; frame < 10 * Repeats; ++frame) {
        // The position wraps at the right edge: with a speed of 16, for instance, 3830 would be
        // followed by 6. The steps that cross the edge are thus timed too.
        const int next = (position + speed) % Width;
        stepTimes.push_back(milliseconds([&] { pasmor::moveBar(surface, position, next); }));
        // Moved on only after the step is drawn, since the next call needs to know where the bar
        // now stands.
        position = next;
    }
    const double step = median(stepTimes);
    // The share is a fraction of the frame, not a percentage: a step of 1.667 ms in a frame of
    // 16.667 ms prints as 0.100.
    std::printf("moving bar, one frame: %.3f ms of a %.3f ms frame at 60 Hz, share %.3f\n", step,
                FrameMilliseconds, step / FrameMilliseconds);
    return 0;
}
