// SPDX-License-Identifier: MIT
// Writes the seed pictures of the strip's fuzz target: one-bit Windows bitmaps of the strip's size
// (the smallest whole strips there are), run-length coded ones, cut ones and ones of wrong sizes.
// Run it by hand with the fuzz folder as its argument and commit what it writes into strip/.
#include "core/animationstrip.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

QByteArray le32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(quint32(value), bytes.data());
    return bytes;
}

// A Windows bitmap: file header, info header (the 40-byte one, or the old 12-byte one with
// 3-byte palette entries), palette and pixel data as given.
QByteArray bitmap(int width, int height, int bits, int compression, const QList<QRgb> &palette,
                  const QByteArray &pixels, bool oldHeader = false)
{
    QByteArray colours;
    for (const QRgb colour : palette) {
        colours += char(qBlue(colour)) + QByteArray(1, char(qGreen(colour))) + char(qRed(colour));
        if (!oldHeader)
            colours += '\0';
    }
    const int offset = 14 + (oldHeader ? 12 : 40) + int(colours.size());
    QByteArray bytes = "BM" + le32(offset + pixels.size()) + le32(0) + le32(offset);
    if (oldHeader)
        bytes += le32(12) + le16(width) + le16(height) + le16(1) + le16(bits);
    else
        bytes += le32(40) + le32(width) + le32(height) + le16(1) + le16(bits) + le32(compression) +
                 le32(pixels.size()) + le32(2835) + le32(2835) + le32(palette.size()) + le32(0);
    return bytes + colours + pixels;
}

// One bit per pixel, black and white frames in turn from frame 0 (black) on; the lines go
// bottom-up unless `topDown`.
QByteArray blackAndWhiteStrip(bool topDown)
{
    const QSize size = pasmor::strip::StripSize;
    constexpr int LineBytes = 8; // 60 bits, padded to 32
    QByteArray lines;
    for (int i = 0; i < size.height(); ++i) {
        const int y = topDown ? i : size.height() - 1 - i;
        const bool white = y / pasmor::strip::FrameSize % 2 == 1;
        lines += QByteArray(LineBytes, white ? char(0xFF) : '\0');
    }
    return lines;
}

const QList<QRgb> StripColours{qRgb(192, 192, 192), qRgb(0, 0, 0), qRgb(255, 255, 0),
                               qRgb(0, 0, 255)};

// Run-length data drawing one line per frame and jumping over the rest with a delta. RLE8
// runs are a count and a colour index; RLE4 runs a count and two alternating 4-bit indexes.
QByteArray stripRuns(bool fourBits, int width)
{
    using pasmor::strip::FrameCount;
    using pasmor::strip::FrameSize;
    QByteArray runs;
    for (int frame = 0; frame < FrameCount; ++frame) {
        const char colour = char(1 + frame % 3);
        runs += char(width / 2) + QByteArray(1, fourBits ? char(colour << 4 | 1) : colour);
        runs += char(width - width / 2) + QByteArray(1, fourBits ? char(0x32) : '\0');
        runs += QByteArray("\0\0", 2);                         // end of line
        runs += QByteArray("\0\2\0", 3) + char(FrameSize - 1); // to the next frame
    }
    return runs + QByteArray("\0\1", 2); // end of bitmap
}

bool save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("strip")))
        return 1;
    auto strip = [&](const char *name) {
        return folder.filePath(QLatin1String("strip/") + QLatin1String(name));
    };

    const QList<QRgb> blackWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const int height = pasmor::strip::StripSize.height();
    const QByteArray plain = bitmap(60, height, 1, 0, blackWhite, blackAndWhiteStrip(false));
    const QByteArray rle8 = bitmap(60, height, 8, 1, StripColours, stripRuns(false, 60));
    const bool written =
        save(strip("one-bit.bmp"), plain) &&
        save(strip("top-down.bmp"),
             bitmap(60, -height, 1, 0, blackWhite, blackAndWhiteStrip(true))) &&
        save(strip("old-header.bmp"),
             bitmap(60, height, 1, 0, blackWhite, blackAndWhiteStrip(false), true)) &&
        save(strip("cut-in-pixels.bmp"), plain.left(plain.size() / 2)) &&
        save(strip("rle8.bmp"), rle8) &&
        save(strip("rle4.bmp"), bitmap(60, height, 4, 2, StripColours, stripRuns(true, 60))) &&
        save(strip("one-frame.bmp"),
             bitmap(60, 60, 1, 0, blackWhite, QByteArray(8 * 60, char(0x5A)))) &&
        save(strip("wide.bmp"), bitmap(61, height, 8, 1, StripColours, stripRuns(false, 61))) &&
        save(strip("huge.bmp"), bitmap(60000, 60000, 32, 0, {}, {})) &&
        save(strip("cut.bmp"), plain.left(40));
    return written ? 0 : 1;
}
