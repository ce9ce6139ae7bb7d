// SPDX-License-Identifier: MIT
// The pattern window from the keyboard, the sequences that run on their own, the info line
// and the pointer.
#include "program.h"

#include "app/controlpanel.h"
#include "app/controlpictureview.h"
#include "app/coverablebutton.h"
#include "core/colours.h"
#include "core/patterncatalogue.h"
#include "core/patterns.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

constexpr QPoint Open{10, 300};

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepsThroughEveryPatternAndWraps();
    void stepsOnFromWhatPanelDrew();
    void numberKeysPressSpacingButtons_data();
    void numberKeysPressSpacingButtons();
    void hideAndShowPanel();
    void backgroundListKeepsItsKeys();
    void escapeClosesHelp();
    void deadPixelCycleEndsOnKeyOrClick_data();
    void deadPixelCycleEndsOnKeyOrClick();
    void movingBarAdvancesOncePerFrame();
    void infoLine();
    void pointerHidesWhileStill();
    void hintNeverOverPattern();

private:
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Through the window, to whichever widget has the focus, as a real key press goes.
        QTest::keyClick(form().windowHandle(), Qt::Key(key), modifiers);
    }
    TMainForm &form() { return m_program->form; }
    std::unique_ptr<Program> m_program;
};

void TestKeys::init()
{
    m_program = std::make_unique<Program>();
}

void TestKeys::cleanup()
{
    m_program.reset();
}

void TestKeys::stepsThroughEveryPatternAndWraps()
{
    TMainForm &f = form();
    const QList<PatternEntry> &sequence = patternSequence();
    QCOMPARE(f.currentPattern(), 0);
    for (int i = 1; i <= sequence.size(); ++i) {
        key(i % 2 ? Qt::Key_Right : Qt::Key_PageDown);
        const int expected = i % sequence.size();
        QCOMPARE(f.currentPattern(), expected);
        const bool picture = sequence[expected].kind == PatternKind::ControlPicture;
        QCOMPARE(f.ImageKontr->isVisible(), picture);
        QCOMPARE(f.isPatternShown(), !picture);
    }
    key(Qt::Key_Left);
    QCOMPARE(f.currentPattern(), int(sequence.size()) - 1);
    QVERIFY(f.movingBarRunning());
    key(Qt::Key_PageUp);
    QVERIFY(f.deadPixelsRunning());
    QVERIFY(!f.movingBarRunning());
    key(Qt::Key_PageUp);
    QVERIFY(!f.deadPixelsRunning());
    QCOMPARE(patternName(sequence[f.currentPattern()]), u"Jednolite tło 191"_s);
    QCOMPARE(m_program->screen().pixel(Open), qRgb(191, 191, 191));
}

void TestKeys::stepsOnFromWhatPanelDrew()
{
    TMainForm &f = form();
    QTest::mouseClick(f.SpeedGrid, Qt::LeftButton);
    QTest::mouseClick(f.SpeedButton50, Qt::LeftButton);
    key(Qt::Key_Right);
    QCOMPARE(patternName(patternSequence()[f.currentPattern()]), u"Czerwony"_s);
    QCOMPARE(m_program->screen().pixel(Open), colours::Red);
    key(Qt::Key_Left);
    // The raster comes back as the panel shows it: grid, "50" pressed.
    QVERIFY(f.SpeedGrid->isChecked());
    QVERIFY(f.SpeedButton50->isChecked());
    QCOMPARE(m_program->screen().pixel(51, 5), colours::Black);
    QCOMPARE(m_program->screen().pixel(5, 102), colours::Black);
    QCOMPARE(m_program->screen().pixel(50, 5), colours::White);
}

void TestKeys::numberKeysPressSpacingButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("step");

    QTest::newRow("1") << int(Qt::Key_1) << u"SpeedButton1"_s << 2;
    QTest::newRow("2") << int(Qt::Key_2) << u"SpeedButton2"_s << 3;
    QTest::newRow("3") << int(Qt::Key_3) << u"SpeedButton3"_s << 4;
    QTest::newRow("4") << int(Qt::Key_4) << u"SpeedButton6"_s << 7;
    QTest::newRow("5") << int(Qt::Key_5) << u"SpeedButton20"_s << 21;
    QTest::newRow("6") << int(Qt::Key_6) << u"SpeedButton50"_s << 51;
}

void TestKeys::numberKeysPressSpacingButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, step);

    TMainForm &f = form();
    f.ToolButHideClick(); // also with the panel hidden
    this->key(key);
    // By name among the panel's buttons (the About box has a SpeedButton1 of its own).
    auto *pressed = f.CoolBar1->findChild<QToolButton *>(button);
    QVERIFY(pressed->isChecked());
    const QImage shown = m_program->screen();
    QCOMPARE(shown.pixel(step, Open.y()), colours::Black);
    QCOMPARE(shown.pixel(step + 1, Open.y()), colours::White);
    QCOMPARE(shown.pixel(2 * step, Open.y()), colours::Black);
    QVERIFY(f.ComboBox1->isEnabled());
}

void TestKeys::hideAndShowPanel()
{
    TMainForm &f = form();
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isHidden());
    QVERIFY(f.SpeedButShow->isVisible());
    QVERIFY(f.ShowHint());
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.SpeedButShow->isHidden());
    QVERIFY(!f.ShowHint());
}

void TestKeys::backgroundListKeepsItsKeys()
{
    TMainForm &f = form();
    f.ToolButKolorClick();
    f.ComboBox1->setFocus();
    QVERIFY(f.ComboBox1->hasFocus());
    const int before = f.currentPattern();
    for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_H, Qt::Key_2})
        key(k);
    QCOMPARE(f.currentPattern(), before);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(!f.SpeedButton2->isChecked());
}

void TestKeys::escapeClosesHelp()
{
    form().ToolButHelpClick();
    HelpViewer &viewer = *m_program->help.viewer();
    QVERIFY(Program::waitForFocus(&viewer));
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
    QVERIFY(viewer.isHidden());
}

void TestKeys::deadPixelCycleEndsOnKeyOrClick_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a key") << true;
    QTest::newRow("a click") << false;
}

void TestKeys::deadPixelCycleEndsOnKeyOrClick()
{
    QFETCH(bool, byKey);

    TMainForm &f = form();
    f.startDeadPixels();
    QVERIFY(f.deadPixelsRunning());
    QCOMPARE(m_program->screen().pixel(Open), colours::Black);
    // The next colour after 2 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_program->screen().pixel(Open), colours::White, 5000);
    if (byKey)
        key(Qt::Key_Space);
    else
        QTest::mouseClick(&f, Qt::LeftButton, {}, Open);
    QVERIFY(!f.deadPixelsRunning());
    QCOMPARE(m_program->screen().pixel(Open), colours::White);
}

void TestKeys::movingBarAdvancesOncePerFrame()
{
    TMainForm &f = form();
    f.ToolButHideClick();
    f.startMovingBar();
    QTRY_VERIFY(f.barFrames() >= 3);
    const int width = f.deviceSize().width();
    QCOMPARE(f.barPosition(), f.barFrames() * movingBarSpeed(width) % width);
    QImage expected(f.deviceSize(), QImage::Format_RGB32);
    paintMovingBar(surfaceOf(expected), f.barPosition());
    QCOMPARE(f.pattern(), expected);
    key(Qt::Key_Right); // on to the control picture: the bar stops
    QVERIFY(!f.movingBarRunning());
    const int frames = f.barFrames();
    QTest::qWait(100);
    QCOMPARE(f.barFrames(), frames);
}

void TestKeys::infoLine()
{
    TMainForm &f = form();
    QVERIFY(f.infoLine()->isHidden());
    key(Qt::Key_I);
    QVERIFY(f.infoLine()->isVisible());
    const QString text = f.infoLine()->text();
    QVERIFY2(text.contains(f.screen()->name()), qPrintable(text));
    QVERIFY2(text.contains(u"1024×768"_s), qPrintable(text));
    QVERIFY2(text.contains(u"skala 1 "_s), qPrintable(text));
    QVERIFY2(text.contains(u" Hz"_s), qPrintable(text));
    QVERIFY2(text.endsWith(u"Obraz kontrolny"_s), qPrintable(text));
    // In a corner away from the panel.
    QVERIFY(!f.infoLine()->geometry().intersects(f.CoolBar1->geometry()));
    f.startMovingBar();
    QVERIFY2(f.infoLine()->text().contains(u"Ruchomy pasek  4 px/klatkę"_s),
             qPrintable(f.infoLine()->text()));
    key(Qt::Key_I);
    QVERIFY(f.infoLine()->isHidden());
}

void TestKeys::pointerHidesWhileStill()
{
    TMainForm &f = form();
    QTest::mouseMove(&f, Open);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE_WITH_TIMEOUT(f.cursor().shape(), Qt::BlankCursor, 5000);
    // The panel keeps its pointer.
    QCOMPARE(f.CoolBar1->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent move(QEvent::MouseMove, Open + QPoint(5, 5), f.mapToGlobal(Open + QPoint(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &move);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE_WITH_TIMEOUT(f.cursor().shape(), Qt::BlankCursor, 5000);
}

void TestKeys::hintNeverOverPattern()
{
    TMainForm &f = form();
    f.ToolButHideClick();
    // The window takes the hint event only when it shows its hint.
    auto hintShown = [&f] {
        QHelpEvent hover(QEvent::ToolTip, Open, f.mapToGlobal(Open));
        QApplication::sendEvent(&f, &hover);
        return hover.isAccepted() && QToolTip::text() == f.toolTip();
    };
    QVERIFY(hintShown()); // over the control picture, with the panel hidden
    f.ToolButGrayClick();
    QVERIFY(!hintShown());
    f.Checkerboard();
    QVERIFY(!hintShown());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
