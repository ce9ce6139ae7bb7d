// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace platform {

// The windows' own font: MS Sans Serif at 11 pixels, or the nearest narrow face at hand, so
// captions fit the controls' design sizes.
QFont windowFont();

// The font with only those of its families that are installed, when any is: a missing family
// sends the look-up through the system's fallback search, which costs start-up time and memory,
// while the first installed family is the one chosen either way.
QFont withInstalledFamilies(QFont font);

} // namespace platform
