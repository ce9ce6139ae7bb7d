// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

// Where the banner's picture control draws its picture, and whether it covers itself whole.
namespace depko {

// The whole control when stretched; else the picture's own size, centred (offsets truncated
// toward zero) or at the top-left corner.
QRect pictureRect(QSize control, QSize picture, bool stretch, bool center);

// Opaque unless the picture is transparent, or unstretched and smaller than the control in
// either direction.
bool pictureCoversControl(QSize control, QSize picture, bool stretch, bool transparent);

} // namespace depko
