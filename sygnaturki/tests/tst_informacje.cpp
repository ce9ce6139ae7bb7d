// SPDX-License-Identifier: MIT
#include "app/picture.h"
#include "app/tinformacje.h"
#include "app/tokno.h"

#include "platform/widgets/errorreport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;
using sygnaturki::TInformacje;

// Stands in for the desktop: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Holds the requests of the current test row only, since init() empties it before every row.
    QList<QUrl> opened;
public slots:
    // A slot, because QDesktopServices calls its handler by name through the meta-object: the name
    // must match the "open" given in initTestCase().
    void open(const QUrl &url) { opened << url; }
};

// Each test builds its own window, works it through its public controls and reads back geometry,
// texts or the URLs that reached m_desktop.
class TestInformacje : public QObject
{
    Q_OBJECT

    UrlRecorder m_desktop;

private slots:
    void initTestCase()
    {
        // The editor window is only the opener here; its missing info.txt is no matter.
        platform::setErrorReporter([](const QString &, const QString &) {});
        // From here on mailto and file URLs end in m_desktop instead of starting a mail program or
        // a viewer.
        QDesktopServices::setUrlHandler(u"mailto"_s, &m_desktop, "open");
        QDesktopServices::setUrlHandler(u"file"_s, &m_desktop, "open");
    }
    void cleanupTestCase()
    {
        // The registration is process-wide, so it is taken back after the last test.
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QDesktopServices::unsetUrlHandler(u"file"_s);
    }
    void init() { m_desktop.opened.clear(); }

    void controls_data()
    {
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("takesFocus"); // what acts is reached from the keyboard
        // As laid out, and widened for a title bar with buttons the window did not ask for: the
        // controls keep together in the middle, the background and the outer bevel run across.
        for (const int width : {120, 158}) {
            // Half of the added width: 158 gives (158 - 120) / 2 = 19, so the name bevel moves
            // from x 8 to 27; at 120 nothing moves.
            const int shift = (width - 120) / 2;
            // Streams the first column and returns the row, so each call below adds the other
            // three in column order. The width in the tag keeps the rows of both passes distinct.
            const auto row = [width](const char *name) -> QTestData & {
                return QTest::addRow("%d, %s", width, name) << width;
            };
            row("background") << u"Image3"_s << QRect(0, 0, width, 80) << false;
            // One pixel larger than the window both ways, so its right and bottom edges fall
            // outside the client area.
            row("outer bevel") << u"Bevel1"_s << QRect(0, 0, width + 1, 81) << false;
            row("name bevel") << u"Bevel2"_s << QRect(8 + shift, 8, 105, 33) << false;
            row("e-mail icon") << u"Image2"_s << QRect(5 + shift, 52, 20, 22) << true;
            row("licence icon") << u"Image1"_s << QRect(32 + shift, 52, 20, 22) << true;
            row("OK") << u"SpeedButton1"_s << QRect(56 + shift, 56, 57, 17) << true;
            row("grip") << u"Image4"_s << QRect(8 + shift, 8, 17, 17) << false;
        }
    }
    void controls()
    {
        QFETCH(int, clientWidth);
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, takesFocus);
        TInformacje info;
        // At 120 the window is left as constructed, so that row checks the initial layout and not
        // the result of a resize.
        if (clientWidth != info.width())
            info.setClientWidth(clientWidth);
        QCOMPARE(info.size(), QSize(clientWidth, 80));
        // Equal limits mean a fixed size; setClientWidth() has to move both.
        QCOMPARE(info.minimumSize(), info.maximumSize());
        auto *control = info.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // Tests just the Tab bit, so a policy that also takes clicks counts too.
        QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), takesFocus);
    }

    // Widened, the texts move with their bevel, and the background picture repeats across the
    // window: its stripes run on unbroken.
    void widened()
    {
        TInformacje info;
        // Taken before the widening, as the pattern for the comparison below.
        const QImage laidOut = info.Image3->pixmap().toImage();
        const QPoint author = info.Label1->pos();
        const QPoint heading = info.Label2->pos();
        info.setClientWidth(158);
        QCOMPARE(info.Label1->pos(), author + QPoint(19, 0));
        QCOMPARE(info.Label2->pos(), heading + QPoint(19, 0));
        const QImage widened = info.Image3->pixmap().toImage();
        QCOMPARE(widened.size(), QSize(158, 80));
        // Column x of the wide picture repeats column x % 120: column 130 equals column 10.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 158; ++x)
                QCOMPARE(widened.pixel(x, y), laidOut.pixel(x % 120, y));
    }

    void windowAndTexts()
    {
        TInformacje info;
        QCOMPARE(info.windowTitle(), u"Info"_s);
        QCOMPARE(info.size(), QSize(120, 80));
        QCOMPARE(info.minimumSize(), info.maximumSize());
        QVERIFY(info.isModal());
        // Masks out the hint flags and compares the window type alone.
        QCOMPARE(info.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(info.Label2->text(), u"  autor:"_s);
        QCOMPARE(info.Label2->pos(), QPoint(40, 8));
        QCOMPARE(info.Label1->pos(), QPoint(16, 24));
        QCOMPARE(info.Label1->text(), TInformacje::authorName());
        // Bevel2 starts at x 8 and is 105 wide, so the name's last column may be 112 at most.
        QVERIFY(info.Label1->geometry().right() < 8 + 105);
        QCOMPARE(info.SpeedButton1->text(), u"OK"_s);
        QCOMPARE(info.Image2->toolTip(), u"Wyślij  email"_s);
        QCOMPARE(info.Image1->toolTip(), u"Licencja"_s);
        for (const QLabel *picture :
             {static_cast<QLabel *>(info.Image3), static_cast<QLabel *>(info.Image2),
              static_cast<QLabel *>(info.Image1), static_cast<QLabel *>(info.Image4)})
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(picture->objectName()));
        // One row shorter than the grip control, which is 17 by 17.
        QCOMPARE(info.Image4->pixmap().size(), QSize(17, 16));
        // The grip's key colour (its bottom-left pixel) is not drawn.
        QVERIFY(!info.Image4->pixmap().mask().isNull());
    }

    void shellActions()
    {
        QTemporaryDir folder;
        const QString startFolder = QDir::currentPath();
        // The expected licence path is built from the current folder, so the test moves into one
        // it knows.
        QVERIFY(QDir::setCurrent(folder.path()));
        TInformacje info;
        QTest::mouseClick(info.Image2, Qt::LeftButton);
        QTest::mouseClick(info.Image1, Qt::LeftButton);
        // Done before the comparison, because a failing QCOMPARE returns at once and the temporary
        // folder is then removed.
        QDir::setCurrent(startFolder);
        // No licence file in that folder: the window still asks and reports nothing itself.
        QCOMPARE(m_desktop.opened,
                 (QList<QUrl>{QUrl(u"mailto:"_s + TInformacje::authorAddress()),
                              QUrl::fromLocalFile(folder.path() + u"/licencja.txt"_s)}));
        QVERIFY(TInformacje::authorAddress().endsWith(u"@example.org"_s));
    }

    void gripMovesWithLeftButtonOnly()
    {
        QList<QWidget *> moved;
        // Notes the window instead of starting a real move.
        auto previous = TInformacje::setWindowMover([&moved](QWidget *window) { moved << window; });
        TInformacje info;
        info.show();
        QTest::mousePress(info.Image4, Qt::RightButton);
        QTest::mouseRelease(info.Image4, Qt::RightButton);
        QTest::mousePress(info.Image4, Qt::MiddleButton);
        QTest::mouseRelease(info.Image4, Qt::MiddleButton);
        // Checked before the left press, which would otherwise hide a move begun by another
        // button.
        QCOMPARE(moved, QList<QWidget *>{});
        QTest::mousePress(info.Image4, Qt::LeftButton);
        QTest::mouseRelease(info.Image4, Qt::LeftButton);
        QCOMPARE(moved, QList<QWidget *>{&info});
        TInformacje::setWindowMover(previous);
    }

    void freshModalWindowAtTopRightEachTime_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }
    void freshModalWindowAtTopRightEachTime()
    {
        QFETCH(bool, byCloseBox);
        sygnaturki::TOkno window;
        window.show();
        // A QPointer turns null when its window is destroyed, which the checks after the loop rely
        // on.
        QList<QPointer<TInformacje>> seen;
        QList<QRect> frames;
        for (int opening = 0; opening < 2; ++opening) {
            // Queued before the menu handler is called, so it runs inside the modal window's event
            // loop and closes the window from there.
            QTimer::singleShot(0, qApp, [&] {
                auto *info = qobject_cast<TInformacje *>(QApplication::activeModalWidget());
                if (!info)
                    return;
                seen << info;
                QTest::qWait(20); // lets the placement once framed run
                frames << info->frameGeometry();
                info->move(100, 300); // moved by hand, it comes back next time
                if (byCloseBox)
                    info->close();
                else
                    QTest::mouseClick(info->SpeedButton1, Qt::LeftButton);
            });
            window.Informacje1Click();
        }
        // Also proves that the timer found the window both times.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], nullptr); // destroyed once closed
        QCOMPARE(seen[1], nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Twenty pixels from the top and right screen edges, measured with the frame: a frame 130
        // wide on a screen 1000 wide starts at 850.
        QCOMPARE(frames[0].topLeft(), QPoint(screen.width() - frames[0].width() - 20, 20));
        QCOMPARE(frames[1], frames[0]);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(TestInformacje)
#include "tst_informacje.moc"
