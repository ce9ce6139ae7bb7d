// SPDX-License-Identifier: MIT
// Tests of editing in the memo: replace, undo, the clipboard, the caret panel, wrapping and tab
// stops.
#include "oknotesting.h"

// Drives a TOkno window through its menu handlers, widgets and key events, then compares the
// memo's bytes, the caret panel, the clipboard or the line layout with what is expected. Each test
// builds its own window in a folder that init has refilled, so no test relies on what another
// left. Methods ending in _data fill the table that the test of the same name fetches row by row.
// The memo is loaded with setMemoText and read back with memoText, both in encoded bytes with CR
// LF breaks, while the document inside holds one character for each break.
class TestOknoEditing : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;

private slots:
    void initTestCase() { platform::setApplicationTitle(u"Wersopis"_s); }
    // Qt Test calls this before each test function and again before each data row, so a row can
    // change or delete the fixture files without harm to the next one.
    void init()
    {
        QVERIFY(m_folder.enterEmpty());
        for (const auto &[name, bytes] : fixtureFiles)
            QVERIFY(writeFile(name, bytes));
    }

    // Each row is one window with its own find and replacement texts; the length of afterEachPress
    // is the number of button presses. An entry that starts with '!' is the message box text
    // expected from that press, any other entry is the memo text after it.
    void replace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("afterEachPress"); // memo text, or the message shown
        QTest::newRow("first occurrence each time")
            << QByteArray("abc abc") << u"abc"_s << u"x"_s
            << QStringList{u"x abc"_s, u"x x"_s, u"!Nie znaleziono \"abc\" w sygnaturkach."_s};
        QTest::newRow("case-sensitive")
            << QByteArray("abc") << u"Abc"_s << u"x"_s
            << QStringList{u"!Nie znaleziono \"Abc\" w sygnaturkach."_s};
        // The second press goes to the replace-all button and still changes one occurrence only:
        // "aa b" becomes "aaa b", where replacing each "a" would give "aaaa b".
        QTest::newRow("replacement holding the find text")
            << QByteArray("a b") << u"a"_s << u"aa"_s << QStringList{u"aa b"_s, u"aaa b"_s};
        QTest::newRow("markup in the find text is shown as typed")
            << QByteArray("abc") << u"<b>x</b>"_s << u"y"_s
            << QStringList{u"!Nie znaleziono \"<b>x</b>\" w sygnaturkach."_s};
        // An empty find text counts as not found. Were it to match at position 0, the press would
        // insert "x" before "abc".
        QTest::newRow("empty find text") << QByteArray("abc") << QString() << u"x"_s
                                         << QStringList{u"!Nie znaleziono \"\" w sygnaturkach."_s};
        // Each CR LF is two bytes in the text but one position in the document, so the address
        // starts at byte 6 and at document position 4. An offset taken from the one and used in
        // the other would delete the wrong characters.
        QTest::newRow("empty replacement deletes, after line breaks")
            << QByteArray("x\r\ny\r\nmailto:login@domena\r\nz") << u"mailto:login@domena"_s
            << QString() << QStringList{u"x\r\ny\r\n\r\nz"_s};
        // The first word shares "żół" with the find text but goes on with "ć", so the search has
        // to pass over that partial match and reach the second word.
        QTest::newRow("Polish letters")
            << QByteArray("Za\xbf\xf3\xb3\xe6 \xbf\xf3\xb3w") << u"żółw"_s << u"ślimak"_s
            << QStringList{u"Zażółć ślimak"_s};
    }

    void replace()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QStringList, afterEachPress);

        TOkno window;
        window.show(); // the box must not centre on the active window
        // With the window shown and active, a box centred on it rather than where it belongs would
        // turn up in the offCentre check below.
        QApplication::setActiveWindow(&window);
        window.Tekst->setMemoText(text);
        window.Zastptekst1Click();
        window.Zamiana->findEdit()->setText(find);
        window.Zamiana->replaceEdit()->setText(replacement);
        // Presses alternate between the two buttons, even ones Replace and odd ones Replace all,
        // since both are expected to change the first occurrence and no more.
        QPushButton *buttons[] = {window.Zamiana->replaceButton(),
                                  window.Zamiana->replaceAllButton()};
        for (int press = 0; press < afterEachPress.size(); ++press) {
            // The search ignores the caret: it always starts at the beginning.
            window.Tekst->moveCursor(QTextCursor::End);
            const QByteArray before = window.Tekst->memoText();
            SeenBox seen;
            // The answer is arranged before the click because click() returns only when the
            // handler has finished, message box included. If no box appears, seen keeps its empty
            // text, which the success branch checks.
            answerNextMessageBox(seen);
            buttons[press % 2]->click();
            const QString expected = afterEachPress[press];
            if (expected.startsWith(u'!')) {
                QCOMPARE(seen.text, expected.mid(1));
                QCOMPARE(seen.title, u"Error"_s);
                QCOMPARE(seen.icon, QMessageBox::Critical);
                // Plain text format is what makes "<b>x</b>" in the find text appear letter for
                // letter instead of as bold type.
                QCOMPARE(seen.format, Qt::PlainText);
                QCOMPARE(seen.buttons, QStringList{u"OK"_s});
                // manhattanLength adds the horizontal and vertical distances, so the two together
                // may come to 4 pixels at most.
                QVERIFY2(seen.offCentre.manhattanLength() <= 4,
                         qPrintable(u"%1,%2"_s.arg(seen.offCentre.x()).arg(seen.offCentre.y())));
                QCOMPARE(window.Tekst->memoText(), before);
            } else {
                QCOMPARE(seen.text, QString());
                // Rows are written in Unicode and the memo answers in Windows-1250 bytes, so the
                // expected text is converted before the comparison.
                QCOMPARE(window.Tekst->memoText(), platform::toCp1250(expected));
            }
            // The dialog stays open after a replacement as well as after a failed search, which is
            // what lets the loop press again.
            QVERIFY(window.Zamiana->isVisible());
        }
    }

    // A replacement wipes the undo state as a whole. Typing "!" makes a step that could be undone,
    // yet after the replacement Cofnij brings back neither "abc" nor the text without "!".
    void replaceLeavesNothingToUndo()
    {
        TOkno window;
        window.Tekst->setMemoText("abc abc");
        window.Tekst->moveCursor(QTextCursor::End);
        window.Tekst->insertPlainText(u"!"_s);
        // The fields are reached here without opening the dialog, so findEdit() and replaceEdit()
        // have to give usable fields even before the first opening.
        window.Zamiana->findEdit()->setText(u"abc"_s);
        window.Zamiana->replaceEdit()->setText(u"x"_s);
        window.Zamiana->replaceButton()->click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("x abc!"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("x abc!"));
    }

    // Undo works as a toggle between two states, not as a history: after "d" is typed, repeated
    // calls give "abc", "abcd", "abc". With a usual undo stack the second call would stay at
    // "abc".
    void undoIsOneStepThatTheNextReverses()
    {
        TOkno window;
        window.Tekst->setMemoText("abc");
        window.Tekst->moveCursor(QTextCursor::End);
        window.Cofnij1Click(); // nothing to undo: nothing happens
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
        window.Tekst->insertPlainText(u"d"_s);
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abcd"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
    }

    void replaceDialogIsModelessAndKeepsItsTexts()
    {
        TOkno window;
        window.show();
        QVERIFY(!window.Zamiana->isVisible());
        window.Zastptekst1Click();
        QVERIFY(window.Zamiana->isVisible());
        // Being modeless is what allows the memo to be edited further down while the dialog is
        // still on screen.
        QVERIFY(!window.Zamiana->isModal());
        QCOMPARE(window.Zamiana->findText(), u"mailto:login@domena"_s);
        QCOMPARE(window.Zamiana->replaceText(), QString());
        QCOMPARE(window.Zamiana->findEdit()->maxLength(), 255);
        QCOMPARE(window.Zamiana->replaceEdit()->maxLength(), 255);
        window.Zamiana->findEdit()->setText(u"Pozdrawiam"_s);
        window.Zamiana->replaceEdit()->setText(u"Cześć"_s);
        // Closing only hides the dialog. The texts typed above must come back at the next opening,
        // and the preset address must not overwrite them.
        window.Zamiana->closeButton()->click();
        QVERIFY(!window.Zamiana->isVisible());
        window.Zastptekst1Click();
        QCOMPARE(window.Zamiana->findText(), u"Pozdrawiam"_s);
        QCOMPARE(window.Zamiana->replaceText(), u"Cześć"_s);
        // The memo takes edits while the dialog is open.
        window.Tekst->setMemoText("Pozdrawiam");
        window.Zamiana->findNextButton()->click(); // does nothing
        QCOMPARE(window.Tekst->memoText(), QByteArray("Pozdrawiam"));
        window.Zamiana->replaceButton()->click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("Cze\x9c\xe6"));
    }

    // The dialog's fields and buttons are made when it first opens: at that first opening they
    // are all there and shown, with their captions, and the dialog is sized to hold them.
    void replaceDialogIsCompleteAtItsFirstOpening()
    {
        TOkno window;
        window.show();
        window.Zastptekst1Click();
        const sygnaturki::ReplaceDialog *dialog = window.Zamiana;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"Zamień"_s);
        // The fields are looked up by object name, so renaming them breaks this test. A failed
        // lookup gives null, which is checked before the pointers are used.
        const auto *find = dialog->findChild<QLineEdit *>(u"FindText"_s);
        const auto *replacement = dialog->findChild<QLineEdit *>(u"ReplaceText"_s);
        QVERIFY(find && replacement);
        QVERIFY(find->isVisible() && replacement->isVisible());
        QCOMPARE(find->text(), u"mailto:login@domena"_s);
        QCOMPARE(replacement->text(), QString());
        // The preset address shows whole.
        QVERIFY(find->width() >= find->fontMetrics().horizontalAdvance(find->text()));
        QStringList captions;
        // findChildren lists the buttons in the order they were added to the dialog, so the
        // comparison of captions below also fixes their order and their shortcut letters.
        for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
            QVERIFY(button->isVisible());
            // geometry() is measured in the coordinates of the parent, so it can be held against
            // the dialog's own rectangle as long as the buttons are its direct children.
            QVERIFY(dialog->rect().contains(button->geometry()));
            captions << button->text();
        }
        QCOMPARE(captions, (QStringList{u"&Znajdź następny"_s, u"Za&mień"_s, u"Zamień &wszystko"_s,
                                        u"Anuluj"_s}));
        QVERIFY(dialog->rect().contains(find->geometry()));
        QCOMPARE(dialog->size(), dialog->sizeHint());
        // Equal minimum and maximum sizes mean the user can't resize the dialog, so the size hint
        // has to be enough for its contents.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    }

    void clipboardCommands()
    {
        TOkno window;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The clipboard is shared by the whole session and may hold text from elsewhere; the
        // checks of an unchanged, empty clipboard need a known start.
        clipboard->clear();
        window.Tekst->setMemoText("ab\r\ncd");
        window.Tekst->moveCursor(QTextCursor::Start);
        window.Kopiuj1Click(); // nothing selected: the clipboard stays as it was
        window.Wytnij1Click();
        QCOMPARE(clipboard->text(), QString());
        QCOMPARE(window.Tekst->memoText(), QByteArray("ab\r\ncd"));
        window.Wklej1Click(); // empty clipboard: nothing happens
        QCOMPARE(window.Tekst->memoText(), QByteArray("ab\r\ncd"));

        window.Zaznaczwszystko1Click();
        // Two letters, one paragraph separator and two letters make 5; the CR LF of the memo's
        // bytes counts once inside the document.
        QCOMPARE(window.Tekst->textCursor().selectedText().size(), 5);
        window.Kopiuj1Click();
        // Copied text leaves the memo with bare LF breaks, although memoText gives CR LF for the
        // same break.
        QCOMPARE(clipboard->text(), u"ab\ncd"_s);
        window.Wytnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray());
        // The expected bytes below are split into two literals because a hex escape takes in the
        // hex digits that follow it, and "d" is one of them.
        clipboard->setText(u"łódź → ok"_s);
        window.Wklej1Click();
        // What Windows-1250 can't hold arrives as '?'.
        QCOMPARE(window.Tekst->memoText(), QByteArray("\xb3\xf3"
                                                      "d\x9f ? ok"));
    }

    // The third panel follows the caret: its line and column, and the warnings of the signature
    // block it stands in.
    // A loaded text is a new document: nothing to undo, not modified, the caret at the start
    // with nothing selected, moving with what is typed. Paragraphs run left to right unless a
    // UTF-8 text holds right-to-left writing.
    void loadedTextIsANewDocument_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<platform::TextEncoding>("encoding");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("Windows-1250 lines") << QByteArray("-- \r\n\xa3ukasz\r\n")
                                            << platform::TextEncoding::Cp1250 << Qt::LeftToRight;
        // A single paragraph of 65536 characters with no space in it checks that the load keeps
        // its promises when the whole text is one word to be broken anywhere.
        QTest::newRow("a long run without break points")
            << QByteArray(64 * 1024, '=') << platform::TextEncoding::Cp1250 << Qt::LeftToRight;
        QTest::newRow("UTF-8 Polish") << QByteArray("-- \r\n\xc5\x81ukasz")
                                      << platform::TextEncoding::Utf8 << Qt::LeftToRight;
        // LayoutDirectionAuto lets each paragraph take its direction from its own letters, so the
        // Hebrew line can run right to left without forcing that on others.
        QTest::newRow("UTF-8 Hebrew") << QByteArray("-- \r\n\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d")
                                      << platform::TextEncoding::Utf8 << Qt::LayoutDirectionAuto;
    }

    void loadedTextIsANewDocument()
    {
        QFETCH(QByteArray, text);
        QFETCH(platform::TextEncoding, encoding);
        QFETCH(Qt::LayoutDirection, direction);
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Something typed and selected before.
        window.Tekst->insertPlainText(u"abc"_s);
        window.Tekst->selectAll();
        window.Tekst->setMemoText(text, encoding);
        QCOMPARE(window.Tekst->memoText(), text);
        const QTextDocument *doc = window.Tekst->document();
        QVERIFY(!doc->isUndoAvailable());
        QVERIFY(!doc->isModified());
        QCOMPARE(window.Tekst->textCursor().position(), 0);
        QVERIFY(!window.Tekst->textCursor().hasSelection());
        QCOMPARE(doc->defaultTextOption().textDirection(), direction);
        // Typing has to go in at the start and carry the caret along: after "xy" it stands at
        // position 2, in front of the loaded text. Both letters are ASCII, so their bytes are the
        // same in either encoding.
        QTest::keyClicks(window.Tekst, u"xy"_s);
        QCOMPARE(window.Tekst->textCursor().position(), 2);
        QCOMPARE(window.Tekst->memoText(), "xy" + text);
        QVERIFY(doc->isUndoAvailable());
    }

    void thirdPanelFollowsTheCaret()
    {
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Nine lines with two signature blocks: the first opens with a bare "--" and has five
        // lines, the second opens with "-- " and has one. "Wstęp" before them belongs to neither.
        window.Tekst->setMemoText("Wst\xeap\r\n--\r\n1\r\n2\r\n3\r\n4\r\n5\r\n-- \r\nJan\tK.");
        QCOMPARE(window.panelText(2), u"1:1 Windows-1250"_s);
        QTextCursor caret = window.Tekst->textCursor();
        caret.setPosition(window.Tekst->document()->findBlockByNumber(3).position() + 1);
        window.Tekst->setTextCursor(caret);
        QCOMPARE(window.panelText(2),
                 u"4:2 Windows-1250 ! wierszy: 5 (maks. 4), \"--\" bez spacji"_s);
        // Columns count tabs as they are displayed: "Jan" fills 1 to 3, the tab reaches to 8, "K."
        // takes 9 and 10, so the caret is at 11. The warnings vanish because this block has
        // neither fault.
        window.Tekst->moveCursor(QTextCursor::End);
        QCOMPARE(window.panelText(2), u"9:11 Windows-1250"_s);
        // Typing a sixth line into the first block warns at once.
        window.Tekst->moveCursor(QTextCursor::Start);
        window.Tekst->moveCursor(QTextCursor::Down);
        window.Tekst->moveCursor(QTextCursor::EndOfLine);
        // The space turns "--" into a proper "-- ", so that warning goes at once while the one
        // about five lines remains, and the caret moves on to column 4.
        QTest::keyClick(window.Tekst, Qt::Key_Space);
        QCOMPARE(window.panelText(2), u"2:4 Windows-1250 ! wierszy: 5 (maks. 4)"_s);
    }

    // The memo wraps as Qt's own word-or-anywhere mode does: at word boundaries, and a word
    // longer than the line anywhere (the rule itself is tested with the platform's word wrap).
    void memoWrapsWordsAndLongRuns()
    {
        // The run of 2000 letters is wider than the line and forces breaks inside a word, while
        // the text around it gives ordinary breaks at spaces.
        const QByteArray text = "Ala ma kota " + QByteArray(2000, 'x') +
                                " i psa, a kot ma Ale. Pozdrawiam, \xa3ukasz \xaf\xf3\xb3kiewicz.";
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sygnaturki::EditorMemo *memo = window.Tekst;
        memo->setMemoText(text);
        QTextDocument *doc = memo->document();
        const QTextBlock block = doc->firstBlock();
        // Asking for the block's rectangle makes sure it has been laid out, so that lineAt(0)
        // below has a line to measure.
        doc->documentLayout()->blockBoundingRect(block);
        const qreal width = block.layout()->lineAt(0).width();
        QList<std::pair<int, int>> seen;
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            seen.append(
                {block.layout()->lineAt(i).textStart(), block.layout()->lineAt(i).textLength()});
        // The same text is laid out a second time with Qt's own wrapping, at the memo's font and
        // line width, and the start and length of each line are compared.
        QTextLayout reference(block.text(), doc->defaultFont());
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        reference.setTextOption(option);
        QList<std::pair<int, int>> expected;
        reference.beginLayout();
        for (QTextLine line = reference.createLine(); line.isValid();
             line = reference.createLine()) {
            // The width has to be set before the next createLine(), because it decides where this
            // line ends and so where the next one begins.
            line.setLineWidth(width);
            expected.append({line.textStart(), line.textLength()});
        }
        reference.endLayout();
        // Without several lines the comparison would pass even if the memo did not wrap, so the
        // text must really have been broken.
        QVERIFY(expected.size() > 3);
        QCOMPARE(seen, expected);
    }

    // Tab stops every 8 columns of the memo's font, at any size of it.
    void tabStopsEveryEightColumns_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("column"); // where the X stands
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("tab first") << QByteArray("\tX") << 8 << 12;
        QTest::newRow("after three") << QByteArray("abc\tX") << 8 << 12;
        QTest::newRow("after seven") << QByteArray("abcdefg\tX") << 8 << 12;
        // Eight characters end exactly on a stop, so the tab moves on to the next one: X stands at
        // column 16, not at 8.
        QTest::newRow("after eight") << QByteArray("abcdefgh\tX") << 16 << 12;
        // The first tab takes the second bar to column 8; the next tab starts from column 9 and
        // ends at 16.
        QTest::newRow("two tabs") << QByteArray("|\t|\tX") << 16 << 12;
        QTest::newRow("bigger font") << QByteArray("ab\t\tX") << 16 << 20;
    }

    void tabStopsEveryEightColumns()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, column);
        QFETCH(int, pixelSize);
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sygnaturki::EditorMemo *memo = window.Tekst;
        QFont font = memo->font();
        font.setPixelSize(pixelSize);
        // The font changes before the text is loaded, so the stops have to follow the new size
        // instead of the one the window started with.
        memo->setFont(font);
        memo->setMemoText(text);
        const QTextBlock block = memo->document()->firstBlock();
        memo->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        QVERIFY(line.isValid());
        const qreal columnWidth = QFontMetricsF(memo->font()).horizontalAdvance(u' ');
        // The position of the line's first character is subtracted to leave out any left margin.
        // The byte index of X serves as a cursor position because the rows are pure ASCII.
        const qreal x = line.cursorToX(int(text.indexOf('X'))) - line.cursorToX(0);
        QVERIFY2(qAbs(x - column * columnWidth) < 0.5,
                 qPrintable(u"X at %1 px, column %2 at %3 px"_s.arg(x).arg(column).arg(
                     column * columnWidth)));
    }

    // Qt's own texts speak Polish once the program has started: the memo's context menu.
    void qtTextsArePolish()
    {
        platform::CommandLine commandLine = sygnaturki::programCommandLine();
        QString out;
        QString err;
        QCOMPARE(commandLine.parse(QStringList{u"Dorezeduva"_s}, out, err), std::nullopt);
        // This must come before the window and its menu: the captions are translated when the menu
        // is built, so a menu made earlier would keep English ones.
        QVERIFY(platform::startApplication(commandLine));
        TOkno window;
        // createStandardContextMenu hands the menu over to its caller, so the pointer here has to
        // delete it.
        std::unique_ptr<QMenu> menu(window.Tekst->createStandardContextMenu());
        QStringList captions;
        // A menu caption can carry its shortcut after a tab; only the part before the tab is
        // compared.
        for (const QAction *action : menu->actions())
            captions << action->text().section(u'\t', 0, 0);
        QVERIFY2(captions.contains(u"&Cofnij"_s), qPrintable(captions.join(u", "_s)));
        QVERIFY2(captions.contains(u"Zaznacz wszystko"_s), qPrintable(captions.join(u", "_s)));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOknoEditing)
#include "tst_okno_editing.moc"
