// SPDX-License-Identifier: MIT
#include "platform/windowplacement.h"

#include <algorithm>

namespace platform {

// Clamps each axis separately: first back from the far edge, then up to the near edge, which
// therefore wins.
QPoint placeInside(const QRect &frame, const QRect &available)
{
    // In an area from 0 to 1920, a frame 400 wide at 1800 moves to 1520; one 2000 wide gets -80,
    // then 0.
    const int x =
        std::max(available.left(),
                 std::min(frame.left(), available.left() + available.width() - frame.width()));
    const int y =
        std::max(available.top(),
                 std::min(frame.top(), available.top() + available.height() - frame.height()));
    return {x, y};
}

} // namespace platform
