// SPDX-License-Identifier: MIT
// Run with a screen scale other than 1 (QT_SCALE_FACTOR): patterns are drawn in device pixels.
#include "program.h"

#include "app/coverablebutton.h"
#include "core/colours.h"
#include "core/patterns.h"

#include <QToolButton>
#include <QtMath>

#include <memory>

using namespace pasmor;

// Runs the pattern window at a screen scale other than 1 and reads the drawn pixels back one by
// one in device coordinates. initTestCase() first makes sure that the scale is in force, then each
// test gets its own Program from init() and loses it in cleanup(). The tests draw through the
// form's handlers and buttons and read the result through screen(), which stops the run if the
// grab is not in device pixels.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rasterLinesAreOneDevicePixel_data();
    void rasterLinesAreOneDevicePixel();
    void barsSpanTheDeviceWidth();
    void linesCrossShowPanelButtonInDevicePixels();

private:
    std::unique_ptr<Program> m_program;
    // What the screen shows, one entry per device pixel.
    QImage screen()
    {
        // The tests index this image by device pixel, so a grab in logical size would shift each
        // position they read. A helper that returns a value can't use QVERIFY, hence qFatal.
        const QImage shown = m_program->screen();
        if (shown.size() != m_program->form.deviceSize())
            qFatal("the grab is not in device pixels");
        return shown;
    }
};

void TestHiDpi::initTestCase()
{
    // A window is needed to read the ratio in force. At a ratio of 1 logical and device pixels are
    // the same and the tests below would prove nothing. The probe is gone before init() makes the
    // first Program.
    Program probe({400, 300});
    QVERIFY2(probe.form.devicePixelRatioF() != 1.0, "set QT_SCALE_FACTOR for this test");
}

void TestHiDpi::init()
{
    m_program = std::make_unique<Program>(QSize(800, 600));
}

void TestHiDpi::cleanup()
{
    m_program.reset();
}

void TestHiDpi::rasterLinesAreOneDevicePixel_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("vertical") << true;
    QTest::newRow("horizontal") << false;
}

void TestHiDpi::rasterLinesAreOneDevicePixel()
{
    QFETCH(bool, vertical);

    TMainForm &f = m_program->form;
    const qreal ratio = f.devicePixelRatioF();
    const QSize device = f.deviceSize();
    // At a ratio of 1.5, for example, the 800 by 600 window has 1200 by 900 device pixels.
    QCOMPARE(device, QSize(qRound(800 * ratio), qRound(600 * ratio)));
    if (!vertical)
        f.SpeedHorizontal->click();
    else
        f.SpeedButton1Click();
    QCOMPARE(f.pattern().size(), device);

    const QImage shown = screen();
    const int across = vertical ? device.width() : device.height();
    for (int i = 0; i < across; ++i) {
        const QPoint at = vertical ? QPoint(i, 7) : QPoint(7, i);
        // Step 2 puts a line on each even device pixel and background on each odd one. Lines drawn
        // in logical pixels would cover more than one device pixel and fail here.
        const QRgb expected = i % 2 == 0 ? colours::Black : colours::White;
        QVERIFY2(shown.pixel(at) == expected, qPrintable(QString::number(i)));
    }
}

void TestHiDpi::barsSpanTheDeviceWidth()
{
    TMainForm &f = m_program->form;
    f.ToolButKolorClick();
    const QImage shown = screen();
    const int width = f.deviceSize().width();
    const int s = barWidth(width);
    for (int bar = 0; bar < 6; ++bar) {
        const int first = bar * s;
        QCOMPARE(shown.pixel(first, 5), colours::barColour(1, bar));
        // The last pixel of the bar before is read too, so a boundary that is one pixel off on
        // either side fails.
        if (bar > 0)
            QCOMPARE(shown.pixel(first - 1, 5), colours::barColour(1, bar - 1));
    }
    // The sixth bar has to reach the right edge even where six bar widths don't add up to the
    // window's width.
    QCOMPARE(shown.pixel(width - 1, 5), colours::Cyan);
}

void TestHiDpi::linesCrossShowPanelButtonInDevicePixels()
{
    TMainForm &f = m_program->form;
    // Hiding the panel brings up the show-panel button, so this has to come before the raster that
    // is drawn over it.
    f.ToolButHideClick();
    f.SpeedButton1Click();
    const QImage shown = screen();
    const qreal ratio = f.devicePixelRatioF();
    const QRect button = f.SpeedButShow->geometry();
    const int y = qRound((button.top() + 5) * ratio);
    // Rounding up on the left and down on the right keeps to device columns wholly inside the
    // button. With a left edge of 101 and a ratio of 1.5, 151.5 becomes 152, and the 23 pixel wide
    // button ends before column 186.
    for (int x = qCeil(button.left() * ratio); x < qFloor((button.right() + 1) * ratio); ++x) {
        if (x % 2 == 0)
            QVERIFY2(shown.pixel(x, y) == colours::Black, qPrintable(QString::number(x)));
        else
            QVERIFY2(shown.pixel(x, y) != colours::Black, qPrintable(QString::number(x)));
    }
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
