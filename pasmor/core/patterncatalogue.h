// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace pasmor {

enum class PatternKind : quint8
{
    ControlPicture,
    Bars,
    GreySteps,
    Raster,
    ColourField,
    Ramp,
    Steps,
    Checkerboard,
    WhiteRaster,
    Uniform,
    DeadPixels,
    MovingBar,
    Gamma,
    Levels,
    Bars75,
    Subpixels,
    Geometry,
    Overscan,
    ZonePlate,
    AnyColour,
};

// One pattern the window can show. `value` is the raster step, the colour field's index, the
// ramp's channels, the first level of the steps or of the single levels, or the level of a
// uniformity field; `orientation` tells the sub-pixel columns (vertical) from the rows.
struct PatternEntry
{
    PatternKind kind = PatternKind::ControlPicture;
    int value = 0;
    quint8 orientation = 0;

    friend bool operator==(const PatternEntry &, const PatternEntry &) = default;
};

// Every pattern in the order the keyboard steps through them: the control picture, the bars,
// the grey steps, the rasters (each direction at each step), the colour fields, the further
// patterns, then the calibrated ones.
const QList<PatternEntry> &patternSequence();

// The place of the pattern in the sequence, -1 if it is not there.
int sequenceIndex(const PatternEntry &entry);

// `delta` places on from `index`, wrapping at both ends.
int steppedIndex(int index, int delta);

// The pattern's name as the info line shows it.
QString patternName(const PatternEntry &entry);

// The raster steps of the panel's spacing buttons, left to right.
inline constexpr int RasterSteps[] = {2, 3, 4, 7, 21, 51};

// The dead-pixel cycle's colours in order: black, white, red, green, blue.
inline constexpr int DeadPixelPhases = 5;
QRgb deadPixelColour(int phase);

} // namespace pasmor
