// SPDX-License-Identifier: MIT
// The screen menu on two screens (the offscreen platform configured by twoscreens.json).
#include "program.h"

#include "app/controlpanel.h"
#include "app/coverablebutton.h"
#include "core/colours.h"

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

// A screen plugged in while the program runs; the window system owns it once it is added.
class PluggedScreen : public QPlatformScreen
{
public:
    QRect geometry() const override { return {1824, 0, 640, 480}; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return u"Trzeci"_s; }
    qreal refreshRate() const override { return 75; }
    // Beside the others on one desktop, as a monitor plugged into the same machine is.
    QList<QPlatformScreen *> virtualSiblings() const override
    {
        QList<QPlatformScreen *> siblings;
        for (QScreen *screen : QGuiApplication::screens())
            siblings.append(screen->handle());
        if (!siblings.contains(this))
            siblings.append(const_cast<PluggedScreen *>(this));
        return siblings;
    }
};

} // namespace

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
    void followsScreensPluggedAndUnplugged();
    void dockedPanelKeepsToCorner_data();
    void dockedPanelKeepsToCorner();
    void floatingPanelStaysOnScreen();
    void aboutAndAdvertOpenOnPatternsScreen();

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

void TestScreens::followsScreensPluggedAndUnplugged()
{
    // A monitor plugged in shows in the menu at once, and unplugged leaves it again; the window
    // on another screen keeps its place and its pattern. (Where the window system puts a window
    // whose screen goes away is followed as in followsScreenItIsMovedTo.)
    TMainForm &f = form();
    f.ToolButKolorClick();
    auto *plugged = new PluggedScreen;
    QWindowSystemInterface::handleScreenAdded(plugged);
    QCOMPARE(QGuiApplication::screens().size(), 3);
    emit f.screens->aboutToShow();
    QCOMPARE(f.screens->actions().size(), 3);
    QCOMPARE(f.screens->actions()[2]->text(), u"3: Trzeci – 640×480, 75 Hz"_s);

    QAction *stale = f.screens->actions()[2];
    QWindowSystemInterface::handleScreenRemoved(plugged);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    // An item for the screen that is gone, triggered before the menu is filled again, does
    // nothing.
    stale->trigger();
    emit f.screens->aboutToShow();
    QCOMPARE(f.screens->actions().size(), 2);
    QCOMPARE(f.geometry(), QRect(0, 0, 1024, 768));
    QVERIFY(f.isVisible());
    QCOMPARE(f.pattern().size(), QSize(1024, 768));
    QCOMPARE(m_program->screen().pixel(0, 0), colours::Yellow);
}

void TestScreens::dockedPanelKeepsToCorner_data()
{
    QTest::addColumn<QPoint>("placed");   // where the panel was, on the first screen
    QTest::addColumn<QPoint>("expected"); // where it is on the second (800 x 600)

    QTest::newRow("where it starts") << QPoint(724, 648) << QPoint(500, 480);
    QTest::newRow("moved by the user") << QPoint(600, 500) << QPoint(376, 332);
    // Kept whole in the window where the distance cannot be kept.
    QTest::newRow("near the left edge") << QPoint(10, 648) << QPoint(0, 480);
}

void TestScreens::dockedPanelKeepsToCorner()
{
    QFETCH(QPoint, placed);
    QFETCH(QPoint, expected);

    TMainForm &f = form();
    f.CoolBar1->move(placed);
    emit f.screens->aboutToShow();
    f.screens->actions()[1]->trigger();
    QTRY_COMPARE(f.geometry(), QRect(1024, 0, 800, 600));
    QCOMPARE(f.CoolBar1->pos(), expected);
    QVERIFY(f.rect().contains(f.CoolBar1->geometry()));
    // Back on the larger screen, at its old distance from the corner again where it was kept.
    emit f.screens->aboutToShow();
    f.screens->actions()[0]->trigger();
    QTRY_COMPARE(f.geometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(f.CoolBar1->pos(), expected + QPoint(224, 168));
    // H hides and shows it where it is.
    QTest::keyClick(f.windowHandle(), Qt::Key_H);
    QTest::keyClick(f.windowHandle(), Qt::Key_H);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.rect().contains(f.CoolBar1->geometry()));
}

void TestScreens::floatingPanelStaysOnScreen()
{
    TMainForm &f = form();
    f.CoolBar1->floatAt(QPoint(700, 600));
    QWidget *floating = f.CoolBar1->floatingWindow();
    QTRY_VERIFY(floating->isVisible());
    const QRect before = floating->frameGeometry();
    emit f.screens->aboutToShow();
    f.screens->actions()[1]->trigger();
    QTRY_COMPARE(f.geometry(), QRect(1024, 0, 800, 600));
    const QRect second = QGuiApplication::screens()[1]->geometry();
    QTRY_VERIFY2(second.contains(floating->frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(floating->x())
                                .arg(floating->y())
                                .arg(floating->width())
                                .arg(floating->height())));
    // As far from the window's lower-right corner as before.
    QCOMPARE(floating->frameGeometry().bottomRight() - second.bottomRight(),
             before.bottomRight() - QRect(0, 0, 1024, 768).bottomRight());
}

void TestScreens::aboutAndAdvertOpenOnPatternsScreen()
{
    TMainForm &f = form();
    emit f.screens->aboutToShow();
    f.screens->actions()[1]->trigger();
    QTRY_COMPARE(f.geometry(), QRect(1024, 0, 800, 600));
    const QRect second = QGuiApplication::screens()[1]->geometry();
    f.ToolButAboutClick();
    TAboutBox &about = m_program->about;
    QVERIFY(about.isVisible());
    QCOMPARE(about.geometry().center(), second.center());
    about.ReklamaClick();
    QVERIFY(m_program->advert.isVisible());
    QCOMPARE(m_program->advert.pos(), second.topLeft() + QPoint(192, 107));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
