// SPDX-License-Identifier: MIT
#include "patterns.h"

#include "colours.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace pasmor {

Surface Surface::part(int left, int top, int partWidth, int partHeight) const
{
    const int x0 = qBound(0, left, width);
    const int y0 = qBound(0, top, height);
    const int x1 = qBound(x0, left + partWidth, width);
    const int y1 = qBound(y0, top + partHeight, height);
    return {pixels ? row(y0) + x0 : nullptr, x1 - x0, y1 - y0, stride};
}

Surface surfaceOf(QImage &image)
{
    Q_ASSERT(image.depth() == 32);
    return {reinterpret_cast<QRgb *>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

namespace {

// Rows are built once and then copied: a copy from a row still in the cache runs at the
// speed of clearing memory, where a fill of many short spans would not.
void copyRow(const Surface &surface, int from, int to)
{
    std::memcpy(surface.row(to), surface.row(from), std::size_t(surface.width) * sizeof(QRgb));
}

void fillRow(const Surface &surface, int y, QRgb colour)
{
    std::fill_n(surface.row(y), surface.width, colour);
}

} // namespace

int barWidth(int width)
{
    return width / colours::BarCount + 1;
}

void fillSurface(Surface surface, QRgb colour)
{
    if (surface.isEmpty())
        return;
    fillRow(surface, 0, colour);
    for (int y = 1; y < surface.height; ++y)
        copyRow(surface, 0, y);
}

void paintBars(Surface surface, quint8 mode)
{
    if (surface.isEmpty())
        return;
    const int s = barWidth(surface.width);
    QRgb *first = surface.row(0);
    for (int bar = 0; bar < colours::BarCount; ++bar) {
        const int from = std::min(bar * s, surface.width);
        const int to =
            bar == colours::BarCount - 1 ? surface.width : std::min((bar + 1) * s, surface.width);
        std::fill(first + from, first + to, colours::barColour(mode, bar));
    }
    for (int y = 1; y < surface.height; ++y)
        copyRow(surface, 0, y);
}

void paintRaster(Surface surface, quint8 orientation, int step, QRgb background)
{
    if (surface.isEmpty())
        return;
    const bool drawn = step >= 1;
    const bool vertical = drawn && (orientation == VerticalLines || orientation == Grid);
    const bool horizontal = drawn && (orientation == HorizontalLines || orientation == Grid);
    int lineRow = -1;  // the first row drawn as a horizontal line
    int plainRow = -1; // the first row drawn without one
    for (int y = 0; y < surface.height; ++y) {
        if (horizontal && y % step == 0) {
            if (lineRow < 0) {
                fillRow(surface, y, colours::Black);
                lineRow = y;
            } else {
                copyRow(surface, lineRow, y);
            }
        } else if (plainRow < 0) {
            fillRow(surface, y, background);
            if (vertical) {
                QRgb *row = surface.row(y);
                for (int x = 0; x < surface.width; x += step)
                    row[x] = colours::Black;
            }
            plainRow = y;
        } else {
            copyRow(surface, plainRow, y);
        }
    }
}

void drawRasterLines(Surface surface, int left, int top, quint8 orientation, int step)
{
    if (surface.isEmpty() || step < 1)
        return;
    const bool vertical = orientation == VerticalLines || orientation == Grid;
    const bool horizontal = orientation == HorizontalLines || orientation == Grid;
    // The first multiple of step at or after the surface's edge, in surface coordinates.
    auto firstLine = [step](int origin) { return ((step - origin % step) % step + step) % step; };
    if (vertical) {
        for (int y = 0; y < surface.height; ++y) {
            QRgb *row = surface.row(y);
            for (int x = firstLine(left); x < surface.width; x += step)
                row[x] = colours::Black;
        }
    }
    if (horizontal) {
        for (int y = firstLine(top); y < surface.height; y += step)
            fillRow(surface, y, colours::Black);
    }
}

} // namespace pasmor
