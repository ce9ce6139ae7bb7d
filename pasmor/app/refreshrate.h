// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

class QScreen;

namespace pasmor {

// The refresh rate the display reports for the screen, if it reports one. On X11 it is read
// from the screen's RandR mode: Qt shows 60 Hz for a mode without timings (as under a
// virtual server), which would pass for a measurement it is not.
std::optional<double> reportedRefreshRate(const QScreen *screen);

} // namespace pasmor
