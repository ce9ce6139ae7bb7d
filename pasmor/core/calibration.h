// SPDX-License-Identifier: MIT
#pragma once

#include "surface.h"

#include <QList>
#include <QRect>
#include <QString>

// The calibrated patterns a monitor reviewer measures with. W and H are the surface's device
// pixels and every division is an integer one, so each pixel follows from its rule exactly.
namespace pasmor {

// Gamma: five columns for the gammas below; in each, a square at the level that a display of
// that gamma shows as bright as the column's lines (rows alternately 255 and 0), and a black
// strip of height H / 10 at the bottom for the gammas' values.
inline constexpr int GammaCount = 5;
inline constexpr double Gammas[GammaCount] = {1.8, 2.0, 2.2, 2.4, 2.6};
// round(255 * 0.5^(1/gamma)): 174, 180, 186, 191, 195.
int gammaLevel(double gamma);
void paintGamma(Surface surface);

// A piece of text a pattern carries: drawn by the window, centred in `place`, in white.
struct PatternLabel
{
    QRect place; // device pixels
    QString text;
};
// The gammas' values under their columns, in the bottom strip.
QList<PatternLabel> gammaLabels(int width, int height);

// Seventeen bars, bar i over columns i * W / 17 to (i + 1) * W / 17 - 1, at grey level
// firstLevel + i (0 to 16 near black, 239 to 255 near white).
inline constexpr int LevelCount = 17;
void paintLevels(Surface surface, int firstLevel);

// Eight bars at 75 %: white, yellow, cyan, green, magenta, red, blue, black, each channel
// 191 where on.
inline constexpr int Bars75Count = 8;
QRgb bar75Colour(int bar);
void paintBars75(Surface surface);

// Pure red, green and blue by column (x mod 3) or, with `rows`, by row (y mod 3).
void paintSubpixels(Surface surface, bool rows);

// Black with a white one-pixel border, a white grid of pitch H / 12 centred on the screen,
// and a white circle of radius H / 2 - 1 about the centre, round in device pixels.
int geometryPitch(int height);
void paintGeometry(Surface surface);

// Black with white one-pixel rectangle outlines inset by 0, 2.5, 5 and 10 % of each side.
inline constexpr int OverscanPermille[] = {0, 25, 50, 100};
void paintOverscan(Surface surface);

// Level round(127.5 + 127.5 cos(pi r^2 / H)), r the distance from the centre: rings that get
// finer outwards.
void paintZonePlate(Surface surface);

} // namespace pasmor
