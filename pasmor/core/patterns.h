// SPDX-License-Identifier: MIT
#pragma once

#include "surface.h"

// The pixels of the patterns. Each function writes every pixel of the surface once, row by
// row, so a 4K screen costs about as much as clearing it.
namespace pasmor {

// The raster orientations of `Rysuj`.
enum Orientation : quint8
{
    VerticalLines = 1,
    HorizontalLines = 2,
    Grid = 3
};

// Columns of each of the first five bars on a surface `width` pixels wide.
int barWidth(int width);

void fillSurface(Surface surface, QRgb colour);

// The six bars: column x in the colour of bar min(x / barWidth, 5).
void paintBars(Surface surface, quint8 mode);

// Lines in every column and/or row whose coordinate is a multiple of `step`, on the
// background. Another orientation, or a step below 1, leaves only the background.
void paintRaster(Surface surface, quint8 orientation, int step, QRgb background,
                 QRgb line = 0xff000000);

// Only the lines of the raster, over whatever the surface holds; `left` and `top` are the
// surface's place in the whole raster.
void drawRasterLines(Surface surface, int left, int top, quint8 orientation, int step,
                     QRgb line = 0xff000000);

// Column x at level x * 256 / width in the channels that `channels` has set (0xffffff: grey).
void paintRamp(Surface surface, QRgb channels);

// Sixteen bars: bar i covers columns i * width / 16 to (i + 1) * width / 16 - 1 at grey level
// firstLevel + 2 * i.
inline constexpr int StepCount = 16;
void paintSteps(Surface surface, int firstLevel);

// White where x + y is even, black elsewhere.
void paintCheckerboard(Surface surface);

// The moving bar: white in the barWidth columns from `position` on (wrapping at the right
// edge), black elsewhere.
int movingBarWidth(int width);
// Device pixels the bar moves from one frame to the next.
int movingBarSpeed(int width);
void paintMovingBar(Surface surface, int position);
// From the bar at `from` to the bar at `to`, writing only the columns that change.
void moveBar(Surface surface, int from, int to);

} // namespace pasmor
