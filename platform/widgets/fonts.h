// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace platform {

// The windows' own font: MS Sans Serif at 11 pixels, or the nearest narrow face at hand, so
// captions fit the controls' design sizes.
QFont windowFont();

} // namespace platform
