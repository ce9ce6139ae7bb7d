// SPDX-License-Identifier: MIT
#include "windowplacement.h"

#include <algorithm>

namespace depko {

// Shifts a frame into the available area: one 300 wide at 1800 in a 1920 area starting at 0 moves
// to 1620. An oversized frame keeps its top-left corner visible.
QPoint placeInside(const QRect &frame, const QRect &available)
{
    const int x =
        std::max(available.left(),
                 std::min(frame.left(), available.left() + available.width() - frame.width()));
    const int y =
        std::max(available.top(),
                 std::min(frame.top(), available.top() + available.height() - frame.height()));
    return {x, y};
}

} // namespace depko
