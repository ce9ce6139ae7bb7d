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

// Black lines in every column and/or row whose coordinate is a multiple of `step`, on the
// background. Another orientation, or a step below 1, leaves only the background.
void paintRaster(Surface surface, quint8 orientation, int step, QRgb background);

// Only the black lines of the raster, over whatever the surface holds; `left` and `top` are the
// surface's place in the whole raster.
void drawRasterLines(Surface surface, int left, int top, quint8 orientation, int step);

} // namespace pasmor
