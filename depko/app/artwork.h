// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The banner's drawing. depko-makebanner keeps its 1x picture as pictures/banner.rgb, which the
// window shows on plain screens; scaled screens get it drawn for their pixel ratio.
namespace depko {

constexpr QSize bannerSize{213, 46};

// The banner at `ratio` device pixels per pixel, bannerSize times the ratio, rounded.
QImage bannerPicture(qreal ratio = 1);

} // namespace depko
