// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace sygnaturki {

// The memo's font: Fixedsys, 12 pixels, or any monospaced face with the Central European letters.
QFont memoFont();

} // namespace sygnaturki
