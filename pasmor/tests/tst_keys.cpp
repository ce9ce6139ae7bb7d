// SPDX-License-Identifier: MIT
// The pattern window from the keyboard, also after other windows had the focus and from the
// floating panel; the sequences that run on their own, the info line and the pointer.
#include "program.h"

#include "app/activationwatch.h"
#include "app/controlpanel.h"
#include "app/controlpictureview.h"
#include "app/coverablebutton.h"
#include "core/colours.h"
#include "core/patterncatalogue.h"
#include "core/patterns.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

// The tests read the pattern's colour and click on the pattern here. It is at the left edge, clear
// of the panel and of the show-panel button.
constexpr QPoint Open{10, 300};

} // namespace

// Drives the pattern window by key presses and checks the outcome through the form's state and the
// pixels on screen. Each test has its own Program, with the periods of the timed sequences cut
// short in init(). Key presses go through key() to the window, so the widget with the focus gets
// them, and the tests about the background list, other windows and the floating panel depend on
// that. The tests of the dead pixel cycle and the moving bar also check that Right and Left change
// meaning while the sequence is held by Space.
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
    void keysComeBackFromOtherWindows_data();
    void keysComeBackFromOtherWindows();
    void listGivesKeysBack_data();
    void listGivesKeysBack();
    void keysFromFloatingPanel();
    void escapeClosesHelp();
    void deadPixelCycleEndsOnKeyOrClick_data();
    void deadPixelCycleEndsOnKeyOrClick();
    void deadPixelCycleHoldsAndSteps();
    void movingBarAdvancesOncePerFrame();
    void movingBarSpeeds();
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
    // The sequences' periods, short: no test waits on the program's real seconds.
    form().setDeadPixelPeriod(40);
    // The pointer test has to read the arrow within this time after a move, and then waits for the
    // pointer to vanish.
    form().setPointerRest(200);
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
    // The loop makes one step more than there are entries left, so the last step, with i equal to
    // the size, expects index 0 again. Odd steps use Right and even ones Page Down, so both keys
    // are tried.
    for (int i = 1; i <= sequence.size(); ++i) {
        key(i % 2 ? Qt::Key_Right : Qt::Key_PageDown);
        const int expected = i % sequence.size();
        QCOMPARE(f.currentPattern(), expected);
        const bool picture = sequence[expected].kind == PatternKind::ControlPicture;
        QCOMPARE(f.ImageKontr->isVisible(), picture);
        // The control picture has a widget of its own and the other entries are drawn on the
        // window, so exactly one of the two is showing at each step.
        QCOMPARE(f.isPatternShown(), !picture);
    }
    // The loop ended on entry 0, so one step back has to wrap round to the last entry.
    key(Qt::Key_Left);
    QCOMPARE(f.currentPattern(), int(sequence.size()) - 1);
    // The last is the colour field of "Dowolny kolor…", from the keyboard in the colour
    // chosen last (none yet: white).
    QCOMPARE(sequence.last().kind, PatternKind::AnyColour);
    QCOMPARE(m_program->screen().pixel(Open), colours::White);
    // Walks back from the last entry. The loop ends only because the sequence has a moving bar
    // entry.
    while (sequence[f.currentPattern()].kind != PatternKind::MovingBar)
        key(Qt::Key_PageUp);
    QVERIFY(f.movingBarRunning());
    // The dead pixel cycle comes just before the moving bar in the sequence, and the grey field
    // 191 just before that. Leaving either of the two has to stop its timer, or it would draw over
    // the next pattern.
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
    // The step is taken from the raster the panel drew, not from entry 0 where the keyboard
    // started. Red is the entry after the grid with button 50.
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
    // The fetched variable hides the member function of the same name, so the call needs this.
    this->key(key);
    // By name among the panel's buttons (the About box has a SpeedButton1 of its own).
    auto *pressed = f.CoolBar1->findChild<QToolButton *>(button);
    QVERIFY(pressed->isChecked());
    const QImage shown = m_program->screen();
    // Two lines and the gap after the first fix the spacing. For step 21 column 21 is black, 22
    // white and 42 black.
    QCOMPARE(shown.pixel(step, Open.y()), colours::Black);
    QCOMPARE(shown.pixel(step + 1, Open.y()), colours::White);
    QCOMPARE(shown.pixel(2 * step, Open.y()), colours::Black);
    // Drawing a raster from the keyboard enables the background list, as drawing it with the
    // button does.
    QVERIFY(f.ComboBox1->isEnabled());
}

void TestKeys::hideAndShowPanel()
{
    TMainForm &f = form();
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isHidden());
    QVERIFY(f.SpeedButShow->isVisible());
    // The window has a hint of its own only while the panel is hidden.
    QVERIFY(f.ShowHint());
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.SpeedButShow->isHidden());
    QVERIFY(!f.ShowHint());
}

void TestKeys::backgroundListKeepsItsKeys()
{
    TMainForm &f = form();
    // The list is disabled at the start and a disabled widget can't take the focus. Drawing the
    // bars enables it.
    f.ToolButKolorClick();
    f.ComboBox1->setFocus();
    QVERIFY(f.ComboBox1->hasFocus());
    const int before = f.currentPattern();
    // These are all commands of the pattern window, and with the focus in the list none of them
    // may get through. The checks below look for a changed pattern, a hidden panel and a pressed
    // button.
    for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_H, Qt::Key_2})
        key(k);
    QCOMPARE(f.currentPattern(), before);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(!f.SpeedButton2->isChecked());
}

void TestKeys::keysComeBackFromOtherWindows_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("About box") << u"about"_s;
    QTest::newRow("advert") << u"advert"_s;
    QTest::newRow("help viewer") << u"help"_s;
    QTest::newRow("another program") << u"foreign"_s;
}

void TestKeys::keysComeBackFromOtherWindows()
{
    QFETCH(QString, other);

    TMainForm &f = form();
    f.ToolButKolorClick(); // the background list can take the focus from now on
    // Even where the user had put the focus in the list before leaving.
    QTest::mouseClick(f.ComboBox1->lineEdit(), Qt::LeftButton);
    QVERIFY(f.ComboBox1->hasFocus());
    // Stands in for a window of another program. It has to be marked as such before it is shown,
    // because it belongs to this process.
    QWidget foreign;
    ActivationWatch::markOutsideProgram(&foreign);
    if (other == u"about"_s) {
        f.ToolButAboutClick();
        // The other window must really have the focus before the return, otherwise the form would
        // not have lost it and there would be nothing to test.
        QVERIFY(Program::waitForFocus(&m_program->about));
        QVERIFY(Program::activate(&f));
    } else if (other == u"advert"_s) {
        f.ToolButAboutClick();
        m_program->about.ReklamaClick();
        QVERIFY(Program::waitForFocus(&m_program->advert));
        // OK in the advert has to bring the pattern window back by itself, so here the test only
        // waits and doesn't activate it.
        m_program->advert.BitBtnOKClick();
        QVERIFY(Program::waitForFocus(&f));
    } else if (other == u"help"_s) {
        f.ToolButHelpClick();
        QVERIFY(Program::waitForFocus(m_program->help.viewer()));
        QVERIFY(Program::activate(&f));
    } else {
        foreign.show();
        QVERIFY(Program::activate(&foreign));
        QVERIFY(Program::activate(&f));
    }
    QVERIFY(!f.ComboBox1->hasFocus());
    // Read after the return, because coming back from the About box puts up the control picture
    // while the other ways keep the bars. The step is checked from whichever is showing.
    const int before = f.currentPattern();
    key(Qt::Key_Right);
    QCOMPARE(f.currentPattern(), before + 1);
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isHidden());
    key(Qt::Key_H);
    QVERIFY(f.CoolBar1->isVisible());
    // Had the list kept the focus, the letter H would have been typed into its text.
    QCOMPARE(f.ComboBox1->currentText(), u"Kolor Tła"_s);
}

void TestKeys::listGivesKeysBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("Tab") << u"tab"_s;
    QTest::newRow("a click on the pattern") << u"click"_s;
}

void TestKeys::listGivesKeysBack()
{
    QFETCH(QString, how);

    TMainForm &f = form();
    f.ToolButKolorClick();
    QTest::mouseClick(f.ComboBox1->lineEdit(), Qt::LeftButton);
    QVERIFY(f.ComboBox1->hasFocus());
    key(Qt::Key_H); // typed into the list, which the user chose
    // The text is one letter longer, which proves that the list had the keyboard before it is made
    // to give it up.
    QCOMPARE(f.ComboBox1->currentText().size(), u"Kolor Tła"_s.size() + 1);
    if (how == u"esc"_s)
        key(Qt::Key_Escape);
    else if (how == u"tab"_s)
        key(Qt::Key_Tab);
    else
        QTest::mouseClick(&f, Qt::LeftButton, {}, Open);
    QVERIFY(!f.ComboBox1->hasFocus());
    const int before = f.currentPattern();
    key(Qt::Key_Right);
    QCOMPARE(f.currentPattern(), before + 1);
}

void TestKeys::keysFromFloatingPanel()
{
    TMainForm &f = form();
    f.ToolButKolorClick();
    f.CoolBar1->floatAt(f.mapToGlobal(QPoint(100, 100)));
    // Taken after floatAt(), since the floating window is what the panel was just moved into.
    QWidget *floating = f.CoolBar1->floatingWindow();
    QVERIFY(Program::activate(floating));
    QVERIFY(!f.ComboBox1->hasFocus());
    const int before = f.currentPattern();
    // Sent to the floating window, because key() would send it to the pattern window and pass
    // whatever the panel did.
    QTest::keyClick(floating->windowHandle(), Qt::Key_Right);
    QCOMPARE(f.currentPattern(), before + 1);
    QTest::keyClick(floating->windowHandle(), Qt::Key_3);
    QVERIFY(f.SpeedButton3->isChecked());
    // Here the panel hides itself: the key arrives in the very window that goes away.
    QTest::keyClick(floating->windowHandle(), Qt::Key_H);
    QVERIFY(f.CoolBar1->isHidden());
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
    // The next colour after a period.
    QTRY_COMPARE(m_program->screen().pixel(Open), colours::White);
    if (byKey)
        key(Qt::Key_Return);
    else
        QTest::mouseClick(&f, Qt::LeftButton, {}, Open);
    QVERIFY(!f.deadPixelsRunning());
    // The key or click only ends the cycle. The colour of that moment stays on screen for a closer
    // look.
    QCOMPARE(m_program->screen().pixel(Open), colours::White);
}

void TestKeys::deadPixelCycleHoldsAndSteps()
{
    TMainForm &f = form();
    f.startDeadPixels();
    key(Qt::Key_Space);
    QVERIFY(f.deadPixelsPaused());
    // A held cycle counts as paused and not as running; the two states exclude each other.
    QVERIFY(!f.deadPixelsRunning());
    QTest::qWait(120); // three periods: held, it stays
    QCOMPARE(m_program->screen().pixel(Open), colours::Black);
    // Black, white, red, green, blue, round again either way.
    const QList<std::pair<int, QRgb>> steps{{Qt::Key_Right, colours::White},
                                            {Qt::Key_Right, colours::Red},
                                            {Qt::Key_Left, colours::White},
                                            {Qt::Key_Left, colours::Black},
                                            {Qt::Key_Left, colours::Blue}};
    // Starting from black, Right gives white and red, Left goes back to white and black, and one
    // more Left wraps round to blue, the last colour.
    for (const auto &[k, colour] : steps) {
        key(k);
        QCOMPARE(m_program->screen().pixel(Open), colour);
    }
    // While the cycle is held, Right and Left change the colour and leave the place in the pattern
    // sequence alone.
    QCOMPARE(f.currentPattern(), sequenceIndex({PatternKind::DeadPixels}));
    key(Qt::Key_Space); // on again, from blue to black
    QVERIFY(f.deadPixelsRunning());
    QTRY_COMPARE(m_program->screen().pixel(Open), colours::Black);
}

void TestKeys::movingBarAdvancesOncePerFrame()
{
    TMainForm &f = form();
    f.ToolButHideClick();
    f.startMovingBar();
    // Frames come only while the event loop runs, so the test waits here until the bar is on its
    // way.
    QTRY_VERIFY(f.barFrames() >= 3);
    const int width = f.deviceSize().width();
    auto expected = [&f](int position) {
        QImage image(f.deviceSize(), QImage::Format_RGB32);
        // A new QImage has undefined contents, so the comparisons below also rely on
        // paintMovingBar() filling the whole picture and not just the bar.
        paintMovingBar(surfaceOf(image), position);
        return image;
    };
    // Held by Space; Right and Left then move it by one frame's step.
    key(Qt::Key_Space);
    QVERIFY(f.movingBarPaused());
    const int held = f.barPosition();
    const int frames = f.barFrames();
    QCOMPARE(f.pattern(), expected(held));
    // About three frames at 60 Hz, enough for a bar that was still running to be noticed.
    QTest::qWait(50);
    QCOMPARE(f.barFrames(), frames);
    const int step = f.frameClock().step();
    key(Qt::Key_Right);
    // The bar wraps at the right edge. With a width of 1024 and a step of 16, position 1016 goes
    // on to 8.
    QCOMPARE(f.barPosition(), (held + step) % width);
    QCOMPARE(f.pattern(), expected((held + step) % width));
    key(Qt::Key_Left);
    // The first Left undoes the Right and this one goes a step behind the held place. The width is
    // added in the expected value because the remainder of a negative number is negative in C++:
    // from 8 it is 8 - 16 + 1024 = 1016.
    key(Qt::Key_Left);
    QCOMPARE(f.barPosition(), (held - step + width) % width);
    QCOMPARE(f.pattern(), expected((held - step + width) % width));
    key(Qt::Key_Space);
    QTRY_VERIFY(f.barFrames() > frames + 2);
    key(Qt::Key_Right); // running, Right goes on to the next pattern: the bar stops
    QVERIFY(!f.movingBarRunning());
    QCOMPARE(f.currentPattern(), sequenceIndex({PatternKind::MovingBar}) + 1);
    // The frame count must stand still from here on, which shows that the bar has stopped and is
    // not merely out of sight.
    const int stopped = f.barFrames();
    QTest::qWait(50);
    QCOMPARE(f.barFrames(), stopped);
}

void TestKeys::movingBarSpeeds()
{
    TMainForm &f = form();
    f.startMovingBar();
    f.toggleInfoLine();
    // No frame has been measured yet: the screen's 60 Hz gives the step.
    auto shows = [&f](const QString &part) {
        // Gives an empty string when the part is there and the whole line when not, so that a
        // failed comparison prints what the line did show.
        return f.infoLine()->text().contains(part) ? QString()
                                                   : f.infoLine()->text() + u" lacks "_s + part;
    };
    QCOMPARE(shows(u"Ruchomy pasek  960 px/s  16 px  pominięte klatki: 0"_s), QString());
    // Drawn without OpenGL here, so not in step with the display.
    QCOMPARE(shows(u"  bez synchronizacji"_s), QString());
    // Plus is accepted with Shift and from the keypad alike. At 60 Hz 1920 px/s makes 1920 / 60 =
    // 32 pixels a frame.
    key(Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(shows(u"1920 px/s  32 px"_s), QString());
    key(Qt::Key_Plus, Qt::KeypadModifier); // the fastest stays
    QCOMPARE(shows(u"1920 px/s  32 px"_s), QString());
    // Two steps down from 1920, through 960 to 480 px/s, which is 8 pixels a frame.
    for (int slower = 0; slower < 2; ++slower)
        key(Qt::Key_Minus);
    QCOMPARE(shows(u"480 px/s  8 px"_s), QString());
    key(Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(shows(u"240 px/s  4 px"_s), QString());
    QVERIFY(f.movingBarRunning());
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
    // The space after the 1 matters: without it a scale such as 1.25 would match too.
    QVERIFY2(text.contains(u"skala 1 "_s), qPrintable(text));
    QVERIFY2(text.contains(u" Hz"_s), qPrintable(text));
    QVERIFY2(text.endsWith(u"Obraz kontrolny"_s), qPrintable(text));
    // In a corner away from the panel.
    QVERIFY(!f.infoLine()->geometry().intersects(f.CoolBar1->geometry()));
    // The line is already on and has to follow the new pattern without another press of I.
    f.startMovingBar();
    QVERIFY2(f.infoLine()->text().contains(u"Ruchomy pasek  960 px/s"_s),
             qPrintable(f.infoLine()->text()));
    key(Qt::Key_I);
    QVERIFY(f.infoLine()->isHidden());
}

void TestKeys::pointerHidesWhileStill()
{
    TMainForm &f = form();
    QTest::mouseMove(&f, Open);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE(f.cursor().shape(), Qt::BlankCursor);
    // The panel keeps its pointer.
    QCOMPARE(f.CoolBar1->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent move(QEvent::MouseMove, Open + QPoint(5, 5), f.mapToGlobal(Open + QPoint(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the window, so the result doesn't depend on where the real pointer is. The
    // arrow has to return at once and the wait has to start afresh.
    QApplication::sendEvent(&f, &move);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE(f.cursor().shape(), Qt::BlankCursor);
}

void TestKeys::hintNeverOverPattern()
{
    TMainForm &f = form();
    // The window has a hint only with the panel hidden, so without this the first check could not
    // succeed.
    f.ToolButHideClick();
    // The window takes the hint event only when it shows its hint.
    auto hintShown = [&f] {
        QHelpEvent hover(QEvent::ToolTip, Open, f.mapToGlobal(Open));
        QApplication::sendEvent(&f, &hover);
        // Both parts are needed. An event starts out accepted, so acceptance alone proves little,
        // and the text of an earlier hint may still be up when a later event is refused.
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
