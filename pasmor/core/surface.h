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

// Copies whole rows of a surface. Patterns build a few rows and copy them over the others: a
// copy from a row still in the cache is as fast as clearing memory. A screen's picture is
// larger than the caches and is not read again until it is shown, so where the processor can,
// the copies are written straight to memory past the caches, the way a large memset writes;
// they are visible to every reader once the copier is gone. Copy from a row the pattern built
// itself: a row the copier wrote is no longer in the cache.
class RowCopier
{
public:
    explicit RowCopier(const Surface &surface) : m_surface(surface) {}
    RowCopier(const RowCopier &) = delete;
    RowCopier &operator=(const RowCopier &) = delete;
    ~RowCopier();

    void copy(int from, int to) const;

private:
    Surface m_surface;
    mutable bool m_streamed = false;
};

} // namespace pasmor
