// SPDX-License-Identifier: MIT
// Tests of the file commands of the editor window: collections, open, save, the errors they report
// and the files' character sets.
#include "oknotesting.h"

// Triggers the window's menu items against files in a refilled test folder and checks memo,
// panels, reports and saved bytes together. ScriptedDialogs answers the file dialogs and
// CapturedReports collects the error messages. Two names run through the tests: AktualnyPlik is
// where Zapisz3 writes, documentFileName is where Zapisz2 writes and what Zapiszjako1 offers, and
// loading, opening and clearing change them differently. Later tests make saving fail by a size
// limit, permissions or a removed folder, and check what is left on disk and in the memo.
class TestOknoFiles : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;

private slots:
    void initTestCase() { platform::setApplicationTitle(u"Wersopis"_s); }
    // Runs before each data row too. Rows delete info.txt or overwrite the collections, so each
    // one needs the fixture files afresh.
    void init()
    {
        QVERIFY(m_folder.enterEmpty());
        for (const auto &[name, bytes] : fixtureFiles)
            QVERIFY(writeFile(name, bytes));
    }

    // Each row is a short session: files removed, items triggered in order, dialog answers used up
    // in order, then the whole state afterwards. Names given with "@" go through inFolder, which
    // puts the test folder in its place.
    void menuCommands_data()
    {
        QTest::addColumn<QStringList>("removed");  // fixture files deleted before start
        QTest::addColumn<QStringList>("commands"); // menu items chosen in turn
        QTest::addColumn<QStringList>("answers");  // what the file dialogs return, "" cancels
        // An entry is the kind of dialog followed by the name it starts with: "Open:" starts
        // empty, "Open:@/plik.txt" offers that file.
        QTest::addColumn<QStringList>("asked");
        // An entry is the message title and its text with '|' between them; the title is the
        // application title set in initTestCase.
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<QString>("aktualnyPlik");
        QTest::addColumn<QString>("documentName");
        QTest::addColumn<QString>("panel");
        // An empty name skips the content check; the content "<missing>" means the file must not
        // exist.
        QTest::addColumn<QString>("file"); // a file to look at afterwards
        QTest::addColumn<QByteArray>("content");

        const QStringList none;
        const QString info = u"Informacje"_s;
        // The text comes from info.txt but the current file is temp.txt, so a Zapisz right after
        // start can't overwrite the introduction.
        QTest::newRow("start-up loads info.txt")
            << none << none << none << none << none << introductionInMemo << u"temp.txt"_s
            << QString() << info << u"info.txt"_s << introduction;
        // A collection sets the current file and the panel but leaves the document name empty, so
        // the two save commands would go different ways from here.
        QTest::newRow("&1 Wersowe")
            << none << QStringList{u"Jednowersowe1"_s} << none << none << none
            << QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n") << u"syg1.txt"_s << QString()
            << u"Dorezeduva 1 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&2 Wersowe")
            << none << QStringList{u"Dwuwersowe1"_s} << none << none << none
            << QByteArray("Jan\r\nul. Zmy\x9clona 1") << u"syg2.txt"_s << QString()
            << u"Dorezeduva 2 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&4 Wersowe") << none << QStringList{u"N4Wersowe1"_s} << none << none << none
                                    << QByteArray("1\r\n2\r\n3\r\n4") << u"syg4.txt"_s << QString()
                                    << u"Dorezeduva 4 Wersowe"_s << QString() << QByteArray();
        // An empty file is a valid collection: the memo becomes empty, the name and panel change,
        // and nothing is reported.
        QTest::newRow("&5 Wersowe, an empty file")
            << none << QStringList{u"N5Wersowe1"_s} << none << none << none << QByteArray()
            << u"syg5.txt"_s << QString() << u"Dorezeduva 5 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&Inne") << none << QStringList{u"Inne1"_s} << none << none << none
                               << QByteArray("   ~~~ \xaf\xf3\xb3w ~~~\r\n") << u"inne.txt"_s
                               << QString() << u"Dorezeduva Niestandardowe"_s << QString()
                               << QByteArray();
        QTest::newRow("ASCII Art, LF breaks rewritten as CR LF by Zapisz")
            << none << QStringList{u"ASCIIArt1"_s, u"Zapisz3"_s} << none << none << none
            << QByteArray(" /\\_/\\\r\n( o.o )\r\n > ^ <\r\n") << u"ASCII.txt"_s << QString()
            << u"ASCII Art"_s << u"ASCII.txt"_s << QByteArray(" /\\_/\\\r\n( o.o )\r\n > ^ <\r\n");
        // A collection that can't be read leaves the memo, the current file and the panel of the
        // one before. Zapisz therefore writes syg2.txt again and does not put its text into
        // syg3.txt.
        QTest::newRow("missing syg3.txt changes nothing, Zapisz keeps its file")
            << none << QStringList{u"Dwuwersowe1"_s, u"Trjwersowe1"_s, u"Zapisz3"_s} << none << none
            << QStringList{u"Wersopis|Cannot open file syg3.txt."_s}
            << QByteArray("Jan\r\nul. Zmy\x9clona 1") << u"syg2.txt"_s << QString()
            << u"Dorezeduva 2 Wersowe"_s << u"syg2.txt"_s << QByteArray("Jan\r\nul. Zmy\x9clona 1");
        QTest::newRow("Zapisz right after start writes temp.txt")
            << none << QStringList{u"Zapisz3"_s} << none << none << none << introductionInMemo
            << u"temp.txt"_s << QString() << info << u"temp.txt"_s << introductionInMemo;
        // Nowy empties the memo but keeps the current file, so the Zapisz after it leaves syg1.txt
        // with no bytes at all.
        QTest::newRow("Nowy then Zapisz truncates the collection")
            << none << QStringList{u"Jednowersowe1"_s, u"Nowy1"_s, u"Zapisz3"_s} << none << none
            << none << QByteArray() << u"syg1.txt"_s << QString() << u"Dorezeduva 1 Wersowe"_s
            << u"syg1.txt"_s << QByteArray();
        // When the introduction can't be read, the current file stays empty instead of becoming
        // temp.txt. Zapisz then fails on the empty name, its report ends right after "file ", and
        // temp.txt is not made.
        QTest::newRow("info.txt missing")
            << QStringList{u"info.txt"_s} << QStringList{u"Zapisz3"_s} << none << none
            << QStringList{u"Wersopis|Cannot open file info.txt."_s,
                           u"Wersopis|Cannot create file "_s}
            << QByteArray("Wersopis...") << QString() << QString() << info << u"temp.txt"_s
            << QByteArray("<missing>");
        // Otwórz is the command that sets both names to the chosen file, unlike the collections,
        // which set the current file only.
        QTest::newRow("Otwórz loads the file and names it")
            << none << QStringList{u"Otwrz1"_s, u"Zapisz3"_s} << QStringList{u"@/plik.txt"_s}
            << QStringList{u"Open:"_s} << none << QByteArray("Otwarty\r\nplik") << u"@/plik.txt"_s
            << u"@/plik.txt"_s << u"ASCII Art plik..."_s << u"plik.txt"_s
            << QByteArray("Otwarty\r\nplik");
        QTest::newRow("Otwórz cancelled")
            << none << QStringList{u"Otwrz1"_s} << QStringList{QString()} << QStringList{u"Open:"_s}
            << none << introductionInMemo << u"temp.txt"_s << QString() << info << QString()
            << QByteArray();
        // Unlike a collection, Otwórz takes over the name even when reading fails. The memo still
        // holds the introduction, so Zapisz creates brak.txt with that text, while the document
        // name stays empty.
        QTest::newRow("Otwórz of a missing file still makes it current")
            << none << QStringList{u"Otwrz1"_s, u"Zapisz3"_s} << QStringList{u"@/brak.txt"_s}
            << QStringList{u"Open:"_s} << QStringList{u"Wersopis|Cannot open file @/brak.txt."_s}
            << introductionInMemo << u"@/brak.txt"_s << QString() << info << u"brak.txt"_s
            << introductionInMemo;
        // Nowy has cleared the document name, yet the second dialog offers plik.txt: the open
        // dialog remembers its last name apart from the document.
        QTest::newRow("open dialog starts with its own last name")
            << none << QStringList{u"Otwrz1"_s, u"Nowy1"_s, u"Otwrz1"_s}
            << QStringList{u"@/plik.txt"_s, QString()}
            << QStringList{u"Open:"_s, u"Open:@/plik.txt"_s} << none << QByteArray()
            << u"@/plik.txt"_s << QString() << u"ASCII Art plik..."_s << QString() << QByteArray();
        // The document name is empty after start, so this save has to ask. The answer becomes the
        // document name, while the current file remains temp.txt.
        QTest::newRow("ASCII Zapisz right after start asks")
            << none << QStringList{u"Zapisz2"_s} << QStringList{u"@/nowy.txt"_s}
            << QStringList{u"Save:"_s} << none << introductionInMemo << u"temp.txt"_s
            << u"@/nowy.txt"_s << info << u"nowy.txt"_s << introductionInMemo;
        QTest::newRow("ASCII Zapisz cancelled")
            << none << QStringList{u"Zapisz2"_s} << QStringList{QString()}
            << QStringList{u"Save:"_s} << none << introductionInMemo << u"temp.txt"_s << QString()
            << info << QString() << QByteArray();
        // Opening the file a second time restores the document name that Nowy cleared, so no
        // "Save:" is asked. The memo was cut empty, so a file of no bytes shows that the save
        // really took place.
        QTest::newRow("ASCII Zapisz after Otwórz writes at once")
            << none << QStringList{u"Otwrz1"_s,           u"Nowy1"_s,   u"Otwrz1"_s,
                                   u"Zaznaczwszystko1"_s, u"Wytnij1"_s, u"Zapisz2"_s}
            << QStringList{u"@/plik.txt"_s, u"@/plik.txt"_s}
            << QStringList{u"Open:"_s, u"Open:@/plik.txt"_s} << none << QByteArray()
            << u"@/plik.txt"_s << u"@/plik.txt"_s << u"ASCII Art plik..."_s << u"plik.txt"_s
            << QByteArray();
        // Nowy clears the document name but not the current file, so this command asks although
        // Zapisz3 would still write to plik.txt.
        QTest::newRow("ASCII Zapisz after Nowy asks again")
            << none << QStringList{u"Otwrz1"_s, u"Nowy1"_s, u"Zapisz2"_s}
            << QStringList{u"@/plik.txt"_s, u"@/nowy.txt"_s} << QStringList{u"Open:"_s, u"Save:"_s}
            << none << QByteArray() << u"@/plik.txt"_s << u"@/nowy.txt"_s << u"ASCII Art plik..."_s
            << u"nowy.txt"_s << QByteArray();
        // The signature goes to x.txt, Nowy empties the memo, and y.txt is then chosen and written
        // empty. Zapisz2 writes y.txt again without asking and Zapisz3 writes syg1.txt, so x.txt
        // must still hold the signature.
        QTest::newRow("Zapisz jako, then each Zapisz to its own file")
            << none << QStringList{u"Jednowersowe1"_s, u"Zapiszjako1"_s, u"Nowy1"_s,
                                   u"Zapiszjako1"_s,   u"Zapisz2"_s,     u"Zapisz3"_s}
            << QStringList{u"@/x.txt"_s, u"@/y.txt"_s} << QStringList{u"Save:"_s, u"Save:"_s}
            << none << QByteArray() << u"syg1.txt"_s << u"@/y.txt"_s << u"Dorezeduva 1 Wersowe"_s
            << u"x.txt"_s << QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n");
        QTest::newRow("save dialog starts with the document name")
            << none << QStringList{u"Otwrz1"_s, u"Zapiszjako1"_s}
            << QStringList{u"@/plik.txt"_s, QString()}
            << QStringList{u"Open:"_s, u"Save:@/plik.txt"_s} << none
            << QByteArray("Otwarty\r\nplik") << u"@/plik.txt"_s << u"@/plik.txt"_s
            << u"ASCII Art plik..."_s << QString() << QByteArray();
        // The document name is changed before the write is known to succeed, so it keeps the
        // chosen path although no file was made there.
        QTest::newRow("failed Zapisz jako keeps the chosen name")
            << none << QStringList{u"Zapiszjako1"_s} << QStringList{u"@/nie/ma.txt"_s}
            << QStringList{u"Save:"_s}
            << QStringList{u"Wersopis|Cannot create file @/nie/ma.txt."_s} << introductionInMemo
            << u"temp.txt"_s << u"@/nie/ma.txt"_s << info << u"nie/ma.txt"_s
            << QByteArray("<missing>");
    }

    void menuCommands()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, reports);
        QFETCH(QByteArray, memo);
        QFETCH(QString, aktualnyPlik);
        QFETCH(QString, documentName);
        QFETCH(QString, panel);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);

        for (const QString &name : removed)
            QVERIFY(QFile::remove(name));
        // Dialog answers and report capture have to be in place before the window is made: its
        // construction already loads info.txt and may report an error.
        ScriptedDialogs dialogs;
        for (const QString &answer : answers)
            dialogs.answers << inFolder(answer);
        CapturedReports captured;

        TOkno window;
        for (const QString &command : commands)
            item(window, command)->trigger();

        QStringList expectedAsked;
        for (const QString &entry : asked)
            expectedAsked << inFolder(entry);
        QStringList expectedReports;
        for (const QString &report : reports)
            expectedReports << inFolder(report);
        // Comparing whole lists catches a dialog or report too many, one missing, and a wrong
        // order.
        QCOMPARE(dialogs.asked, expectedAsked);
        QCOMPARE(captured.reports, expectedReports);
        QCOMPARE(window.Tekst->memoText(), memo);
        QCOMPARE(window.AktualnyPlik(), inFolder(aktualnyPlik));
        QCOMPARE(window.documentFileName(), inFolder(documentName));
        QCOMPARE(window.panelText(0), u"Wersopis..."_s);
        QCOMPARE(window.panelText(1), panel);
        if (!file.isEmpty())
            QCOMPARE(fileContent(file), content);
        // Whatever the commands of a row did, info.txt must keep its bytes, or stay missing if the
        // row removed it.
        QCOMPARE(fileContent(u"info.txt"_s),
                 removed.contains(u"info.txt"_s) ? QByteArray("<missing>") : introduction);
    }

    // Each save command meeting each fault: the report says what went wrong, the file keeps its
    // previous bytes, no half-written copy is left, and the memo still holds the edits.
    // Zapisz jako into a missing folder is a row of menuCommands.
    void failedSaveLosesNothing_data()
    {
        // The fault travels through the table as an int and is cast back to SaveFault in the test,
        // so the enum needs no metatype of its own.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("command");
        const std::pair<SaveFault, const char *> faults[] = {
            {SaveFault::DiskFull, "disk full"},
            {SaveFault::ReadOnly, "read-only file"},
            {SaveFault::FolderGone, "folder gone"}};
        const std::pair<QString, const char *> commands[] = {
            {u"Zapisz3"_s, "Dorezeduva Zapisz"},
            {u"Zapisz2"_s, "ASCII Zapisz"},
            {u"Zapiszjako1"_s, "ASCII Zapisz jako"}};
        for (const auto &[fault, faultName] : faults) {
            for (const auto &[command, commandName] : commands) {
                // Leaves 3 × 3 − 1 = 8 rows.
                if (fault == SaveFault::FolderGone && command == u"Zapiszjako1")
                    continue;
                QTest::addRow("%s, %s", faultName, commandName) << int(fault) << command;
            }
        }
    }

    void failedSaveLosesNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, command);
        const QString folder = inFolder(u"@/teczka"_s);
        const QString path = folder + u"/cel.txt"_s;
        const QByteArray previous("Poprzednia tre\x9c\xe6\r\n");
        QVERIFY(QDir().mkdir(u"teczka"_s));
        QVERIFY(writeFile(path, previous));

        // The file is opened, so it is both the current file and the document's name; the
        // save dialog is given it again.
        ScriptedDialogs dialogs;
        // The first answer is for Otwórz, the second for the save dialog of Zapisz jako. The other
        // two commands already have a name and leave the second unused.
        dialogs.answers << path << path;
        CapturedReports captured;
        TOkno window;
        item(window, u"Otwrz1"_s)->trigger();
        QCOMPARE(window.Tekst->memoText(), previous);
        // One line is 12 bytes, so the edited text has 3600, far more than the 64 bytes the full
        // disk row lets through.
        const QByteArray edited = QByteArray("Nowa tre\x9c\xe6\r\n").repeated(300);
        window.Tekst->setMemoText(edited);

        // The fault is set up only after the file has been opened and edited, so loading works and
        // saving alone meets it.
        if (SaveFault(fault) == SaveFault::ReadOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        if (SaveFault(fault) == SaveFault::FolderGone)
            QVERIFY(QDir(folder).removeRecursively());
        {
            // The optional lets the size limit apply in the disk full row only, and the braces end
            // it right after the save, before the checks go on.
            std::optional<FileSizeLimit> diskFull;
            if (SaveFault(fault) == SaveFault::DiskFull)
                diskFull.emplace(64);
            item(window, command)->trigger();
        }

        // A full disk shows up while writing and gives a message without a name; the other two
        // faults show up when the file is to be created and name the path.
        const QString message = SaveFault(fault) == SaveFault::DiskFull
                                    ? u"Stream write error."_s
                                    : u"Cannot create file "_s + path + u'.';
        QCOMPARE(captured.reports, QStringList{u"Wersopis|"_s + message});
        QCOMPARE(window.Tekst->memoText(), edited);
        if (SaveFault(fault) == SaveFault::FolderGone) {
            // Saving must not bring the removed folder back.
            QVERIFY(!QFileInfo::exists(folder));
        } else {
            QCOMPARE(fileContent(path), previous);
            // Hidden and system entries are listed too, so that a temporary file left beside the
            // target would be found whatever its name.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot),
                     QStringList{u"cel.txt"_s});
        }
    }

    void tooLargeTextLeavesEverything()
    {
        // One byte over the capacity is the smallest text that must be refused.
        QVERIFY(writeFile(u"syg4.txt"_s, QByteArray(sygnaturki::memoCapacity + 1, 'x')));
        CapturedReports captured;
        TOkno window;
        // A collection is loaded first so that there is a known state to keep: the refused
        // syg4.txt must change neither the memo nor the current file nor the panel.
        item(window, u"Jednowersowe1"_s)->trigger();
        item(window, u"N4Wersowe1"_s)->trigger();
        QCOMPARE(captured.reports, QStringList{u"Wersopis|Text exceeds memo capacity."_s});
        QCOMPARE(window.AktualnyPlik(), u"syg1.txt"_s);
        QCOMPARE(window.panelText(1), u"Dorezeduva 1 Wersowe"_s);
        QCOMPARE(window.Tekst->memoText(), QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n"));
    }

    void polishTextRoundTrip()
    {
        // Every Windows-1250 letter of Polish reaches the memo as that letter and goes back as
        // the same byte, including the no-break space.
        const QByteArray bytes(
            "\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf \xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xa0!");
        QVERIFY(writeFile(u"syg1.txt"_s, bytes));
        TOkno window;
        item(window, u"Jednowersowe1"_s)->trigger();
        // Nine capitals, a space and nine small letters make 19 characters. The no-break space
        // after them is left out because toPlainText turns it into an ordinary space; the byte
        // comparison below covers it.
        QCOMPARE(window.Tekst->toPlainText().left(19), u"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"_s);
        QCOMPARE(window.Tekst->memoText(), bytes);
        // Correct characters could still show as empty boxes, so the memo's font must have a glyph
        // for each letter.
        const QFontMetrics metrics(window.Tekst->font());
        for (const QChar letter : u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_s)
            QVERIFY2(metrics.inFont(letter), qPrintable(QString(letter)));
        item(window, u"Zapisz3"_s)->trigger();
        QCOMPARE(fileContent(u"syg1.txt"_s), bytes);
    }

    // A UTF-8 file opens as UTF-8: the memo then holds any character, typed ones included, the
    // third panel names the set, and saving writes UTF-8 with the mark the file had. A
    // Windows-1250 file keeps to its characters as before.
    void characterSetOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("saved");
        // The typed letters go in after the mark, not before it: the saved file begins with the
        // same three bytes, followed by "ĉ" as C4 89 and "€" as E2 82 AC. The bare LF of the file
        // is saved as CR LF.
        QTest::newRow("utf-8 with its mark")
            << QByteArray("\xef\xbb\xbf-- \n\xc5\x81ukasz \xc5\x9c") << u"\u0109\u20ac"_s
            << u"\u0109\u20ac-- \nŁukasz Ŝ"_s << u"UTF-8 BOM"_s
            << QByteArray("\xef\xbb\xbf\xc4\x89\xe2\x82\xac-- \r\n\xc5\x81ukasz \xc5\x9c");
        // A file without the mark is still recognised as UTF-8, and saving must not add one.
        QTest::newRow("utf-8") << QByteArray("-- \r\n\xc5\x81ukasz") << u"\u0109"_s
                               << u"\u0109-- \nŁukasz"_s << u"UTF-8"_s
                               << QByteArray("\xc4\x89-- \r\n\xc5\x81ukasz");
        // Windows-1250 has no "ĉ", so it turns into '?' as it is typed, while "€" is in the set
        // and is saved as the byte 80.
        QTest::newRow("windows-1250")
            << QByteArray("-- \r\n\xa3ukasz") << u"\u0109\u20ac"_s << u"?€-- \nŁukasz"_s
            << u"Windows-1250"_s << QByteArray("?\x80-- \r\n\xa3ukasz");
    }

    void characterSetOfTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, saved);
        QVERIFY(writeFile(u"podpis.txt"_s, file));
        CapturedReports captured;
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString path = QDir::current().absoluteFilePath(u"podpis.txt"_s);
        // openFile works without a dialog and sets both names as Otwórz does, so the Zapisz2
        // further down has its target and need not ask.
        window.openFile(path);
        QCOMPARE(captured.reports, QStringList());
        QCOMPARE(window.AktualnyPlik(), path);
        QCOMPARE(window.documentFileName(), path);
        QCOMPARE(window.panelText(1), u"ASCII Art plik..."_s);
        window.Tekst->setFocus();
        window.Tekst->moveCursor(QTextCursor::Start);
        // Keys of letters a keyboard map gives, whatever their code.
        for (const QChar letter : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(window.Tekst, &press);
        }
        QCOMPARE(window.Tekst->toPlainText(), shown);
        // The panel also holds the caret's line and column, so only the name of the set is looked
        // for in it.
        QVERIFY2(window.panelText(2).contains(encoding), qPrintable(window.panelText(2)));
        item(window, u"Zapisz2"_s)->trigger();
        QCOMPARE(captured.reports, QStringList());
        QCOMPARE(fileContent(path), saved);
    }

    // The open dialog takes a typed name of a file that is not there; opening it reports the
    // full path, and the signatures menu's Zapisz then writes there.
    void openTakesANameThatIsNotThere()
    {
        // An empty chooser lets the real Qt dialog open. The previous one is kept because the
        // setting is shared by the tests and has to be put back.
        const FileDialog::Chooser previous = FileDialog::setChooser({});
        CapturedReports captured;
        TOkno window;
        const QString missing = QDir::current().absoluteFilePath(u"brak.txt"_s);
        bool typed = false;
        // Triggering Otwórz blocks until the dialog closes, so the typing is queued beforehand and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(0, qApp, [&typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // This is the object name Qt gives the name field of its own file dialog; if the field
            // is not found, typed stays false and the test fails below.
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)) {
                name->setText(u"brak.txt"_s);
                QTest::keyClick(name, Qt::Key_Return);
                typed = true;
            }
            // A dialog that refused the name would wait for ever.
            if (dialog->isVisible())
                dialog->reject();
        });
        item(window, u"Otwrz1"_s)->trigger();
        // Restored before the first check, because a failing QVERIFY leaves the function at once
        // and later tests would then get the real dialog.
        FileDialog::setChooser(previous);

        QVERIFY(typed);
        QCOMPARE(captured.reports, QStringList{u"Wersopis|Cannot open file "_s + missing + u'.'});
        QCOMPARE(window.AktualnyPlik(), missing);
        QCOMPARE(window.Tekst->memoText(), introductionInMemo);
        // Only the current file has changed: the memo and the panel still belong to the
        // introduction, as nothing was loaded.
        QCOMPARE(window.panelText(1), u"Informacje"_s);
        window.Tekst->setMemoText("nowa\r\n");
        item(window, u"Zapisz3"_s)->trigger();
        QCOMPARE(fileContent(missing), QByteArray("nowa\r\n"));
    }

    // Saving into a folder the user may not write to: no temporary file can be made beside
    // the file, so it is written in place, and a short write there is still reported.
    void saveInFolderWithoutWritePermission_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("whole write") << false;
        QTest::newRow("short write") << true;
    }

    void saveInFolderWithoutWritePermission()
    {
        QFETCH(bool, diskFull);
        const QString folder = inFolder(u"@/zamknieta"_s);
        const QString path = folder + u"/syg1.txt"_s;
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(path, "Poprzednia\r\n"));
        // Without the write permission no new file can be made in the folder, but files in it can
        // still be listed and opened.
        const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther;
        // The save may run as another user than the one who made the file, so the file itself has
        // to be writable for everyone.
        const QFile::Permissions everyoneWrites = QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::WriteGroup |
                                                  QFile::ReadOther | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(path, everyoneWrites));
        QVERIFY(QFile::setPermissions(folder, readAndEnter));
        // The folder above needs the same read and enter rights for others, or that user could not
        // reach the file at all. The owner keeps the right to write there.
        QVERIFY(QFile::setPermissions(QDir::currentPath(), readAndEnter | QFile::WriteOwner));
        const QByteArray edited = QByteArray("Nowa tre\x9c\xe6\r\n").repeated(300);

        // The lambda reports by number: 0 for success, 1 for wrong reports, 2 for a changed memo.
        // Qt Test's checks can't be used inside it, since on failure they return without a value.
        const int result = platform::testing::runWithPermissionsEnforced([&] {
            ScriptedDialogs dialogs;
            dialogs.answers << path;
            CapturedReports captured;
            TOkno window;
            item(window, u"Otwrz1"_s)->trigger();
            window.Tekst->setMemoText(edited);
            {
                // The limit covers the save alone and is lifted before the reports are compared
                // and printed.
                std::optional<platform::testing::FileSizeLimit> limit;
                if (diskFull)
                    limit.emplace(64);
                item(window, u"Zapisz3"_s)->trigger();
            }
            const QStringList expected =
                diskFull ? QStringList{u"Wersopis|Stream write error."_s} : QStringList{};
            if (captured.reports != expected) {
                qWarning() << "reports:" << captured.reports;
                return 1;
            }
            return window.Tekst->memoText() == edited ? 0 : 2;
        });
        // The write permission is given back before any check or skip can leave the function, so
        // that the folder can be emptied afterwards.
        QVERIFY(QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner));
        // A negative result means the lambda could not be run with permissions enforced; the test
        // is then skipped rather than failed.
        if (result < 0)
            QSKIP("no unprivileged user to save as");
        QCOMPARE(result, 0);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList{u"syg1.txt"_s});
        // Written in place, the old text is gone even when the write falls short. The file then
        // holds the first 64 bytes: five lines of 12 and the word "Nowa".
        QCOMPARE(fileContent(path), diskFull ? edited.left(64) : edited);
    }
};

QTEST_MAIN(TestOknoFiles)
#include "tst_okno_files.moc"
