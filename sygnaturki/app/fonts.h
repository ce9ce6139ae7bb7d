// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace sygnaturki {

// The memo's font: Fixedsys, 12 pixels, or any monospaced face with the Central European letters.
QFont memoFont();

// The font with only those of its families that are installed, when any is: a missing family
// sends the look-up through the system's fallback search, which costs start-up time and memory,
// while the first installed family is the one chosen either way.
QFont withInstalledFamilies(QFont font);

} // namespace sygnaturki
