// SPDX-License-Identifier: MIT
// Draws the window's banner and writes its pixels raw, 8-bit red, green and blue, row after row;
// run by hand, its output is kept in pictures/banner.rgb, which the window shows on plain screens
// instead of drawing or decoding a picture at every start.
// Usage: depko-makebanner <file.rgb>
#include "app/artwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: depko-makebanner <file.rgb>\n");
        return 2;
    }
    const QImage banner = depko::bannerPicture().convertToFormat(QImage::Format_RGB888);
    QFile file(QString::fromLocal8Bit(argv[1]));
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int y = 0; written && y < banner.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(banner.constScanLine(y));
        const qint64 length = qint64(banner.width()) * 3;
        written = file.write(row, length) == length;
    }
    if (!written || !file.flush()) {
        std::fprintf(stderr, "depko-makebanner: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
