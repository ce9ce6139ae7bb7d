// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace sygnaturki {

// The memo's font: Fixedsys, 12 pixels, or any monospaced face with the Central European letters.
QFont memoFont();

// The windows' font: MS Sans Serif, 11 pixels, or the nearest narrow face at hand.
QFont windowFont();

// The font with only the first of its families that is installed. That family is the one chosen
// either way, and a font that names a single family leaves looking up the fallbacks for missing
// letters until a letter is missing: each window would otherwise pay for that search at start.
QFont withFirstInstalledFamily(QFont font);

} // namespace sygnaturki
