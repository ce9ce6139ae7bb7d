// SPDX-License-Identifier: MIT
// Draws the stored pictures of the program: the About box animation strip (an 8-bit Windows
// bitmap) and the advert (a baseline JFIF JPEG written with libjpeg). Run it by hand with the
// pictures folder as its argument and commit what it writes.
#include "core/animationstrip.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <numbers>

#include <jpeglib.h>

namespace {

using pasmor::strip::FrameCount;
using pasmor::strip::FrameSize;

// A small monitor; `phase` runs from 0 (at rest, colour bars) to 1 (screen fully swept away),
// `sweep` is the angle of the turning beam once the screen is dark.
void paintFrame(QPainter &painter, qreal phase, std::optional<qreal> sweep)
{
    // A new QImage holds undefined pixels, so this fill has to cover the whole frame before
    // anything else is drawn.
    painter.fillRect(QRect(0, 0, FrameSize, FrameSize), QColor(192, 192, 192));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(48, 48, 48));
    painter.drawRoundedRect(QRectF(4, 6, 52, 42), 5, 5);
    painter.setBrush(QColor(96, 96, 96));
    painter.drawRect(QRectF(24, 48, 12, 4));
    painter.drawRect(QRectF(16, 52, 28, 4));
    const QRectF screen(9, 11, 42, 32);
    painter.fillRect(screen, Qt::black);
    static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red,    Qt::blue};
    // The bars close towards the middle line as the phase grows.
    const qreal height = screen.height() * (1 - phase);
    // The bars shrink about the screen's middle line, y = 27. At phase 0.5 they are 16 high and
    // start at y = 19; at phase 1 their height is 0 and only the black screen is left.
    const qreal top = screen.center().y() - height / 2;
    const qreal width = screen.width() / 7;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRectF(screen.left() + i * width, top, width, height), bars[i]);
    if (sweep) {
        painter.setPen(QPen(QColor(0, 255, 0), 2));
        const QPointF centre = screen.center();
        // 32 / 2 - 2 = 14, which keeps the two-pixel ring clear of the screen's upper and lower
        // edges.
        const qreal radius = screen.height() / 2 - 2;
        painter.drawEllipse(centre, radius, radius);
        // y grows downwards, so a growing angle turns the beam clockwise, starting from the right
        // at angle 0.
        painter.drawLine(centre,
                         centre + QPointF(radius * std::cos(*sweep), radius * std::sin(*sweep)));
    }
}

// The cube gives 6 × 6 × 6 = 216 colours in steps of 51, and 40 greys from 8 to 242 fill the table
// up to the 256 entries an 8-bit bitmap can have. The greys keep the monitor and its background
// near their true shade: 192 becomes 194 rather than the cube's 204.
QVector<QRgb> palette()
{
    QVector<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; colours.size() < 256; ++i)
        colours << qRgb(8 + i * 6, 8 + i * 6, 8 + i * 6);
    return colours;
}

// Frame 0 and 39 to 44 rest; 1 to 7 lead in; 8 to 31 repeat one cycle of eight three times;
// 32 to 38 are 7 to 1 backwards.
QImage animationStrip()
{
    QImage strip(pasmor::strip::StripSize, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int frame = 0; frame < FrameCount; ++frame) {
        painter.save();
        // The moved origin lets paintFrame draw every frame at (0, 0), and the clip keeps it out
        // of the neighbouring frames. Both are undone by restore(); without it the shifts would
        // add up.
        painter.translate(0, frame * FrameSize);
        painter.setClipRect(QRect(0, 0, FrameSize, FrameSize));
        // Stays 0 for the resting frames. On the way back frame 32 gives 7 and frame 38 gives 1.
        int leadIn = 0;
        if (frame >= 1 && frame <= 7)
            leadIn = frame;
        else if (frame >= 32 && frame <= 38)
            leadIn = 39 - frame;
        // The beam advances an eighth of a turn per frame: frame 11 is at 3π/4, and frame 16
        // starts again at 0. The lead-in stops at phase 7/8, so the bars vanish completely only
        // where the beam appears.
        if (frame >= 8 && frame <= 31)
            paintFrame(painter, 1, (frame - 8) % 8 * std::numbers::pi / 4);
        else
            paintFrame(painter, leadIn / 8.0, std::nullopt);
        painter.restore();
    }
    painter.end();
    // ThresholdDither takes the nearest palette entry for each pixel, so flat areas stay flat
    // instead of being speckled.
    return strip.convertToFormat(QImage::Format_Indexed8, palette(), Qt::ThresholdDither);
}

// The format matters to writeJpeg, which hands the rows to libjpeg as they are: three bytes per
// pixel in the order red, green, blue.
QImage advert()
{
    QImage image(472, 267, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(90, 150, 230));
    painter.fillRect(image.rect(), sky);
    // A television set with colour bars, and a screwdriver leaning on it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 45, 35));
    painter.drawRoundedRect(QRectF(24, 70, 190, 150), 14, 14);
    painter.setBrush(QColor(20, 20, 20));
    painter.drawRoundedRect(QRectF(38, 84, 140, 110), 10, 10);
    static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red,    Qt::blue};
    // Seven bars of 18 run from x = 46 to 172, inside the dark screen that spans 38 to 178.
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRectF(46 + i * 18, 92, 18, 94), bars[i]);
    painter.setBrush(QColor(200, 200, 200));
    painter.drawEllipse(QPointF(196, 110), 8, 8);
    painter.drawEllipse(QPointF(196, 140), 8, 8);
    painter.fillRect(QRectF(60, 220, 16, 20), QColor(40, 30, 25));
    painter.fillRect(QRectF(162, 220, 16, 20), QColor(40, 30, 25));
    painter.save();
    painter.translate(200, 200);
    // A negative angle turns counter-clockwise, so the tool points up to the right. Handle and
    // blade are both laid along the turned x axis, the blade starting where the handle ends at 60.
    painter.rotate(-35);
    painter.fillRect(QRectF(0, -6, 60, 12), QColor(230, 60, 30));
    painter.fillRect(QRectF(60, -2, 50, 4), QColor(210, 210, 220));
    painter.restore();

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRectF(232, 60, 230, 70), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral(u"Naprawa telewizorów"));
    QFont body(QStringLiteral("DejaVu Sans"), 12);
    painter.setFont(body);
    painter.drawText(QRectF(232, 135, 230, 60), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral(u"Szybko, tanio i solidnie.\nDojazd do klienta."));
    painter.setPen(QColor(255, 230, 80));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    painter.drawText(QRectF(232, 200, 230, 40), Qt::AlignCenter,
                     QStringLiteral(u"tel. 000 000 000"));
    painter.end();
    return image;
}

// Expects an image in Format_RGB888. Returns false if the file cannot be opened or closed; a fatal
// error inside libjpeg ends the program instead, as the standard error manager does.
bool writeJpeg(const QImage &image, const QString &path)
{
    std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which may already report an error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Chooses its settings from in_color_space, so the input has to be described first, and the
    // quality is set afterwards because this call resets it.
    jpeg_set_defaults(&info); // baseline, JFIF marker
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The cast is needed because
    // libjpeg takes non-const rows, though it only reads them.
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPLE *>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Needed for drawing text. It also takes Qt's own options out of argc and argv, so the count
    // below sees only what is left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <pictures folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // If the strip cannot be saved, the advert is neither drawn nor written.
    const bool written = animationStrip().save(folder + QStringLiteral("/animacja.bmp"), "BMP") &&
                         writeJpeg(advert(), folder + QStringLiteral("/reklama.jpg"));
    return written ? 0 : 1;
}
