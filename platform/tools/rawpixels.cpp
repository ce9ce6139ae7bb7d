// SPDX-License-Identifier: MIT
// rawpixels <picture> <output>: writes the picture's pixels as bare RGBA bytes, row after row, in
// the form platform::storedImage reads back as QImage::Format_RGBA8888. Used by the build to store
// window icons that a program shows without any image decoder.
#include <QImage>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: rawpixels <picture> <output>\n", stderr);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) {
        std::fprintf(stderr, "rawpixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rawpixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(image.constScanLine(y));
        if (out.write(row, rowBytes) != rowBytes) {
            std::fprintf(stderr, "rawpixels: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return out.commit() ? 0 : 1;
}
