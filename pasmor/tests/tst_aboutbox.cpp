// SPDX-License-Identifier: MIT
#include "program.h"

#include "app/windowframe.h"
#include "core/animationstrip.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

// Reads the strip from the resource again on each call and cuts the frame out at the place
// frameRect gives, so the expected picture is not taken from the box under test. A resource that
// cannot be opened gives a null image, which compares unequal to a picture really shown.
QImage stripFrame(int frame)
{
    QFile file(u":/pasmor/animacja.bmp"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QImage strip = strip::loadAnimationStrip(file.readAll());
    return strip.copy(strip::frameRect(frame, strip.size()));
}

} // namespace

// Each test works on a Program of its own, opens the box through the pattern window and then plays
// the animation by calling Timer1Timer directly, so a play of 44 ticks need not wait for the 100
// ms timer. FrameCounter and Timer1 tell where the play stands, and the picture in ImageTarget is
// compared with the stored strip.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void firstShowingFitsTheTexts();
    void playShowsFramesOneToFortyFour();
    void clickReplaysOnlyAfterThePlay_data();
    void clickReplaysOnlyAfterThePlay();
    void activationFromAnotherWindowRestarts();
    void okSwapsWithAdvertButton();
    void advertShownThenAboutHidden();
    void playGoesOnWhileHidden();
    void helpTopicThree();
    void windowManagerCannotCloseThem();
    void framedWithoutButtons_data();
    void framedWithoutButtons();

private:
    // What the small picture shows now.
    QImage shownFrame() const
    {
        // Converted to RGB32 because QCOMPARE compares the formats of two images as well as their
        // pixels.
        return about()
            .ImageTarget->pixmap()
            .toImage()
            .copy(0, 0, 60, 60)
            .convertToFormat(QImage::Format_RGB32);
    }
    // Valid only between init and cleanup. The reference is not const, so const helpers can reach
    // the box too.
    TAboutBox &about() const { return m_program->about; }
    // Opens the box by the handler of the tool button, then waits until the box has the focus,
    // which the window system may give later than the call returns. Activation starts the play, so
    // the timer runs from here on.
    void showAbout()
    {
        m_program->form.ToolButAboutClick();
        QVERIFY(Program::waitForFocus(&about()));
    }
    // Ticks until the box stops its own timer. After 10 ticks of a play this takes 34 more calls,
    // as a play has 44.
    void finishPlay()
    {
        while (about().Timer1->isActive())
            about().Timer1Timer();
    }

    std::unique_ptr<Program> m_program;
};

void TestAboutBox::init()
{
    m_program = std::make_unique<Program>();
}

// Qt Test calls this after a failed test too, so button places or a half-finished play never reach
// the next test.
void TestAboutBox::cleanup()
{
    m_program.reset();
}

// Checks the box and the advert before either is shown. The order matters: the checks for empty
// pictures must come before makePictures, which fills them.
void TestAboutBox::layout()
{
    TAboutBox &box = about();
    QCOMPARE(box.windowTitle(), u"O programie"_s);
    QCOMPARE(box.size(), QSize(281, 270));
    QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(box.Label3->text(), u"Rastrik"_s);
    QCOMPARE(box.Label4->text(), u"1.0.0"_s);
    QCOMPARE(box.OkButton->geometry(), QRect(24, 224, 81, 25));
    QCOMPARE(box.Reklama->geometry(), QRect(176, 224, 81, 25));
    QCOMPARE(box.Reklama->toolTip(), u"Masz popsuty telewizor? To skorzystaj!"_s);
    QCOMPARE(box.OkButton->toolTip(), u"Zobacz reklamę"_s);
    QCOMPARE(box.Timer1->interval(), 100);
    QVERIFY(!box.Timer1->isActive());
    QVERIFY(box.ImageTarget->pixmap().isNull()); // empty until the first tick
    // The pictures are made on the first showing, not at the program's start.
    QVERIFY(box.ImageSource->pixmap().isNull());
    QVERIFY(box.OkButton->icon().isNull());
    box.makePictures();
    // 45 frames of 60 x 60, numbered 0 to 44, one below the other.
    QCOMPARE(box.ImageSource->pixmap().size(), QSize(60, 2700));
    QVERIFY(!box.OkButton->icon().isNull());

    TReklamaForm &advert = m_program->advert;
    QCOMPARE(advert.windowTitle(), u"Reklama"_s);
    QCOMPARE(advert.Reklama->geometry(), QRect(8, 8, 472, 267));
    QVERIFY(advert.Reklama->pixmap().isNull());
    advert.makePictures();
    QCOMPARE(advert.Reklama->pixmap().size(), QSize(472, 267));
    QCOMPARE(advert.BitBtnOK->geometry(), QRect(16, 16, 89, 25));
    QCOMPARE(advert.BitBtnOK->toolTip(), u"Dzięki !"_s);
}

void TestAboutBox::firstShowingFitsTheTexts()
{
    // The labels are measured on the first showing; each then holds its whole text in its font.
    showAbout();
    TAboutBox &box = about();
    for (QLabel *label : {box.ProductName, box.Label3, box.Version, box.Label4, box.Copyright,
                          box.Label1, box.Label2}) {
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
    QVERIFY(box.Label3->height() > box.Label4->height()); // 14 points against 8
    // This one keeps a fixed size and is not measured from its text, so it is left out of the loop
    // above.
    QCOMPARE(box.Comments->size(), QSize(137, 20));
    // The showing itself made the pictures; this test does not call makePictures.
    QVERIFY(!box.OkButton->icon().isNull());
}

void TestAboutBox::playShowsFramesOneToFortyFour()
{
    showAbout();
    TAboutBox &box = about();
    QCOMPARE(box.focusWidget(), box.Reklama);
    QVERIFY(box.Timer1->isActive());
    QCOMPARE(box.FrameCounter, 0);
    QCOMPARE(box.FrameWidth, 60);
    QCOMPARE(box.FrameHeight, 60);
    for (int frame = 1; frame <= 44; ++frame) {
        // Checked before each tick, so a play that ends early fails with the number of the frame
        // it missed.
        QVERIFY2(box.Timer1->isActive(), qPrintable(QString::number(frame)));
        box.Timer1Timer();
        QCOMPARE(shownFrame(), stripFrame(frame));
    }
    QVERIFY(!box.Timer1->isActive());
    QCOMPARE(box.FrameCounter, 0);
    // No tick comes between the last comparison in the loop and this one, so both hold only while
    // frames 44 and 0 of the strip look the same.
    QCOMPARE(shownFrame(), stripFrame(0)); // the resting picture
}

void TestAboutBox::clickReplaysOnlyAfterThePlay_data()
{
    QTest::addColumn<QString>("place");

    QTest::newRow("the panel") << u"Panel1"_s;
    QTest::newRow("the small picture") << u"ImageTarget"_s;
    QTest::newRow("a label on the panel") << u"Label3"_s;
    // The empty name stands for the box itself, which the test clicks at another point.
    QTest::newRow("the box's background") << QString();
}

void TestAboutBox::clickReplaysOnlyAfterThePlay()
{
    QFETCH(QString, place);

    showAbout();
    TAboutBox &box = about();
    // Found by object name, so the names in the data rows must match those the box gives its
    // widgets.
    QWidget *target = place.isEmpty() ? &box : box.findChild<QWidget *>(place);
    QVERIFY(target);
    // (5, 260) lies left of the buttons, which start at x = 24, and below them, as they end at y =
    // 248, so the click lands on the bare box.
    const QPoint inside = place.isEmpty() ? QPoint(5, 260) : QPoint(3, 3);

    // During a play a click neither restarts it nor moves it on.
    for (int i = 0; i < 10; ++i)
        box.Timer1Timer();
    QTest::mouseClick(target, Qt::LeftButton, {}, inside);
    // A restart would give 0 and an extra tick 11.
    QCOMPARE(box.FrameCounter, 10);
    finishPlay();

    QTest::mouseClick(target, Qt::LeftButton, {}, inside);
    QVERIFY(box.Timer1->isActive());
    box.Timer1Timer();
    QCOMPARE(box.FrameCounter, 1);
    QCOMPARE(shownFrame(), stripFrame(1));
}

void TestAboutBox::activationFromAnotherWindowRestarts()
{
    showAbout();
    TAboutBox &box = about();
    // 20 ticks take the counter well away from 0, so the checks below can tell a restart from a
    // play that merely goes on.
    for (int i = 0; i < 20; ++i)
        box.Timer1Timer();
    QVERIFY(Program::activate(&m_program->form));
    QVERIFY(Program::activate(&box));
    QCOMPARE(box.FrameCounter, 0);
    QVERIFY(box.Timer1->isActive());
    box.Timer1Timer();
    QCOMPARE(shownFrame(), stripFrame(1));
}

void TestAboutBox::okSwapsWithAdvertButton()
{
    TAboutBox &box = about();
    QTest::mouseClick(box.OkButton, Qt::LeftButton);
    QCOMPARE(box.OkButton->pos(), QPoint(176, 224));
    QCOMPARE(box.Reklama->pos(), QPoint(24, 224));
    QCOMPARE(box.OkButton->size(), QSize(81, 25));
    // The click follows the button to its new place, so a second one brings both buttons back.
    QTest::mouseClick(box.OkButton, Qt::LeftButton);
    QCOMPARE(box.OkButton->pos(), QPoint(24, 224));
    QCOMPARE(box.Reklama->pos(), QPoint(176, 224));
}

void TestAboutBox::advertShownThenAboutHidden()
{
    showAbout();
    TAboutBox &box = about();
    // Swaps the buttons before the advert is opened, so the last checks can tell places that were
    // kept from the places at start-up.
    box.BitBtn1Click();
    QTest::mouseClick(box.Reklama, Qt::LeftButton);
    QVERIFY(m_program->advert.isVisible());
    QVERIFY(box.isHidden());
    QTest::mouseClick(m_program->advert.BitBtnOK, Qt::LeftButton);
    QVERIFY(m_program->advert.isHidden());
    // Closing the advert does not bring the About box back.
    QVERIFY(box.isHidden());
    QVERIFY(m_program->form.isVisible());
    // Opened again: the buttons stay where they were left.
    showAbout();
    QCOMPARE(box.OkButton->x(), 176);
    QCOMPARE(box.Reklama->x(), 24);
}

void TestAboutBox::playGoesOnWhileHidden()
{
    showAbout();
    TAboutBox &box = about();
    box.Timer1Timer();
    box.ReklamaClick();
    QVERIFY(box.isHidden());
    QVERIFY(box.Timer1->isActive());
    // Ticks on the hidden box must still end the play and set the counter back to 0.
    finishPlay();
    QCOMPARE(box.FrameCounter, 0);
}

void TestAboutBox::helpTopicThree()
{
    showAbout();
    TAboutBox &box = about();
    QTest::mouseClick(box.SpeedButton1, Qt::LeftButton);
    HelpViewer &viewer = *m_program->help.viewer();
    QCOMPARE(viewer.place(), u"kontekst3"_s);
    viewer.hide();
    // Moves the viewer away from the topic, so that finding it there again can only be the work of
    // F1.
    viewer.showContents();
    viewer.hide();
    QTest::keyClick(&box, Qt::Key_F1);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.place(), u"kontekst3"_s);
}

void TestAboutBox::windowManagerCannotCloseThem()
{
    showAbout();
    // Sent as a spontaneous event, as from the window manager; the box must stay open.
    Program::closeFromWindowManager(&about());
    QVERIFY(about().isVisible());
    QTest::mouseClick(about().Reklama, Qt::LeftButton);
    TReklamaForm &advert = m_program->advert;
    QVERIFY(advert.isVisible());
    Program::closeFromWindowManager(&advert);
    QVERIFY(advert.isVisible());
    // The advert's own button still closes it.
    QTest::mouseClick(advert.BitBtnOK, Qt::LeftButton);
    QVERIFY(advert.isHidden());
}

void TestAboutBox::framedWithoutButtons_data()
{
    QTest::addColumn<bool>("sizeable");
    QTest::newRow("About box: dialog border") << false;
    QTest::newRow("advert: sizeable border") << true;
}

void TestAboutBox::framedWithoutButtons()
{
    QFETCH(bool, sizeable);
    // Motif hint bits: functions 1 all, 2 resize, 4 move, 8 minimise, 16 maximise, 32 close;
    // decorations 2 border, 4 resize handle, 8 title, 16 menu, 32 minimise, 64 maximise.
    const FrameHints hints = pasmor::framedWithoutButtons(sizeable);
    QCOMPARE(hints.flags, 3u); // functions and decorations both named
    // 6 is resize 2 + move 4, and 4 is move alone; close, 32, is in neither.
    QCOMPARE(hints.functions, sizeable ? 6u : 4u);
    // 14 is border 2 + resize handle 4 + title 8, and 10 is the same without the handle.
    QCOMPARE(hints.decorations, sizeable ? 14u : 10u);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
