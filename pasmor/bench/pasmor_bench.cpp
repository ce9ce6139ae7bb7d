// SPDX-License-Identifier: MIT
// Renders each of the fourteen pattern commands at 3840 x 2160 device pixels and compares
// its time with clearing the same buffer with memset, medians over repeats in one run.
#include "core/imagewindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int Width = 3840;
constexpr int Height = 2160;
constexpr int Repeats = 31;

double medianMilliseconds(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + Repeats / 2, times.end());
    return times[Repeats / 2];
}

} // namespace

int main()
{
    pasmor::ImageWindow window(QSize(Width, Height));
    window.backgroundChoice = 4;
    using Command = void (pasmor::PatternCommands::*)();
    const std::vector<std::pair<const char *, Command>> commands{
        {"ToolButKolorClick", &pasmor::PatternCommands::ToolButKolorClick},
        {"ToolButGrayClick", &pasmor::PatternCommands::ToolButGrayClick},
        {"SpeedButton1Click", &pasmor::PatternCommands::SpeedButton1Click},
        {"SpeedButton2Click", &pasmor::PatternCommands::SpeedButton2Click},
        {"SpeedButton3Click", &pasmor::PatternCommands::SpeedButton3Click},
        {"SpeedButton6Click", &pasmor::PatternCommands::SpeedButton6Click},
        {"SpeedButton20Click", &pasmor::PatternCommands::SpeedButton20Click},
        {"SpeedButton50Click", &pasmor::PatternCommands::SpeedButton50Click},
        {"ToolRedClick", &pasmor::PatternCommands::ToolRedClick},
        {"ToolGreenClick", &pasmor::PatternCommands::ToolGreenClick},
        {"ToolBlueClick", &pasmor::PatternCommands::ToolBlueClick},
        {"ToolYellowClick", &pasmor::PatternCommands::ToolYellowClick},
        {"ToolNavyClick", &pasmor::PatternCommands::ToolNavyClick},
        {"ToolPurpleClick", &pasmor::PatternCommands::ToolPurpleClick},
    };
    // The grid is the densest raster: every spacing command runs as a grid.
    window.gridButtonDown = true;
    uchar *bytes = window.image.bits();
    const auto size = std::size_t(window.image.sizeInBytes());
    std::printf("%d x %d device pixels, median of %d runs\n", Width, Height, Repeats);
    double worst = 0;
    for (const auto &[name, command] : commands) {
        const double memsetTime = medianMilliseconds([&] { std::memset(bytes, 0x5a, size); });
        const double commandTime = medianMilliseconds([&] { (window.*command)(); });
        const double ratio = commandTime / memsetTime;
        worst = std::max(worst, ratio);
        std::printf("%-20s %7.3f ms   memset %7.3f ms   ratio %.2f\n", name, commandTime,
                    memsetTime, ratio);
    }
    std::printf("worst ratio to memset: %.2f\n", worst);
    return 0;
}
