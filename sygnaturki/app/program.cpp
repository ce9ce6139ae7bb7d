// SPDX-License-Identifier: MIT
#include "program.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

using namespace Qt::StringLiterals;

namespace sygnaturki {

platform::CommandLine programCommandLine()
{
    platform::CommandLine commandLine({u"Dorezeduva"_s, u"1.0.0"_s,
                                       u"Edytor sygnaturek e-mail i ASCII Artu (Wersopis)."_s,
                                       u"org.narzedzia.Dorezeduva"_s, u"dorezeduva"_s});
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"Zbiory syg1.txt ... syg5.txt, inne.txt i ASCII.txt oraz wstęp info.txt są czytane\n"
        u"z bieżącego folderu, a z --user-folder z folderu użytkownika."_s);
    return commandLine;
}

QIcon programIcon()
{
    QIcon icon;
    // Plain and scaled screens (1.5 and 2 times) each find a size drawn for them.
    for (const int size : {16, 24, 32, 48, 64, 96}) {
        // The pixels are stored uncompressed, so they are read in place, with no copy.
        const QResource pixels(u":/sygnaturki/org.narzedzia.Dorezeduva-%1.rgba"_s.arg(size));
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace sygnaturki
