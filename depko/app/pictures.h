// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

// The window's pictures, kept as raw pixels so that showing them needs no image decoder, no
// image format plug-in and no SVG renderer.
namespace depko {

// The maker's logo, drawn from the SVG at the sizes title bars and task bars ask for on plain
// and on scaled screens.
QIcon programIcon();

// The banner, 213 x 46: as stored on a plain screen, drawn for the pixel ratio of a scaled one.
QPixmap storedBanner();
QPixmap banner(qreal ratio);

} // namespace depko
