// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>

#include <array>

// The ready-made collections and the fixed names and texts around them. File names carry no
// folder: they are looked up in the working directory of the moment, in exactly this case.
namespace sygnaturki {

struct Collection
{
    QLatin1StringView menuItem; // the menu item's object name
    QLatin1StringView caption;  // with '&' before the letter that chooses it
    QLatin1StringView fileName;
    QLatin1StringView statusText; // the second status panel after a successful load
};

using namespace Qt::Literals::StringLiterals;

inline constexpr std::array<Collection, 7> collections{{
    {"Jednowersowe1"_L1, "&1 Wersowe"_L1, "syg1.txt"_L1, "Dorezeduva 1 Wersowe"_L1},
    {"Dwuwersowe1"_L1, "&2 Wersowe"_L1, "syg2.txt"_L1, "Dorezeduva 2 Wersowe"_L1},
    {"Trjwersowe1"_L1, "&3 Wersowe"_L1, "syg3.txt"_L1, "Dorezeduva 3 Wersowe"_L1},
    {"N4Wersowe1"_L1, "&4 Wersowe"_L1, "syg4.txt"_L1, "Dorezeduva 4 Wersowe"_L1},
    {"N5Wersowe1"_L1, "&5 Wersowe"_L1, "syg5.txt"_L1, "Dorezeduva 5 Wersowe"_L1},
    {"Inne1"_L1, "&Inne"_L1, "inne.txt"_L1, "Dorezeduva Niestandardowe"_L1},
    {"ASCIIArt1"_L1, "ASCII Art"_L1, "ASCII.txt"_L1, "ASCII Art"_L1},
}};

enum CollectionIndex
{
    Syg1,
    Syg2,
    Syg3,
    Syg4,
    Syg5,
    Inne,
    AsciiArt,
};

// Loaded at start; never written.
inline constexpr QLatin1StringView introductionFile = "info.txt"_L1;
// Where the signatures menu's "Zapisz" writes until something else is loaded.
inline constexpr QLatin1StringView scratchFile = "temp.txt"_L1;

inline constexpr QLatin1StringView initialMemoText = "Wersopis..."_L1;
inline constexpr QLatin1StringView firstPanelText = "Wersopis..."_L1;
inline constexpr QLatin1StringView initialSecondPanelText = "Informacje"_L1;
inline constexpr QLatin1StringView openedFileStatusText = "ASCII Art plik..."_L1;

} // namespace sygnaturki
