// SPDX-License-Identifier: MIT
// Writes the seed pictures of the two fuzz targets: small JPEGs of each kind libjpeg reads
// (baseline, progressive, grey, restart markers, arithmetic coding, CMYK) and broken ones, and
// one-bit Windows bitmaps of the strip's size (the smallest whole strips there are), run-length
// coded ones, cut ones and ones of wrong sizes. Run it by hand with the fuzz
// folder as its argument and commit what it writes into jpeg/ and strip/.
#include "core/animationstrip.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

enum class Kind
{
    Baseline,
    Progressive,
    Grey,
    Restarts,
    Arithmetic,
    Cmyk,
    ManyScans
};

// A small picture with some detail in every channel, so each kind of scan carries data.
QByteArray writeJpeg(Kind kind, int width, int height)
{
    const bool grey = kind == Kind::Grey;
    const int components = grey ? 1 : kind == Kind::Cmyk ? 4 : 3;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = grey ? JCS_GRAYSCALE : kind == Kind::Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    // Every AC coefficient of every component in a scan of its own: 3 + 3 x 63 scans.
    std::vector<jpeg_scan_info> scans;
    switch (kind) {
    case Kind::Progressive:
        jpeg_simple_progression(&info);
        break;
    case Kind::Restarts:
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
        info.restart_interval = 1;
        break;
    case Kind::Arithmetic:
        info.arith_code = TRUE;
        break;
    case Kind::ManyScans:
        for (int c = 0; c < components; ++c)
            scans.push_back({1, {c}, 0, 0, 0, 0});
        for (int c = 0; c < components; ++c)
            for (int k = 1; k < DCTSIZE2; ++k)
                scans.push_back({1, {c}, k, k, 0, 0});
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
        break;
    default:
        break;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width * components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[std::size_t(x * components + c)] = JSAMPLE((x * 37 + y * 11 + c * 80) % 256);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// Sets the height and width of the first frame header (SOF0 to SOF2).
QByteArray withSize(QByteArray jpeg, quint16 width, quint16 height)
{
    for (qsizetype i = 0; i + 9 < jpeg.size(); ++i) {
        const auto marker = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            qToBigEndian(height, jpeg.data() + i + 5);
            qToBigEndian(width, jpeg.data() + i + 7);
            break;
        }
    }
    return jpeg;
}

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
    if (!folder.mkpath(QStringLiteral("jpeg")) || !folder.mkpath(QStringLiteral("strip")))
        return 1;
    auto jpeg = [&](const char *name) {
        return folder.filePath(QLatin1String("jpeg/") + QLatin1String(name));
    };
    auto strip = [&](const char *name) {
        return folder.filePath(QLatin1String("strip/") + QLatin1String(name));
    };

    const QByteArray baseline = writeJpeg(Kind::Baseline, 16, 16);
    QByteArray strayMarker = baseline;
    const qsizetype scan = baseline.lastIndexOf("\xFF\xDA");
    strayMarker[scan + 20] = char(0xFF);
    strayMarker[scan + 21] = char(0xD5); // a restart marker where none belongs
    QByteArray badLength = baseline;
    badLength[baseline.indexOf("\xFF\xDB") + 2] = char(0x7F); // quantisation table runs on

    bool written = save(jpeg("baseline.jpg"), baseline) &&
                   save(jpeg("progressive.jpg"), writeJpeg(Kind::Progressive, 24, 16)) &&
                   save(jpeg("grey.jpg"), writeJpeg(Kind::Grey, 8, 8)) &&
                   save(jpeg("restarts.jpg"), writeJpeg(Kind::Restarts, 32, 16)) &&
                   save(jpeg("arithmetic.jpg"), writeJpeg(Kind::Arithmetic, 16, 16)) &&
                   save(jpeg("cmyk.jpg"), writeJpeg(Kind::Cmyk, 8, 8)) &&
                   save(jpeg("many-scans.jpg"), writeJpeg(Kind::ManyScans, 8, 8)) &&
                   save(jpeg("truncated.jpg"), baseline.left(scan + 30)) &&
                   save(jpeg("stray-marker.jpg"), strayMarker) &&
                   save(jpeg("bad-length.jpg"), badLength) &&
                   save(jpeg("huge.jpg"), withSize(baseline, 60000, 60000));

    const QList<QRgb> blackWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const int height = pasmor::strip::StripSize.height();
    const QByteArray plain = bitmap(60, height, 1, 0, blackWhite, blackAndWhiteStrip(false));
    const QByteArray rle8 = bitmap(60, height, 8, 1, StripColours, stripRuns(false, 60));
    written =
        written && save(strip("one-bit.bmp"), plain) &&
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
