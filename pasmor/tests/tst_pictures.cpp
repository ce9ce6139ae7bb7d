// SPDX-License-Identifier: MIT
#include "core/animationstrip.h"
#include "core/controlpicture.h"
#include "core/jpegdecoder.h"
#include "core/storedpictures.h"

#include "platform/error.h"
#include "platform/testing/errors.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace pasmor;
using namespace Qt::StringLiterals;

using platform::testing::errorOf;

namespace {

QByteArray advertBytes()
{
    return stored::advert();
}

QByteArray stripBytes()
{
    return stored::animationStrip();
}

// One of the fuzz seeds: "jpeg/<name>" or "strip/<name>".
QByteArray seed(const QString &name)
{
    QFile file(QStringLiteral(PASMOR_SEEDS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing seed %s", qPrintable(name));
    return file.readAll();
}

// The same JPEG with another width and height in its frame header.
QByteArray withSize(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

bool near(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void advertDecodes();
    void badJpegIsAnError_data();
    void badJpegIsAnError();
    void jpegKinds_data();
    void jpegKinds();
    void sizeRefusedFromTheHeader_data();
    void sizeRefusedFromTheHeader();
    void stripLoads();
    void badStripIsAnError_data();
    void badStripIsAnError();
    void stripSeeds_data();
    void stripSeeds();
    void controlPictureAtAnySize_data();
    void controlPictureAtAnySize();
};

void TestPictures::advertDecodes()
{
    const QByteArray bytes = advertBytes();
    // Baseline JFIF: APP0 "JFIF" right after SOI, and a baseline frame header (SOF0).
    QVERIFY(bytes.startsWith("\xFF\xD8\xFF\xE0"));
    QCOMPARE(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    QVERIFY(bytes.contains("\xFF\xC0"));
    QVERIFY(!bytes.contains("\xFF\xC2"));

    const QImage advert = decodeJpeg(bytes);
    QCOMPARE(advert.size(), QSize(472, 267));
    // The television's colour bars: yellow second, blue last.
    QVERIFY(near(advert.pixel(73, 140), qRgb(255, 255, 0)));
    QVERIFY(near(advert.pixel(162, 140), qRgb(0, 0, 255)));
}

void TestPictures::badJpegIsAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = advertBytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a not a jpeg at all");
    QTest::newRow("start of image only") << good.left(2);
    QTest::newRow("cut inside the headers") << good.left(300);
    QTest::newRow("cut inside the picture data") << good.left(good.size() / 2);
    QTest::newRow("end of image marker missing") << good.left(good.size() - 2);
    QByteArray frame = good;
    const qsizetype sof = frame.indexOf("\xFF\xC0");
    frame[sof + 9] = 7; // seven components
    QTest::newRow("impossible frame header") << frame;
    QByteArray scan = good;
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i)
        scan[i] = char(0xFF);
    QTest::newRow("garbage markers in the picture data") << scan;
}

void TestPictures::badJpegIsAnError()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(platform::Error, decodeJpeg(bytes));
}

void TestPictures::jpegKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");    // of the picture; none when it is refused
    QTest::addColumn<QString>("error"); // part of the refusal's message

    QTest::newRow("baseline") << u"baseline.jpg"_s << QSize(16, 16) << QString();
    QTest::newRow("progressive") << u"progressive.jpg"_s << QSize(24, 16) << QString();
    QTest::newRow("grey, shown in colour") << u"grey.jpg"_s << QSize(8, 8) << QString();
    QTest::newRow("restart markers") << u"restarts.jpg"_s << QSize(32, 16) << QString();
    QTest::newRow("arithmetic coding") << u"arithmetic.jpg"_s << QSize(16, 16) << QString();
    QTest::newRow("CMYK") << u"cmyk.jpg"_s << QSize() << u"color conversion"_s;
    QTest::newRow("192 scans") << u"many-scans.jpg"_s << QSize() << u"more than 100 scans"_s;
    QTest::newRow("cut in the scan") << u"truncated.jpg"_s << QSize() << u"Premature end"_s;
    QTest::newRow("restart marker in the scan")
        << u"stray-marker.jpg"_s << QSize() << u"Corrupt JPEG data"_s;
    QTest::newRow("table length past its end") << u"bad-length.jpg"_s << QSize() << u"JPEG"_s;
}

void TestPictures::jpegKinds()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, error);

    const QByteArray bytes = seed(u"jpeg/"_s + name);
    QImage picture;
    const QString message = errorOf([&] { picture = decodeJpeg(bytes); });
    QVERIFY2(message.contains(error), qPrintable(message));
    QCOMPARE(picture.size(), size.isValid() ? size : QSize(0, 0));
    if (size.isValid()) // the seeds are drawn with detail in every channel
        QVERIFY(picture.pixel(0, 0) != picture.pixel(size.width() - 1, size.height() - 1));
}

void TestPictures::sizeRefusedFromTheHeader_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("error");

    // The scan holds 16 x 16 pixels, so a size that passes the check fails later, for want of
    // data; a refused size is refused before any pixel memory is taken.
    QTest::newRow("at the limit") << MaxJpegSide << MaxJpegSide
                                  << u"premature end of data segment"_s;
    QTest::newRow("one column too wide") << MaxJpegSide + 1 << 16 << u"4097 x 16 pixels"_s;
    QTest::newRow("one line too high") << 16 << MaxJpegSide + 1 << u"16 x 4097 pixels"_s;
    QTest::newRow("60000 x 60000") << 60000 << 60000 << u"60000 x 60000 pixels is too large"_s;
    QTest::newRow("past what libjpeg reads") << 65535 << 65535 << u"Maximum supported"_s;
}

void TestPictures::sizeRefusedFromTheHeader()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, error);

    const QByteArray bytes =
        withSize(seed(u"jpeg/baseline.jpg"_s), quint16(width), quint16(height));
    const QString message = errorOf([&] { decodeJpeg(bytes); });
    QVERIFY2(message.contains(error), qPrintable(message));
}

void TestPictures::stripLoads()
{
    const QImage strip = strip::loadAnimationStrip(stripBytes());
    QCOMPARE(strip.size(), QSize(60, 2700));
    auto frame = [&](int n) { return strip.copy(strip::frameRect(n, strip.size())); };
    QCOMPARE(strip::frameRect(44, strip.size()), QRect(0, 2640, 60, 60));
    // At rest at both ends; 8 to 31 repeat one cycle of eight; 32 to 38 play 7 to 1 back.
    for (int n = 39; n <= 44; ++n)
        QCOMPARE(frame(n), frame(0));
    for (int n = 8; n < 16; ++n) {
        QCOMPARE(frame(n + 8), frame(n));
        QCOMPARE(frame(n + 16), frame(n));
    }
    for (int n = 1; n <= 7; ++n) {
        QCOMPARE(frame(39 - n), frame(n));
        QVERIFY(frame(n) != frame(0));
    }
}

void TestPictures::badStripIsAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = stripBytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("file header only") << good.left(14);
    QTest::newRow("cut inside the palette") << good.left(500);
    QTest::newRow("cut inside the pixels") << good.left(good.size() / 2);
    QTest::newRow("last line one byte short") << good.chopped(1);
    QTest::newRow("a JPEG") << advertBytes();
    QByteArray wrongSize;
    QBuffer buffer(&wrongSize);
    buffer.open(QIODevice::WriteOnly);
    QImage(60, 60, QImage::Format_RGB32).save(&buffer, "BMP");
    QTest::newRow("a bitmap of one frame") << wrongSize;
}

void TestPictures::badStripIsAnError()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(platform::Error, strip::loadAnimationStrip(bytes));
}

void TestPictures::stripSeeds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");

    QTest::newRow("one bit per pixel") << u"one-bit.bmp"_s << true;
    QTest::newRow("lines top-down") << u"top-down.bmp"_s << true;
    QTest::newRow("old 12-byte header") << u"old-header.bmp"_s << true;
    QTest::newRow("cut in its pixels") << u"cut-in-pixels.bmp"_s << false;
    QTest::newRow("8-bit runs") << u"rle8.bmp"_s << false;
    QTest::newRow("4-bit runs") << u"rle4.bmp"_s << false;
    QTest::newRow("60 x 60") << u"one-frame.bmp"_s << false;
    QTest::newRow("61 x 2700") << u"wide.bmp"_s << false;
    QTest::newRow("header claims 60000 x 60000") << u"huge.bmp"_s << false;
    QTest::newRow("cut in the header") << u"cut.bmp"_s << false;
}

void TestPictures::stripSeeds()
{
    QFETCH(QString, name);
    QFETCH(bool, loads);

    QImage strip;
    const QString message =
        errorOf([&] { strip = strip::loadAnimationStrip(seed(u"strip/"_s + name)); });
    QCOMPARE(message.isEmpty(), loads);
    if (loads) {
        // Black and white frames in turn, frame 0 black, whichever way the lines are stored.
        QCOMPARE(strip.size(), strip::StripSize);
        QCOMPARE(strip.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(strip.pixel(59, strip::FrameSize), qRgb(255, 255, 255));
        QCOMPARE(strip.pixel(59, strip::StripSize.height() - 1), qRgb(0, 0, 0));
    } else {
        QCOMPARE(message, u"Bitmap image is not valid"_s);
    }
}

void TestPictures::controlPictureAtAnySize_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("1024 x 768 stretched as on start") << QSize(1074, 808);
    QTest::newRow("small") << QSize(800, 600);
    QTest::newRow("4K stretched") << QSize(3890, 2200);
    QTest::newRow("not 4:3") << QSize(2610, 1120);
}

void TestPictures::controlPictureAtAnySize()
{
    QFETCH(QSize, size);

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    controlpicture::paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    // Stretched without keeping proportions: the same places in the design at any size.
    auto at = [&](qreal x, qreal y) {
        return picture.pixel(int(x / controlpicture::DesignSize.width() * size.width()),
                             int(y / controlpicture::DesignSize.height() * size.height()));
    };
    QVERIFY(near(at(800, 600), qRgb(255, 255, 255)));  // centre cross
    QVERIFY(near(at(480, 320), qRgb(255, 255, 0)));    // colour bars: yellow
    QVERIFY(near(at(1110, 320), qRgb(0, 0, 255)));     // colour bars: blue
    QVERIFY(near(at(1000, 470), qRgb(204, 204, 204))); // grey steps
    QVERIFY(near(at(25, 250), qRgb(255, 255, 255)));   // edge blocks, white
    QVERIFY(near(at(25, 150), qRgb(0, 0, 0)));         // and black
    // Nothing of the background shows through.
    QVERIFY(!near(at(2, 2), qRgb(255, 0, 255), 0));
    QVERIFY(!near(at(1598, 1198), qRgb(255, 0, 255), 0));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
