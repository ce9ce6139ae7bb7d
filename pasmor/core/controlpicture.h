// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>

class QPainter;

// The control picture: a 4:3 test card (grid, circle, colour bars, grey steps, line
// gratings, centre cross) drawn as shapes, so it stays sharp at any size.
namespace pasmor::controlpicture {

// The card's own coordinate space; it is stretched to the target without keeping proportions.
inline constexpr QSizeF DesignSize{1600, 1200};

void paint(QPainter &painter, const QRectF &target);

} // namespace pasmor::controlpicture
