// SPDX-License-Identifier: MIT
#include "program.h"

#include "platform/widgets/pictures.h"

using namespace Qt::StringLiterals;

namespace sygnaturki {

// Fixes the facts the program presents at start: its names, version, help section and window icon.
// Both functions build their result anew from literals at each call and keep no state between
// calls.
platform::CommandLine programCommandLine()
{
    platform::CommandLine commandLine({u"Dorezeduva"_s, u"1.0.0"_s,
                                       u"Edytor sygnaturek e-mail i ASCII Artu (Wersopis)."_s,
                                       u"org.narzedzia.Dorezeduva"_s, u"dorezeduva"_s});
    commandLine.setPositionalArguments(u"PLIK"_s, 1);
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"Zbiory syg1.txt ... syg5.txt, inne.txt i ASCII.txt oraz wstęp info.txt są czytane\n"
        u"z bieżącego folderu, a z --user-folder z folderu użytkownika.\n"
        u"PLIK podany w wierszu poleceń jest otwierany jak przez „Otwórz”; pliki w UTF-8\n"
        u"(ze znacznikiem BOM lub bez) są czytane i zapisywane w UTF-8, inne w Windows-1250."_s);
    return commandLine;
}

QIcon programIcon()
{
    // The %1 goes on unfilled: storedIcon() is given a pattern for the stored pictures, not the
    // path of a single one.
    return platform::storedIcon(u":/sygnaturki/org.narzedzia.Dorezeduva-%1.rgba"_s);
}

} // namespace sygnaturki
