// SPDX-License-Identifier: MIT
// Tests of the editor window itself: its layout, look and icon, and the toolbar as a menu bar.
#include "oknotesting.h"

// Builds a real TOkno in most tests and drives it with simulated keys, clicks and pointer moves,
// then compares geometry, text, focus and open popups with literal values. The two table tests
// take their input from the matching _data methods, and the rest stand alone. Qt Test calls init()
// before each test function and data row, so a test starts from fresh files and its own window.
// The menu tests first wait until the window is active, since keys and shortcuts depend on that,
// and then read back the toolbar's current title and the application's active popup.
class TestOknoWindow : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;

private slots:
    // Runs once, before the first init(), so the title is already set when the first window is
    // built.
    void initTestCase() { platform::setApplicationTitle(u"Wersopis"_s); }
    void init()
    {
        // The folder is entered before the fixtures are written, so they land in the emptied one.
        // If a QVERIFY fails here, Qt Test skips the test function instead of running it on
        // leftovers.
        QVERIFY(m_folder.enterEmpty());
        for (const auto &[name, bytes] : fixtureFiles)
            QVERIFY(writeFile(name, bytes));
    }

    // Edits the text first, so that there is an unsaved change to ask about, then expects the
    // window to be gone with no modal dialog left. trigger() runs directly connected slots before
    // it returns, which is why the result can be checked without waiting.
    void koniecEndsWithoutAsking()
    {
        TOkno window;
        window.show();
        window.Tekst->insertPlainText(u"zmiana"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        item(window, u"Koniec1"_s)->trigger();
        QVERIFY(!window.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The window icon is drawn at every size from the raw pixels kept for it, read in place.
    void windowIconHasEverySize()
    {
        const QIcon icon = sygnaturki::programIcon();
        const QList<int> sizes{16, 24, 32, 48, 64, 96};
        QList<int> available;
        for (const QSize size : icon.availableSizes())
            available << size.width();
        // Lists compare in order, so the icon has to report its sizes ascending, with none
        // missing, added or doubled.
        QCOMPARE(available, sizes);
        for (const int size : sizes) {
            QFile file(u":/sygnaturki/org.narzedzia.Dorezeduva-%1.rgba"_s.arg(size));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray raw = file.readAll();
            // The file has no header: four bytes a pixel, rows without padding, so at size 16 a
            // row is 64 bytes. This QImage constructor does not copy the buffer, so raw must stay
            // alive at least until convertToFormat() has made its own copy.
            const QImage expected = QImage(reinterpret_cast<const uchar *>(raw.constData()), size,
                                           size, size * 4, QImage::Format_RGBA8888)
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Both images go to the same format because QImages of different formats never compare
            // equal, even when they show the same picture.
            const QImage drawn = icon.pixmap(QSize(size, size))
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(drawn.size(), QSize(size, size));
            QCOMPARE(drawn, expected);
            // Not an empty picture: the middle of the icon is drawn.
            QVERIFY(qAlpha(drawn.pixel(size / 2, size / 2)) > 0);
        }
    }

    void windowLayout()
    {
        TOkno window;
        QCOMPARE(window.objectName(), u"Okno"_s);
        QCOMPARE(window.windowTitle(), u"ASCII Edytor"_s);
        // The geometry is checked before show(), so the constructor alone must have placed the
        // children. The parts stack without gaps: the toolbar area ends at 25, the frame at 25 +
        // 238 = 263, and the status bar at 263 + 17 = 280.
        QCOMPARE(window.size(), QSize(410, 280));
        QCOMPARE(window.pos(), QPoint(298, 108));
        QCOMPARE(window.ObszarPaska->geometry(), QRect(0, 0, 410, 25));
        QCOMPARE(window.PasekMenu->geometry(), QRect(11, 2, 397, 21));
        QCOMPARE(window.Ramka->geometry(), QRect(0, 25, 410, 238));
        QCOMPARE(window.Tekst->geometry(), QRect(8, 32, 394, 225));
        QCOMPARE(window.Pasek->geometry(), QRect(0, 263, 410, 17));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(500, 300);
        // Tekst keeps its margins and takes up all the growth: 8 on the left and right gives 500 -
        // 16 = 484, and 32 above plus 6 above the status bar gives 283 - 32 - 6 = 245.
        QCOMPARE(window.Tekst->geometry(), QRect(8, 32, 484, 245));
        QCOMPARE(window.Pasek->geometry(), QRect(0, 283, 500, 17));
        QCOMPARE(window.Pasek->panel(0)->geometry(), QRect(0, 2, 120, 15));
        // The second panel is as wide as its text, 50 at least; the third reaches from it to
        // the size grip at the bar's end.
        const QRect grip = window.Pasek->sizeGrip()->geometry();
        // QRect::right() is left + width - 1, so the last column of a 500 wide window is 499.
        QCOMPARE(grip.right(), 499);
        const QRect second = window.Pasek->panel(1)->geometry();
        QCOMPARE(second.topLeft(), QPoint(122, 2));
        QCOMPARE(second.width(), std::max(50, window.Pasek->panel(1)->sizeHint().width()));
        // Panels are 2 pixels apart. As right() is the last pixel inside the panel, the next one
        // starts 3 further on: a second panel at 122 with width 50 ends at 171, and the third
        // starts at 174.
        const int thirdLeft = second.right() + 3;
        QCOMPARE(window.Pasek->panel(2)->geometry(),
                 QRect(thirdLeft, 2, grip.left() - thirdLeft, 15));
        // A longer text widens the second panel; none of it is cut.
        window.Pasek->setPanelText(1, u"Dorezeduva Niestandardowe"_s);
        // Compared with the size hint alone, without the minimum of 50, so the text has to be long
        // enough for its own width to decide.
        QCOMPARE(window.Pasek->panel(1)->width(), window.Pasek->panel(1)->sizeHint().width());
        QVERIFY(window.Pasek->panel(2)->x() > window.Pasek->panel(1)->geometry().right());
    }

    void memoLook()
    {
        TOkno window;
        sygnaturki::EditorMemo *memo = window.Tekst;
        QCOMPARE(memo->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Shadow));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::white));
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
        QCOMPARE(memo->font().pixelSize(), 12);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(memo->tabChangesFocus());
        memo->setMemoText("a");
        // Without this the Return could go in before the "a" and the result would not show that it
        // was added at the end.
        memo->moveCursor(QTextCursor::End);
        // Tab must move the focus on and leave no character behind. The Return still reaches the
        // memo because keyClick sends to the widget it is given, focused or not. The text read
        // back is therefore "a" and one line break, as CR LF.
        QTest::keyClick(memo, Qt::Key_Tab);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->memoText(), QByteArray("a\r\n"));
    }

    // One row for each title, from left to right. The buttons are 63 wide, so 71 leaves a gap of 8
    // after the first, while 134 = 71 + 63 puts the third right against the second. The values
    // must follow the order of the columns. An altKey of 0 means that the caption has no letter
    // marked with an ampersand, as with Tekst.
    void toolbarButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items"); // caption, "-" for a separator
        QTest::addColumn<int>("altKey");
        QTest::newRow("Program") << u"ToolButton1"_s << 0 << u"&Program"_s << u"Program1"_s
                                 << QStringList{u"Koniec"_s} << int(Qt::Key_P);
        QTest::newRow("ASCII") << u"ToolButton6"_s << 71 << u"&ASCII"_s << u"ASCII1"_s
                               << QStringList{u"ASCII Art"_s,     u"-"_s, u"Nowy"_s,
                                              u"Otwórz"_s,        u"-"_s, u"Zapisz"_s,
                                              u"Zapisz jako..."_s}
                               << int(Qt::Key_A);
        QTest::newRow("Dorezeduva")
            << u"ToolButton2"_s << 134 << u"&Dorezeduva"_s << u"Sygnaturki1"_s
            << QStringList{u"&1 Wersowe"_s, u"&2 Wersowe"_s, u"&3 Wersowe"_s,
                           u"&4 Wersowe"_s, u"&5 Wersowe"_s, u"-"_s,
                           u"&Inne"_s,      u"-"_s,          u"Zapisz"_s}
            << int(Qt::Key_D);
        QTest::newRow("Tekst") << u"ToolButton5"_s << 205 << u"Tekst"_s << u"Pliki1"_s
                               << QStringList{u"Z&astąp tekst"_s,   u"-"_s,
                                              u"Cofnij"_s,          u"-"_s,
                                              u"Wytnij"_s,          u"Kopiuj"_s,
                                              u"Wklej"_s,           u"-"_s,
                                              u"Zaznacz wszystko"_s}
                               << 0;
        // The marked letter is O, since P already opens Program.
        QTest::newRow("Pomoc") << u"ToolButton3"_s << 276 << u"P&omoc"_s << u"Pomoc1"_s
                               << QStringList{u"Informacje"_s} << int(Qt::Key_O);
    }

    void toolbarButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, left);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QFETCH(int, altKey);

        TOkno window;
        window.show();
        QApplication::setActiveWindow(&window);
        // Alt with a letter works as a shortcut of the active window, so the key presses below
        // would have no effect before this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *toolButton = window.PasekMenu->findChild<QToolButton *>(button);
        QVERIFY(toolButton);
        QCOMPARE(toolButton->geometry(), QRect(left, 0, 63, 21));
        QCOMPARE(toolButton->text(), caption);
        QVERIFY(toolButton->autoRaise());
        // findChild looks for the base class, and static_cast does no check at run time, so the
        // named button has to be a MenuButton.
        QMenu *dropDownMenu = static_cast<sygnaturki::MenuButton *>(toolButton)->dropDownMenu();
        QCOMPARE(dropDownMenu->objectName(), menu);
        QCOMPARE(dropDownMenu->title(), caption);
        QStringList seenItems;
        for (const QAction *action : dropDownMenu->actions()) {
            seenItems << (action->isSeparator() ? u"-"_s : action->text());
            QVERIFY(action->shortcut().isEmpty());
        }
        QCOMPARE(seenItems, items);

        // Pressing the button, or Alt with its letter, drops the menu below it; from the
        // keyboard its first item is highlighted at once.
        const auto dropsDown = [&](const std::function<void()> &press) {
            QPoint shownAt(-1, -1);
            QAction *highlighted = nullptr;
            // The timer is set before the press, so it fires even if the press stays inside the
            // menu's event loop until the menu closes. It reads the position and the highlight
            // first and then closes the popup, which also leaves nothing open for the next press.
            // If no popup appears, shownAt stays at (-1, -1) and the comparison below times out.
            QTimer::singleShot(50, qApp, [&] {
                if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    shownAt = popup->pos();
                    highlighted = popup->activeAction();
                    popup->close();
                }
            });
            press();
            // QTRY_COMPARE contains a plain return on failure, which would not compile in a lambda
            // that returns a QAction pointer. The inner lambda returns nothing and takes that
            // return. It also keeps shownAt and highlighted alive until the timer has written to
            // them.
            [&] {
                QTRY_COMPARE(shownAt, toolButton->mapToGlobal(QPoint(0, toolButton->height())));
            }();
            return highlighted;
        };
        // Opened with the mouse, the menu has no highlighted item.
        QCOMPARE(dropsDown([&] { QTest::mouseClick(toolButton, Qt::LeftButton); }), nullptr);
        if (altKey) {
            QAction *first = dropDownMenu->actions().constFirst();
            QCOMPARE(dropsDown([&] { QTest::keyClick(&window, Qt::Key(altKey), Qt::AltModifier); }),
                     first);
        }
    }

    // The toolbar as a menu bar from the keyboard alone: what is open and highlighted after
    // each sequence.
    void keyboardWalksTheMenus_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("title"); // highlighted or open, -1 for none
        QTest::addColumn<QString>("openMenu");
        QTest::addColumn<QString>("activeItem");
        QTest::newRow("F10 highlights the first title") << u"F10"_s << 0 << QString() << QString();
        QTest::newRow("Alt alone highlights the first title")
            << u"Alt"_s << 0 << QString() << QString();
        QTest::newRow("Right moves on")
            << u"F10 Right Right Right"_s << 3 << QString() << QString();
        QTest::newRow("Left wraps round") << u"F10 Left"_s << 4 << QString() << QString();
        QTest::newRow("Down opens Tekst")
            << u"F10 Right Right Right Down"_s << 3 << u"Pliki1"_s << u"Z&astąp tekst"_s;
        QTest::newRow("Enter opens") << u"Alt Return"_s << 0 << u"Program1"_s << u"Koniec"_s;
        QTest::newRow("Right goes to the next menu")
            << u"F10 Down Right"_s << 1 << u"ASCII1"_s << u"ASCII Art"_s;
        QTest::newRow("Left goes round to the last menu")
            << u"F10 Down Left"_s << 4 << u"Pomoc1"_s << u"Informacje"_s;
        QTest::newRow("from a menu opened by its letter")
            << u"Alt+D Right"_s << 3 << u"Pliki1"_s << u"Z&astąp tekst"_s;
        QTest::newRow("Esc closes the menu, the title stays")
            << u"F10 Right Down Escape"_s << 1 << QString() << QString();
        QTest::newRow("Esc again leaves")
            << u"F10 Down Escape Escape"_s << -1 << QString() << QString();
        QTest::newRow("F10 again leaves") << u"F10 Right F10"_s << -1 << QString() << QString();
        QTest::newRow("Alt again leaves") << u"Alt Alt"_s << -1 << QString() << QString();
        QTest::newRow("Alt with a letter is not Alt alone")
            << u"Alt+D Escape Escape"_s << -1 << QString() << QString();
    }

    void keyboardWalksTheMenus()
    {
        QFETCH(QString, keys);
        QFETCH(int, title);
        QFETCH(QString, openMenu);
        QFETCH(QString, activeItem);

        TOkno window;
        QVERIFY(showActive(window));
        pressKeys(keys);

        sygnaturki::MenuToolBar *bar = window.PasekMenu;
        QCOMPARE(bar->currentTitle(), title);
        QMenu *open = bar->openMenu();
        QCOMPARE(open ? open->objectName() : QString(), openMenu);
        // The cast gives both sides the same type for QCOMPARE. With no menu open both are null,
        // so this also proves that no other popup is showing.
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(open));
        if (open) {
            // A menu open against expectation has already failed at the name comparison, so title
            // is a valid index here. 21 is the height of a button, which puts the menu directly
            // below its title.
            QCOMPARE(open->pos(), titles(window).at(title)->mapToGlobal(QPoint(0, 21)));
            QCOMPARE(open->activeAction() ? open->activeAction()->text() : QString(), activeItem);
        }
        // Comparing whole lists also catches a second title that stayed highlighted.
        QCOMPARE(highlightedTitles(window), title < 0 ? QList<int>{} : QList<int>{title});
        // Leaving the menu bar has to give the keyboard back to the text, so that typing goes on
        // there.
        if (title < 0)
            QCOMPARE(QApplication::focusWidget(), window.Tekst);
    }

    // Traces to title 0, then 4, then 3, which is Tekst. Down opens its menu with the first item,
    // the replace command, highlighted, and Return runs it. Afterwards the menu bar must have let
    // go completely, with no popup and no title left.
    void keyboardReachesReplace()
    {
        TOkno window;
        QVERIFY(showActive(window));
        pressKeys(u"F10 Left Left Down Return"_s);
        QTRY_VERIFY(window.Zamiana->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
        QCOMPARE(highlightedTitles(window), QList<int>{});
    }

    // While a menu is open, the pointer over another title opens that title's menu; a press
    // outside, or on the open title, closes it and leaves no title highlighted.
    void pointerSwitchesOpenMenus()
    {
        TOkno window;
        QVERIFY(showActive(window));
        const QList<sygnaturki::MenuButton *> buttons = titles(window);
        // An open popup grabs the mouse, so moves over other widgets reach the popup with
        // coordinates outside its own area. The helper imitates this by sending the move to the
        // popup, converted from the global position.
        const auto pointerTo = [](QWidget *popup, QPoint global) {
            QMouseEvent move(QEvent::MouseMove, popup->mapFromGlobal(global), global, Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(popup, &move);
        };
        const auto centreOf = [](QWidget *widget) {
            return widget->mapToGlobal(widget->rect().center());
        };

        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(QApplication::activePopupWidget(), window.Program1);
        QCOMPARE(window.Program1->activeAction(), nullptr);
        // From here on the first menu is closed, so later moves go to Pliki1, the popup that now
        // has the grab.
        pointerTo(window.Program1, centreOf(buttons.at(3)));
        QCOMPARE(QApplication::activePopupWidget(), window.Pliki1);
        QVERIFY(!window.Program1->isVisible());
        QCOMPARE(window.Pliki1->pos(), buttons.at(3)->mapToGlobal(QPoint(0, 21)));
        QCOMPARE(highlightedTitles(window), QList<int>{3});
        // The pointer over the open menu's own title or over the menu itself changes nothing.
        pointerTo(window.Pliki1, centreOf(buttons.at(3)));
        pointerTo(window.Pliki1, centreOf(window.Pliki1));
        QCOMPARE(QApplication::activePopupWidget(), window.Pliki1);

        // Moves the system pointer as well, because the click below only carries a position in its
        // events and code that asks QCursor would still see the old place.
        QCursor::setPos(centreOf(window.Tekst));
        // The position is local to the menu but lies outside it: the centre of Tekst is at x 204
        // in the window, while this menu starts at 11 + 205 = 216.
        QTest::mouseClick(window.Pliki1, Qt::LeftButton, {},
                          window.Pliki1->mapFromGlobal(centreOf(window.Tekst)));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
        QCOMPARE(highlightedTitles(window), QList<int>{});

        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(QApplication::activePopupWidget(), window.Sygnaturki1);
        // The title's centre lies above its menu, at (31, 10 - 21) = (31, -11) in the menu's
        // coordinates. The press must close the menu and not open it again straight away.
        QTest::mouseClick(window.Sygnaturki1, Qt::LeftButton, {},
                          window.Sygnaturki1->mapFromGlobal(centreOf(buttons.at(2))));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOknoWindow)
#include "tst_okno_window.moc"
