// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The banner and the window icon, drawn by the program itself.
namespace depko {

QPixmap bannerPicture(); // 213 x 46
QPixmap iconPicture();   // 48 x 48

} // namespace depko
