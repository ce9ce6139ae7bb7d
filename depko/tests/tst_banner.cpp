// SPDX-License-Identifier: MIT
// The banner on plain and scaled screens: the stored pixels on a plain one, a picture drawn for
// the screen's pixel ratio on a scaled one. Runs on a plain screen, as tst_depko_banner_scaled on
// one that QT_SCALE_FACTOR scales, and as tst_depko_banner_screens on two-screens.json's two.
#include "app/artwork.h"
#include "app/pictures.h"
#include "app/tform1.h"
#include "app/tproimage.h"
#include "windowsupport.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace depko;

namespace {

// Mean squared difference of the colour channels of two pictures of one size.
double meanSquaredError(const QImage &first, const QImage &second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB888);
    const QImage b = second.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int x = 0; x < a.width() * 3; ++x) {
            const double d = double(rowA[x]) - double(rowB[x]);
            sum += d * d;
        }
    }
    return sum / (double(a.width()) * a.height() * 3);
}

// Each pixel the mean of a 2 x 2 block: a picture drawn at twice the ratio brought to the ratio,
// every edge where the finer drawing puts it.
QImage halved(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QImage half(source.width() / 2, source.height() / 2, QImage::Format_RGB888);
    for (int y = 0; y < half.height(); ++y) {
        const uchar *top = source.constScanLine(2 * y);
        const uchar *bottom = source.constScanLine(2 * y + 1);
        uchar *row = half.scanLine(y);
        for (int x = 0; x < half.width() * 3; ++x) {
            const int left = (x / 3) * 6 + x % 3;
            row[x] = uchar((top[left] + top[left + 3] + bottom[left] + bottom[left + 3] + 2) / 4);
        }
    }
    return half;
}

// The plain picture enlarged by exactly the ratio, as a screen would enlarge it.
QImage enlarged(const QImage &picture, qreal ratio, Qt::TransformationMode mode)
{
    return picture.transformed(QTransform::fromScale(ratio, ratio), mode);
}

} // namespace

class TestBanner : public QObject
{
    Q_OBJECT

private slots:
    void plainScreenPictureIsTheStoredOne();
    void drawnForRatio_data();
    void drawnForRatio();
    void windowShowsPictureForItsScreen();
    void pictureFollowsWindowToScreen();
};

void TestBanner::plainScreenPictureIsTheStoredOne()
{
    // Scaling turns off the hinting of text, which the stored picture was drawn with.
    if (qApp->devicePixelRatio() != 1)
        QSKIP("the screens are scaled");
    const QImage drawn = bannerPicture(1).convertToFormat(QImage::Format_RGB888);
    const QImage stored = storedBanner().toImage().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(drawn.size(), bannerSize);
    QCOMPARE(stored.size(), bannerSize);
    for (int y = 0; y < bannerSize.height(); ++y) {
        const QByteArrayView drawnRow(drawn.constScanLine(y), bannerSize.width() * 3);
        const QByteArrayView storedRow(stored.constScanLine(y), bannerSize.width() * 3);
        QVERIFY2(drawnRow == storedRow, qPrintable(u"row %1 differs"_s.arg(y)));
    }
    QCOMPARE(banner(1).toImage().convertToFormat(QImage::Format_RGB888), stored);
}

void TestBanner::drawnForRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
    QTest::newRow("3") << 3.0;
}

// Drawn for its ratio, the banner comes nearer a finer drawing of itself than any enlargement of
// the plain picture can: pixel repetition or smooth enlargement.
void TestBanner::drawnForRatio()
{
    QFETCH(qreal, ratio);
    const QImage drawn = banner(ratio).toImage();
    const QSize pixels = (QSizeF(bannerSize) * ratio).toSize();
    QCOMPARE(drawn.size(), pixels);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    QCOMPARE(drawn.deviceIndependentSize().toSize(), bannerSize);

    const QImage finer = halved(bannerPicture(ratio * 2));
    const QRect compared(QPoint(), finer.size().boundedTo(pixels));
    const QImage plain = bannerPicture(1);
    const double error = meanSquaredError(drawn.copy(compared), finer.copy(compared));
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const double enlargementError =
            meanSquaredError(enlarged(plain, ratio, mode).copy(compared), finer.copy(compared));
        QVERIFY2(error < enlargementError,
                 qPrintable(u"drawn %1, enlarged %2"_s.arg(error).arg(enlargementError)));
    }
}

void TestBanner::windowShowsPictureForItsScreen()
{
    QTemporaryDir data;
    TForm1::Environment env = testsupport::offlineEnvironment(data.filePath(u"SMSBook.txt"_s));
    TForm1 form(env);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatioF();

    const QPixmap &picture = form.ProImage1->picture();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize().toSize(), bannerSize);
    const QImage expected = ratio == 1 ? storedBanner().toImage() : bannerPicture(ratio);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB888),
             expected.convertToFormat(QImage::Format_RGB888));

    // A plain picture set by hand is shown as it is, never replaced.
    TProImage control;
    control.setPicture(storedBanner());
    control.resize(bannerSize);
    control.grab();
    QCOMPARE(control.picture().devicePixelRatio(), 1.0);
}

// Moved to a screen of twice the pixel ratio, the control shows the banner drawn for it. Runs as
// tst_depko_banner_screens, on two screens.
void TestBanner::pictureFollowsWindowToScreen()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        return a->devicePixelRatio() < b->devicePixelRatio();
    });
    if (screens.size() < 2)
        QSKIP("one screen");
    const qreal plainRatio = screens[0]->devicePixelRatio();
    QCOMPARE(screens[1]->devicePixelRatio(), plainRatio * 2);

    TProImage control;
    control.setPictureSource(banner);
    control.resize(bannerSize);
    control.move(screens[0]->geometry().topLeft());
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.grab();
    QCOMPARE(control.picture().devicePixelRatio(), plainRatio);

    control.move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(control.screen(), screens[1]);
    control.repaint();
    QCOMPARE(control.picture().devicePixelRatio(), plainRatio * 2);
    QCOMPARE(control.picture().toImage().convertToFormat(QImage::Format_RGB888),
             bannerPicture(plainRatio * 2).convertToFormat(QImage::Format_RGB888));
}

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
