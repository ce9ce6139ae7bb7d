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

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
