// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

namespace platform {

// Where a window's frame goes: at `frame`'s own place when it fits inside `available`,
// otherwise moved just enough to be wholly inside it (the top-left corner wins when the frame
// is bigger than the area).
QPoint placeInside(const QRect &frame, const QRect &available);

} // namespace platform
