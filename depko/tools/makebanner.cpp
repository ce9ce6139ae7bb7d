// SPDX-License-Identifier: MIT
// Draws the window's banner and writes it as a PNG, pixel for pixel; run by hand, its output is
// kept in app/pictures/banner.png, which the window loads instead of drawing it at every start.
// Usage: depko-makebanner <file.png>
#include "artwork.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: depko-makebanner <file.png>\n");
        return 2;
    }
    const QImage banner = depko::bannerPicture().toImage();
    if (!banner.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "depko-makebanner: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
