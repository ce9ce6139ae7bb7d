// SPDX-License-Identifier: MIT
#include "patterncatalogue.h"

#include "colours.h"
#include "patterns.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pasmor {

// Holds the fixed order of the patterns and turns entries into positions and Polish display names.
// A caller finds the place of an entry with sequenceIndex, moves it with steppedIndex and reads
// the entry there from the list, which patternName can then name. Entries match on kind, value and
// orientation together, so code that records a pattern must fill all three exactly as the list
// does. The list is built on the first call and then shared read-only, so the returned reference
// stays good for later calls.
const QList<PatternEntry> &patternSequence()
{
    static const QList<PatternEntry> sequence = [] {
        QList<PatternEntry> all{
            {PatternKind::ControlPicture}, {PatternKind::Bars, 1}, {PatternKind::GreySteps, 0}};
        // Three orientations at six steps give 18 entries: vertical lines at indices 3 to 8,
        // horizontal at 9 to 14, grids at 15 to 20.
        for (quint8 orientation : {VerticalLines, HorizontalLines, Grid})
            for (int step : RasterSteps)
                all.append({PatternKind::Raster, step, orientation});
        for (int index = 1; index <= 6; ++index)
            all.append({PatternKind::ColourField, index});
        // The channels carry no alpha bits, the same form PatternCommands::Ramp records; with
        // alpha set the entries would not compare equal.
        for (QRgb channels : {0xffffffu, 0xff0000u, 0x00ff00u, 0x0000ffu})
            all.append({PatternKind::Ramp, int(channels)});
        all.append({PatternKind::Steps, 0});
        // The sixteen bars rise by 2, so a start of 225 ends at 225 + 2 * 15 = 255.
        all.append({PatternKind::Steps, 225});
        all.append({PatternKind::Checkerboard});
        for (quint8 orientation : {VerticalLines, HorizontalLines, Grid})
            for (int step : RasterSteps)
                all.append({PatternKind::WhiteRaster, step, orientation});
        for (int level : {64, 128, 191})
            all.append({PatternKind::Uniform, level});
        all.append({PatternKind::DeadPixels});
        all.append({PatternKind::MovingBar});
        all.append({PatternKind::Gamma});
        all.append({PatternKind::Levels, 0});
        all.append({PatternKind::Levels, 239});
        all.append({PatternKind::Bars75});
        all.append({PatternKind::Subpixels, 0, VerticalLines});
        all.append({PatternKind::Subpixels, 0, HorizontalLines});
        all.append({PatternKind::Geometry});
        all.append({PatternKind::Overscan});
        all.append({PatternKind::ZonePlate});
        all.append({PatternKind::AnyColour});
        return all;
    }();
    return sequence;
}

int sequenceIndex(const PatternEntry &entry)
{
    return int(patternSequence().indexOf(entry));
}

int steppedIndex(int index, int delta)
{
    const int count = int(patternSequence().size());
    // The remainder of a negative number is negative in C++, hence the second addition and
    // remainder. With 67 entries, index 0 and delta -1 give -1, then 66, the last entry.
    return ((index + delta) % count + count) % count;
}

namespace {

QString spacing(int step)
{
    // The noun's ending follows the number. Of RasterSteps, 7 alone reaches the default, as would
    // a newly added step.
    switch (step) {
    case 2:
    case 21:
    case 51:
        return u"co %1 linia"_s.arg(step);
    case 3:
    case 4:
        return u"co %1 linie"_s.arg(step);
    default:
        return u"co %1 linii"_s.arg(step);
    }
}

QString rasterName(bool white, quint8 orientation, int step)
{
    QString lines;
    switch (orientation) {
    case VerticalLines:
        lines = white ? u"Białe pionowe linie"_s : u"Czarne pionowe linie"_s;
        break;
    case HorizontalLines:
        lines = white ? u"Białe poziome linie"_s : u"Czarne poziome linie"_s;
        break;
    default:
        lines = white ? u"Biała krata"_s : u"Czarna krata"_s;
        break;
    }
    return lines + u", "_s + spacing(step);
}

} // namespace

QString patternName(const PatternEntry &entry)
{
    static const std::array<QString, 6> fields{u"Czerwony"_s, u"Zielony"_s,  u"Niebieski"_s,
                                               u"Żółty"_s,    u"Błękitny"_s, u"Różowy"_s};
    switch (entry.kind) {
    case PatternKind::ControlPicture:
        return u"Obraz kontrolny"_s;
    case PatternKind::Bars:
        return u"Pasy kolorowe"_s;
    case PatternKind::GreySteps:
        return u"Gradacja szarości"_s;
    case PatternKind::Raster:
        return rasterName(false, entry.orientation, entry.value);
    case PatternKind::ColourField:
        // The value counts from 1 and the array from 0. The clamp keeps the access in range: 0
        // reads as 1, and 9 as 6.
        return fields[std::size_t(qBound(1, entry.value, 6) - 1)];
    case PatternKind::Ramp:
        switch (QRgb(entry.value)) {
        case 0xff0000:
            return u"Płynna czerwień"_s;
        case 0x00ff00:
            return u"Płynna zieleń"_s;
        case 0x0000ff:
            return u"Płynny niebieski"_s;
        default:
            return u"Płynna szarość"_s;
        }
    case PatternKind::Steps:
        return entry.value == 0 ? u"Schodki przy czerni"_s : u"Schodki przy bieli"_s;
    case PatternKind::Checkerboard:
        return u"Szachownica co piksel"_s;
    case PatternKind::WhiteRaster:
        return rasterName(true, entry.orientation, entry.value);
    case PatternKind::Uniform:
        return u"Jednolite tło %1"_s.arg(entry.value);
    case PatternKind::DeadPixels:
        return u"Martwe piksele"_s;
    case PatternKind::MovingBar:
        return u"Ruchomy pasek"_s;
    case PatternKind::Gamma:
        return u"Gamma"_s;
    case PatternKind::Levels:
        // The range spans 16 levels above the first: 239 gives "Poziomy 239–255".
        return u"Poziomy %1–%2"_s.arg(entry.value).arg(entry.value + 16);
    case PatternKind::Bars75:
        return u"Pasy kolorowe 75%"_s;
    case PatternKind::Subpixels:
        return entry.orientation == HorizontalLines ? u"Subpiksele w wierszach"_s
                                                    : u"Subpiksele w kolumnach"_s;
    case PatternKind::Geometry:
        return u"Geometria"_s;
    case PatternKind::Overscan:
        return u"Overscan"_s;
    case PatternKind::ZonePlate:
        return u"Płytka strefowa"_s;
    case PatternKind::AnyColour:
        return u"Dowolny kolor"_s;
    }
    // Each enumerator returns above, so this is reached just for a value outside the enum. Leaving
    // out a default lets compilers warn when a new kind has no name.
    return {};
}

QRgb deadPixelColour(int phase)
{
    static constexpr std::array<QRgb, DeadPixelPhases> phases{
        colours::Black, colours::White, colours::Red, colours::Green, colours::Blue};
    // Wraps in both directions: phase 7 gives index 2 (red), phase -1 gives index 4 (blue).
    return phases[std::size_t((phase % DeadPixelPhases + DeadPixelPhases) % DeadPixelPhases)];
}

} // namespace pasmor
