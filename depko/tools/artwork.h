// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The banner, drawn once by depko-makebanner and kept as pictures/banner.rgb.
namespace depko {

QPixmap bannerPicture(); // 213 x 46

} // namespace depko
