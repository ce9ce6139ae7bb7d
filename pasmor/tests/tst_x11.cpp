// SPDX-License-Identifier: MIT
// The pattern window on a real X server (Xvfb, started for the test): what the server reports
// of its screen, and the moving bar drawn through OpenGL where nothing waits for a refresh.
#include "program.h"

#include "app/motionview.h"
#include "core/patterncatalogue.h"

#include <QLabel>
#include <QMenu>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

class TestX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refreshRateNotReportedIsUnknown();
    void movingBarWithoutSynchronisation();

private:
    TMainForm &form() { return m_program->form; }
    std::unique_ptr<Program> m_program;
};

void TestX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
}

void TestX11::init()
{
    m_program = std::make_unique<Program>();
}

void TestX11::cleanup()
{
    m_program.reset();
}

void TestX11::refreshRateNotReportedIsUnknown()
{
    // The virtual server's mode has no timings: Qt says 60 Hz, which nothing measured.
    TMainForm &f = form();
    f.toggleInfoLine();
    const QString text = f.infoLine()->text();
    QVERIFY2(text.contains(u"  odświeżanie nieznane  "_s), qPrintable(text));
    QVERIFY2(!text.contains(u"Hz"_s), qPrintable(text));
    emit f.screens->aboutToShow();
    const QString item = f.screens->actions().value(0)->text();
    QVERIFY2(item.endsWith(u"1024×768, odświeżanie nieznane"_s), qPrintable(item));
}

void TestX11::movingBarWithoutSynchronisation()
{
    TMainForm &f = form();
    f.toggleInfoLine();
    f.showPattern(sequenceIndex({PatternKind::MovingBar}));
    QVERIFY2(f.infoLine()->text().contains(u"  bez synchronizacji"_s),
             qPrintable(f.infoLine()->text()));
    if (!MotionView::available())
        QSKIP("no OpenGL on this X server");
    QVERIFY(f.motionView() && f.motionView()->isVisible());
    // Paced by a timer at 60 Hz instead (or slower, as fast as the server draws), measured
    // from the frames it presents.
    QTRY_VERIFY_WITH_TIMEOUT(f.frameClock().measured(), 10000);
    const qint64 interval = f.frameClock().interval();
    QVERIFY2(interval > 15'000'000, qPrintable(QString::number(interval)));
    QCOMPARE(f.frameClock().step(), FrameClock::stepFor(960, interval));
    QVERIFY2(!f.infoLine()->text().contains(u"Hz"_s), qPrintable(f.infoLine()->text()));
    // The frames show the bar where the window has it.
    QTest::keyClick(f.windowHandle(), Qt::Key_Space);
    QVERIFY(f.movingBarPaused());
    const int position = f.barPosition();
    const QImage shown = f.motionView()->grabFramebuffer();
    const int width = shown.width();
    QCOMPARE(shown.pixel((position + 1) % width, 10), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel((position + width - 1) % width, 10), qRgb(0, 0, 0));
}

QTEST_MAIN(TestX11)
#include "tst_x11.moc"
