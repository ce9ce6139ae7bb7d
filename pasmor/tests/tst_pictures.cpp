// SPDX-License-Identifier: MIT
#include "core/animationstrip.h"
#include "core/controlpicture.h"
#include "core/storedpictures.h"

#include "platform/error.h"
#include "platform/testing/errors.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTest>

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

// One of the fuzz seeds: "strip/<name>".
QByteArray seed(const QString &name)
{
    // PASMOR_SEEDS must be a string literal given by the build: it is joined to "/" when
    // compiling.
    QFile file(QStringLiteral(PASMOR_SEEDS "/") + name);
    // Ends the whole run. Returning empty bytes instead would let the rows that expect a failure
    // pass without their seed ever being read.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing seed %s", qPrintable(name));
    return file.readAll();
}

// Each channel may be off by the tolerance, the limit included, and alpha is ignored. The margin
// allows for lossy JPEG colours and smoothed edges; a tolerance of 0 asks for an exact match.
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
    // The identifier follows two bytes each of SOI, APP0 marker and segment length. The explicit
    // length of 5 keeps the closing zero byte in the comparison.
    QCOMPARE(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    QVERIFY(bytes.contains("\xFF\xC0"));
    // 0xFFC2 would announce a progressive frame.
    QVERIFY(!bytes.contains("\xFF\xC2"));

    // Read with Qt's own reader, as the advert window reads it.
    const QImage advert = QImage::fromData(bytes, "jpeg");
    QCOMPARE(advert.size(), QSize(472, 267));
    // The television's colour bars: yellow second, blue last.
    QVERIFY(near(advert.pixel(73, 140), qRgb(255, 255, 0)));
    QVERIFY(near(advert.pixel(162, 140), qRgb(0, 0, 255)));
}

void TestPictures::stripLoads()
{
    const QImage strip = strip::loadAnimationStrip(stripBytes());
    // 2700 / 60 gives 45 square frames, one below the other, numbered 0 to 44.
    QCOMPARE(strip.size(), QSize(60, 2700));
    auto frame = [&](int n) { return strip.copy(strip::frameRect(n, strip.size())); };
    QCOMPARE(strip::frameRect(44, strip.size()), QRect(0, 2640, 60, 60));
    // At rest at both ends; 8 to 31 repeat one cycle of eight; 32 to 38 play 7 to 1 back.
    for (int n = 39; n <= 44; ++n)
        QCOMPARE(frame(n), frame(0));
    for (int n = 8; n < 16; ++n) {
        // With n from 8 to 15 this compares 16-23 and 24-31 with the first cycle.
        QCOMPARE(frame(n + 8), frame(n));
        QCOMPARE(frame(n + 16), frame(n));
    }
    for (int n = 1; n <= 7; ++n) {
        // Frame 38 equals frame 1 and frame 32 equals frame 7, so the way back ends next to the
        // rest position.
        QCOMPARE(frame(39 - n), frame(n));
        // Without this a strip of 45 equal frames would pass the checks above.
        QVERIFY(frame(n) != frame(0));
    }
}

void TestPictures::badStripIsAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = stripBytes();
    QTest::newRow("empty") << QByteArray();
    // A BMP file header is 14 bytes long, so nothing of the information header is left.
    QTest::newRow("file header only") << good.left(14);
    QTest::newRow("cut inside the palette") << good.left(500);
    QTest::newRow("cut inside the pixels") << good.left(good.size() / 2);
    QTest::newRow("last line one byte short") << good.chopped(1);
    QTest::newRow("a JPEG") << advertBytes();
    QByteArray wrongSize;
    // The buffer writes straight into wrongSize, which therefore holds a complete, readable
    // bitmap: only its size is wrong.
    QBuffer buffer(&wrongSize);
    buffer.open(QIODevice::WriteOnly);
    QImage(60, 60, QImage::Format_RGB32).save(&buffer, "BMP");
    QTest::newRow("a bitmap of one frame") << wrongSize;
}

void TestPictures::badStripIsAnError()
{
    QFETCH(QByteArray, bytes);
    // The exception type counts: any other exception fails the test too.
    QVERIFY_THROWS_EXCEPTION(platform::Error, strip::loadAnimationStrip(bytes));
}

// Depth, line order and header version may vary, but run-length data, other sizes and cut files
// are refused.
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

    // The variable has the same name as the namespace. strip::loadAnimationStrip still works
    // below, because a name before :: is looked up only among namespaces and types.
    QImage strip;
    const QString message =
        errorOf([&] { strip = strip::loadAnimationStrip(seed(u"strip/"_s + name)); });
    // An empty message stands for no error, so it has to coincide with a successful load.
    QCOMPARE(message.isEmpty(), loads);
    if (loads) {
        // Black and white frames in turn, frame 0 black, whichever way the lines are stored.
        QCOMPARE(strip.size(), strip::StripSize);
        QCOMPARE(strip.pixel(0, 0), qRgb(0, 0, 0));
        // Row 60 is the first row of frame 1, which is white; the last row, 2699, belongs to frame
        // 44, which is black like the other even ones.
        QCOMPARE(strip.pixel(59, strip::FrameSize), qRgb(255, 255, 255));
        QCOMPARE(strip.pixel(59, strip::StripSize.height() - 1), qRgb(0, 0, 0));
    } else {
        // The refused seeds share one message, whatever is wrong with them.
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
    // Magenta marks the pixels that the painter leaves untouched; the last two checks look for it.
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    controlpicture::paint(painter, QRectF(QPointF(0, 0), size));
    // The painter is ended before any pixel is read, so that the drawing is complete.
    painter.end();
    // Stretched without keeping proportions: the same places in the design at any size.
    auto at = [&](qreal x, qreal y) {
        // Turns a point of the design into a pixel, scaling x and y separately. The fraction is
        // cut off, so points inside the design stay inside the picture.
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
    // Together with the check before it this covers two opposite corners, where a picture scaled
    // too small or shifted would leave the fill visible.
    QVERIFY(!near(at(1598, 1198), qRgb(255, 0, 255), 0));
}

// Creates a QCoreApplication but no GUI application; Qt uses its library paths to find plugins,
// such as those for image formats.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
