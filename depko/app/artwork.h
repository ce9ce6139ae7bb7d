// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The banner, drawn by the program itself.
namespace depko {

QPixmap bannerPicture(); // 213 x 46

} // namespace depko
