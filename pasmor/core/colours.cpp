// SPDX-License-Identifier: MIT
#include "colours.h"

#include <array>

namespace pasmor::colours {

// Looks up fixed colours by small numbers in constant tables, with no shared state. Numbers out of
// range are handled differently: a bar is clamped to the nearest end, while the other two
// functions fall back to none or to white.
QRgb barColour(quint8 mode, int bar)
{
    static constexpr std::array<QRgb, BarCount> colourBars{Yellow, Blue, Green, Magenta, Red, Cyan};
    static constexpr std::array<QRgb, BarCount> greySteps{White,      0xffc8c8c8, 0xff969696,
                                                          0xff646464, 0xff323232, Black};
    const auto &bars = mode == 1 ? colourBars : greySteps;
    return bars[std::size_t(qBound(0, bar, BarCount - 1))];
}

std::optional<QRgb> fieldColour(quint8 index)
{
    static constexpr std::array<QRgb, 6> fields{Red, Green, Blue, Yellow, Cyan, Magenta};
    if (index < 1 || index > fields.size())
        return std::nullopt;
    // Index 1 is the first entry, Red; the test above keeps 0 from wrapping round here.
    return fields[index - 1u];
}

QRgb backgroundColour(int selectedIndex)
{
    static constexpr std::array<QRgb, 6> backgrounds{Silver, White, Yellow, Cyan, Green, Olive};
    if (selectedIndex < 0 || selectedIndex >= int(backgrounds.size()))
        return White;
    return backgrounds[std::size_t(selectedIndex)];
}

} // namespace pasmor::colours
