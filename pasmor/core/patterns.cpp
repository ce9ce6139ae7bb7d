// SPDX-License-Identifier: MIT
#include "patterns.h"

#include "colours.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pasmor {

// Writes the test patterns straight into 32-bit pixel memory described by a pointer, a size and a
// stride counted in pixels. Most painters build one or two distinct rows pixel by pixel and let
// RowCopier repeat them down the surface, so a source row must be complete before it is copied.
// drawRasterLines and moveBar instead change just some pixels of what is already there. A Surface
// passed by value still refers to its caller's memory, which must outlive the call, and each
// painter returns early on an empty one.
Surface Surface::part(int left, int top, int partWidth, int partHeight) const
{
    const int x0 = qBound(0, left, width);
    const int y0 = qBound(0, top, height);
    // Using x0 as the lower bound keeps the width from going negative. The overhang is cut off,
    // not shifted: left -10 with width 30 on a 100-pixel surface gives columns 0 to 19.
    const int x1 = qBound(x0, left + partWidth, width);
    const int y1 = qBound(y0, top + partHeight, height);
    return {pixels ? row(y0) + x0 : nullptr, x1 - x0, y1 - y0, stride};
}

Surface surfaceOf(QImage &image)
{
    Q_ASSERT(image.depth() == 32);
    // bits() detaches an image that shares its data, so writes reach this image alone. The surface
    // owns nothing and is valid while the image keeps that buffer. Stride is converted from bytes
    // to pixels: 7680 bytes become 1920.
    return {reinterpret_cast<QRgb *>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

namespace {

// Rows are built once and then copied (RowCopier): a fill of many short spans would not run at
// the speed of clearing memory.
void fillRow(const Surface &surface, int y, QRgb colour)
{
    std::fill_n(surface.row(y), surface.width, colour);
}

} // namespace

int barWidth(int width)
{
    // The extra column keeps the width above zero and lets the bars cover the surface despite
    // rounding. At 1920 pixels the first five bars take 321 columns each and the last the
    // remaining 315.
    return width / colours::BarCount + 1;
}

void fillSurface(Surface surface, QRgb colour)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    fillRow(surface, 0, colour);
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

void paintBars(Surface surface, quint8 mode)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    const int s = barWidth(surface.width);
    QRgb *first = surface.row(0);
    for (int bar = 0; bar < colours::BarCount; ++bar) {
        // On narrow surfaces the later bars fall past the edge and the clamp leaves them empty: at
        // 12 pixels each bar takes 3 columns, so four bars fill the row.
        const int from = std::min(bar * s, surface.width);
        const int to =
            bar == colours::BarCount - 1 ? surface.width : std::min((bar + 1) * s, surface.width);
        std::fill(first + from, first + to, colours::barColour(mode, bar));
    }
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

void paintRaster(Surface surface, quint8 orientation, int step, QRgb background, QRgb line)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    // A step below 1 must switch both directions off: zero would divide by zero in y % step, and
    // the column loop would not advance.
    const bool drawn = step >= 1;
    const bool vertical = drawn && (orientation == VerticalLines || orientation == Grid);
    const bool horizontal = drawn && (orientation == HorizontalLines || orientation == Grid);
    int lineRow = -1;  // the first row drawn as a horizontal line
    int plainRow = -1; // the first row drawn without one
    for (int y = 0; y < surface.height; ++y) {
        // A raster has at most two kinds of row. For a grid at step 3, rows 0, 3 and 6 copy the
        // full line, while rows 2, 4 and 5 copy row 1 with its vertical lines.
        if (horizontal && y % step == 0) {
            if (lineRow < 0) {
                fillRow(surface, y, line);
                lineRow = y;
            } else {
                copier.copy(lineRow, y);
            }
        } else if (plainRow < 0) {
            fillRow(surface, y, background);
            if (vertical) {
                QRgb *row = surface.row(y);
                for (int x = 0; x < surface.width; x += step)
                    row[x] = line;
            }
            plainRow = y;
        } else {
            copier.copy(plainRow, y);
        }
    }
}

void drawRasterLines(Surface surface, int left, int top, quint8 orientation, int step, QRgb line)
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
            // With left 5 and step 3 the first line falls in local column 1, which is column 6 of
            // the whole raster. The second remainder in firstLine keeps this right for a negative
            // left.
            for (int x = firstLine(left); x < surface.width; x += step)
                row[x] = line;
        }
    }
    if (horizontal) {
        for (int y = firstLine(top); y < surface.height; y += step)
            fillRow(surface, y, line);
    }
}

void paintRamp(Surface surface, QRgb channels)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    QRgb *first = surface.row(0);
    for (int x = 0; x < surface.width; ++x) {
        // Widened to 64 bits so that the product cannot overflow on a wide surface. As x stays
        // below width, the level tops out at 255.
        const QRgb level = QRgb(qint64(x) * 256 / surface.width);
        first[x] = 0xff000000 | (((level << 16) | (level << 8) | level) & channels);
    }
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

void paintSteps(Surface surface, int firstLevel)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    QRgb *first = surface.row(0);
    for (int i = 0; i < StepCount; ++i) {
        const int level = qBound(0, firstLevel + 2 * i, 255);
        // Multiplying before dividing spreads the remainder over the bars: at 100 pixels they
        // start at 0, 6, 12, 18 and 25, and the last ends exactly at 100.
        std::fill(first + i * surface.width / StepCount,
                  first + (i + 1) * surface.width / StepCount, qRgb(level, level, level));
    }
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

void paintCheckerboard(Surface surface)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    for (int y = 0; y < std::min(surface.height, 2); ++y) {
        QRgb *row = surface.row(y);
        for (int x = 0; x < surface.width; ++x)
            row[x] = (x + y) % 2 == 0 ? colours::White : colours::Black;
    }
    // Rows of equal parity are identical, so row 5 copies row 1 and row 6 copies row 0.
    for (int y = 2; y < surface.height; ++y)
        copier.copy(y % 2, y);
}

int movingBarWidth(int width)
{
    return width / 32;
}

// The minimum of 1 keeps the bar moving on surfaces narrower than 240 pixels.
int movingBarSpeed(int width)
{
    // About four seconds from edge to edge at 60 frames a second.
    return std::max(1, width / 240);
}

namespace {

bool onBar(int x, int position, int width)
{
    // Measures how far x lies to the right of the bar's start, wrapping at the edge. At width 1920
    // and position 1900, x = 10 gives 30, inside the 60-column bar. Width must not be zero.
    return ((x - position) % width + width) % width < movingBarWidth(width);
}

} // namespace

void paintMovingBar(Surface surface, int position)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    QRgb *first = surface.row(0);
    for (int x = 0; x < surface.width; ++x)
        first[x] = onBar(x, position, surface.width) ? colours::White : colours::Black;
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

// Relies on the surface already showing the bar at `from`. Moving from 0 to 8 at width 1920
// blackens columns 0 to 7 and whitens 60 to 67; equal positions write nothing.
void moveBar(Surface surface, int from, int to)
{
    if (surface.isEmpty())
        return;
    const int width = surface.width;
    // The runs of columns that change, found once on the columns of both bars.
    struct Run
    {
        int start;
        int length;
        QRgb colour;
    };
    std::vector<Run> runs;
    auto collect = [&](int position, bool leaving) {
        for (int k = 0; k < movingBarWidth(width); ++k) {
            const int x = ((position + k) % width + width) % width;
            if (onBar(x, leaving ? to : from, width))
                continue;
            const QRgb colour = leaving ? colours::Black : colours::White;
            // Neighbouring columns of one colour join into one run. A bar that wraps goes from the
            // last column to column 0, which starts a new run, so no run crosses the row's end.
            if (!runs.empty() && runs.back().colour == colour &&
                runs.back().start + runs.back().length == x)
                ++runs.back().length;
            else
                runs.push_back({x, 1, colour});
        }
    };
    collect(from, true);
    collect(to, false);
    for (int y = 0; y < surface.height; ++y) {
        QRgb *row = surface.row(y);
        for (const Run &run : runs)
            std::fill_n(row + run.start, run.length, run.colour);
    }
}

} // namespace pasmor
