// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>
#include <QtGlobal>

class QImage;

namespace pasmor {

// A block of 32-bit pixels in device pixels: a whole picture, or a window onto part of one.
struct Surface
{
    QRgb *pixels = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0; // pixels from the start of one row to the start of the next

    QRgb *row(int y) const { return pixels + y * stride; }
    bool isEmpty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    // The part of the surface inside the rectangle, clipped to the surface.
    Surface part(int left, int top, int partWidth, int partHeight) const;
};

// The pixels of a 32-bit image (RGB32 or ARGB32).
Surface surfaceOf(QImage &image);

} // namespace pasmor
