// SPDX-License-Identifier: MIT
// The screen menu on two screens (the offscreen platform configured by twoscreens.json).
#include "program.h"

#include "controlpanel.h"
#include "core/colours.h"
#include "coverablebutton.h"

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuListsEveryScreen();
    void choiceMovesWindowFullScreen();
    void followsScreenItIsMovedTo();

private:
    TMainForm &form() { return m_program->form; }
    std::unique_ptr<Program> m_program;
};

void TestScreens::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void TestScreens::init()
{
    m_program = std::make_unique<Program>();
    form().showOnScreen(QGuiApplication::screens()[0]);
    QTRY_COMPARE(form().geometry(), QRect(0, 0, 1024, 768));
}

void TestScreens::cleanup()
{
    m_program.reset();
}

void TestScreens::menuListsEveryScreen()
{
    emit form().screens->aboutToShow();
    const QList<QAction *> items = form().screens->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), u"1: Lewy – 1024×768, %1 Hz"_s.arg(
                                   qRound(QGuiApplication::screens()[0]->refreshRate())));
    QVERIFY2(items[1]->text().startsWith(u"2: Prawy – 800×600, "_s), qPrintable(items[1]->text()));
    QCOMPARE(form().screens->menuAction()->text(), u"Ekran"_s);
}

void TestScreens::choiceMovesWindowFullScreen()
{
    TMainForm &f = form();
    f.ToolButKolorClick();
    emit f.screens->aboutToShow();
    f.screens->actions()[1]->trigger();
    QTRY_COMPARE(f.geometry(), QRect(1024, 0, 800, 600));
    QCOMPARE(f.screen(), QGuiApplication::screens()[1]);
    QVERIFY(f.isFullScreen());
    // The pattern is drawn again for the new size: bars of 134 columns.
    QTRY_COMPARE(f.pattern().size(), QSize(800, 600));
    const QImage shown = m_program->screen();
    QCOMPARE(shown.pixel(133, 10), colours::Yellow);
    QCOMPARE(shown.pixel(134, 10), colours::Blue);
    QCOMPARE(shown.pixel(799, 599), colours::Cyan);
    // The show-panel button keeps to the corner.
    QCOMPARE(f.SpeedButShow->pos(), QPoint(750, 560));
}

void TestScreens::followsScreenItIsMovedTo()
{
    // What the window system does to a window whose screen goes away: it puts it on another.
    TMainForm &f = form();
    f.windowHandle()->setScreen(QGuiApplication::screens()[1]);
    QTRY_COMPARE(f.geometry(), QRect(1024, 0, 800, 600));
    f.toggleInfoLine();
    QVERIFY2(f.infoLine()->text().startsWith(u"Prawy  800×600"_s),
             qPrintable(f.infoLine()->text()));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
