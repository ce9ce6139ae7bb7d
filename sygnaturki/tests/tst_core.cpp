// SPDX-License-Identifier: MIT
#include "core/collections.h"
#include "core/editorsession.h"
#include "core/replacerule.h"
#include "core/signaturecheck.h"
#include "core/textformat.h"
#include "core/windowlayout.h"
#include "workfolder.h"

#include "platform/cp1250.h"
#include "platform/error.h"
#include "platform/testing/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sygnaturki;

// Checks the editor's core without a window: text conversion on load and save, the session that
// ties files to the memo, signature warnings, searching and window geometry. Many cases are
// tables: a _data slot declares typed columns and adds rows, and the slot of the same name fetches
// one row by column name, so names and types must agree in both. Session cases drive EditorSession
// against FakeMemo and compare the memo, the session's two file names and the bytes on disk. The
// declaration here lets an optional range travel in a table column.
Q_DECLARE_METATYPE(std::optional<sygnaturki::MemoRange>)

using platform::testing::errorOf;

namespace {

// The memo and status bar of a build without a window.
struct FakeMemo : MemoAccess
{
    QByteArray text = "Wersopis...";
    platform::TextEncoding encoding = platform::TextEncoding::Cp1250;
    QString panel = u"Informacje"_s;
    QByteArray memoText() const override { return text; }
    platform::TextEncoding memoEncoding() const override { return encoding; }
    // Text and character set change together, and memoEncoding() then hands back the set of the
    // last loaded file, which sessionKeepsTheCharacterSet expects the next save to write in.
    void setMemoText(const TextFile &file) override
    {
        text = file.text;
        encoding = file.encoding;
    }
    void setSecondPanel(const QString &newText) override { panel = newText; }
};

} // namespace

// QtTest takes the tests from the private slots and calls init before each table row as well as
// before each plain case, so files written by one row are not there for the next.
class TestCore : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;

private slots:
    void init()
    {
        // Every case starts in an empty working folder, as the collections are looked up there.
        QVERIFY(m_folder.enterEmpty());
    }

    void memoTextFromFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("memo");
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("CR LF stays") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        // The LF makes one break, and the CR after it, having no LF of its own, makes a second.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        // The first CR stands alone and the second pairs with the LF, so three bytes give two
        // breaks, not one or three.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("no break added at end") << QByteArray("a") << QByteArray("a");
        // The explicit length of 7 is needed because a QByteArray built from a bare literal would
        // itself stop at the NUL, and the row would no longer test the conversion.
        QTest::newRow("NUL ends the text") << QByteArray("ab\0cd\r\n", 7) << QByteArray("ab");
        QTest::newRow("NUL first") << QByteArray("\0abc", 4) << QByteArray();
        // The LF lies behind the NUL and so is not part of the text; the CR counts as a lone one
        // and is completed to CR LF.
        QTest::newRow("CR before NUL") << QByteArray("a\r\0\nb", 5) << QByteArray("a\r\n");
        // "Zażółć gęślą jaźń" in Windows-1250, plus bytes Latin-1 would read differently.
        QTest::newRow("Polish bytes untouched")
            << QByteArray("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\n\x8a\x8c\x8f\xa3\xa5")
            << QByteArray("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\n\x8a\x8c\x8f\xa3\xa5");
        QTest::newRow("control and high bytes")
            << QByteArray("\x01\t\x7f\x81\x98\xff") << QByteArray("\x01\t\x7f\x81\x98\xff");
    }
    void memoTextFromFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, memo);
        QCOMPARE(sygnaturki::memoTextFromFile(file), memo);
    }

    void capacity_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("fits");
        const QByteArray full(sygnaturki::memoCapacity, 'x');
        QTest::newRow("exactly the capacity") << full << true;
        QTest::newRow("one over") << full + 'x' << false;
        // The limit applies after conversion: this file has exactly memoCapacity bytes, but its LF
        // becomes CR LF and the text would be one byte too long.
        QTest::newRow("LF growing past it") << QByteArray(sygnaturki::memoCapacity - 1, 'x') + '\n'
                                            << false;
        // The file is 101 bytes over the capacity, yet the text before the NUL fills it exactly,
        // so nothing is refused.
        QTest::newRow("rest after NUL ignored") << full + '\0' + QByteArray(100, 'y') << true;
    }
    void capacity()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, fits);
        const QString error = errorOf([&] { sygnaturki::memoTextFromFile(file); });
        QCOMPARE(error, fits ? QString() : u"Text exceeds memo capacity"_s);
    }

    void loadStopsAtTheFirstNul()
    {
        // An endless device: reading it whole would never end, its first byte ends the text.
        QCOMPARE(loadTextFile(u"/dev/zero"_s).text, QByteArray());
        // The NUL in a later read chunk still ends the text there.
        QByteArray file(200 * 1024, 'x');
        file[150 * 1024] = '\0';
        QVERIFY(writeFile(u"nul.txt"_s, file));
        QCOMPARE(loadTextFile(u"nul.txt"_s).text, QByteArray(150 * 1024, 'x'));
    }

    void saveWritesBytesUnchanged()
    {
        // The literal is split before "ca" because a hex escape takes in every hex digit that
        // follows: \xf1ca would be read as one oversized character.
        const QByteArray text("Pozdrawiam\r\n\xa3ukasz \x9c\r\nbez ko\xf1"
                              "ca");
        saveTextFile(u"out.txt"_s, text);
        QCOMPARE(fileContent(u"out.txt"_s), text);
        QCOMPARE(loadTextFile(u"out.txt"_s).text, text);
        // Saving empty text over the longer file must leave zero bytes, not the old content's
        // tail.
        saveTextFile(u"out.txt"_s, {});
        QCOMPARE(fileContent(u"out.txt"_s), QByteArray());
    }

    // UTF-8 files (a mark, or valid UTF-8 with a multi-byte sequence) load as UTF-8 without
    // their mark; every other file as Windows-1250; the line-break rules hold for both.
    void textFileFromBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<platform::TextEncoding>("encoding");
        using E = platform::TextEncoding;
        QTest::newRow("windows-1250")
            << QByteArray("-- \n\xa3ukasz") << QByteArray("-- \r\n\xa3ukasz") << E::Cp1250;
        // Plain ASCII is valid UTF-8 as well, but without a mark or a multi-byte sequence it
        // counts as Windows-1250.
        QTest::newRow("ascii") << QByteArray("-- \r\nJan") << QByteArray("-- \r\nJan") << E::Cp1250;
        QTest::newRow("utf-8") << QByteArray("-- \n\xc5\x81ukasz")
                               << QByteArray("-- \r\n\xc5\x81ukasz") << E::Utf8;
        QTest::newRow("utf-8 with its mark")
            << QByteArray("\xef\xbb\xbf-- \r\n\xc5\x81ukasz") << QByteArray("-- \r\n\xc5\x81ukasz")
            << E::Utf8WithBom;
        // The text is empty but the mark is still remembered, so saving this memo back writes the
        // mark again.
        QTest::newRow("only the mark")
            << QByteArray("\xef\xbb\xbf") << QByteArray() << E::Utf8WithBom;
        // Two Windows-1250 letters that happen to be valid UTF-8 ("Ă“" is "Ó") read as UTF-8.
        QTest::newRow("windows-1250 that is valid utf-8")
            << QByteArray("\xc3\x93") << QByteArray("\xc3\x93") << E::Utf8;
        // The bytes after the NUL take no part in the choice: 0xA3 would make the whole file
        // invalid UTF-8, but the two bytes before the NUL decide.
        QTest::newRow("utf-8 before a NUL, anything after")
            << QByteArray("\xc5\x81\0\xa3", 4) << QByteArray("\xc5\x81") << E::Utf8;
        QTest::newRow("invalid utf-8 before a NUL")
            << QByteArray("\xa3\0\xc5\x81", 4) << QByteArray("\xa3") << E::Cp1250;
    }
    void textFileFromBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, memo);
        QFETCH(platform::TextEncoding, encoding);
        // The parentheses around the TextFile value keep the comma in its braces from splitting
        // the macro's arguments.
        QCOMPARE(sygnaturki::textFileFromBytes(file), (TextFile{memo, encoding}));
        // Saved back, the file loads the same: the mark is written again where there was one.
        saveTextFile(u"back.txt"_s, memo, encoding);
        QCOMPARE(loadTextFile(u"back.txt"_s), (TextFile{memo, encoding}));
        QCOMPARE(fileContent(u"back.txt"_s).startsWith("\xef\xbb\xbf"),
                 encoding == platform::TextEncoding::Utf8WithBom);
    }

    // The session saves in the character set of what it loaded, to every file it saves to.
    void sessionKeepsTheCharacterSet()
    {
        const QByteArray utf8("-- \r\n\xc5\x81ukasz \xe2\x82\xac\r\n");
        QVERIFY(writeFile(u"syg1.txt"_s, "\xef\xbb\xbf" + utf8));
        FakeMemo memo;
        EditorSession session(memo);
        session.loadCollection(collections[Syg1]);
        QCOMPARE(memo.text, utf8);
        QCOMPARE(memo.encoding, platform::TextEncoding::Utf8WithBom);
        session.saveCollection();
        QCOMPARE(fileContent(u"syg1.txt"_s), "\xef\xbb\xbf" + utf8);
        // The set belongs to what the memo holds and not to a file name, so a file that did not
        // exist before gets the mark too.
        session.saveAs(u"kopia.txt"_s);
        QCOMPARE(fileContent(u"kopia.txt"_s), "\xef\xbb\xbf" + utf8);
        session.newDocument();
        QCOMPARE(memo.encoding, platform::TextEncoding::Utf8WithBom);
        QVERIFY(writeFile(u"syg2.txt"_s, "\xa3ukasz"));
        session.loadCollection(collections[Syg2]);
        QCOMPARE(memo.encoding, platform::TextEncoding::Cp1250);
        session.saveCollection();
        QCOMPARE(fileContent(u"syg2.txt"_s), QByteArray("\xa3ukasz"));
    }

    // Line and column of the caret, and the warnings for the signature block it is in.
    void signatureStatus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretIndex");
        QTest::addColumn<QString>("panel");
        // Four lines after the delimiter, the most a block may have; rows append to it to step
        // over the limit or to show what is not counted.
        const QString four = u"-- \r\nJan\r\nul. Zmyślona 7\r\n00-000 Łódź\r\ntel. 0 22"_s;
        QTest::newRow("no block") << u"Ala ma kota"_s << 0 << 4 << u"1:5 Windows-1250"_s;
        QTest::newRow("before the first delimiter")
            << u"wstęp\r\n-- \r\n1\r\n2\r\n3\r\n4\r\n5"_s << 0 << 0 << u"1:1 Windows-1250"_s;
        QTest::newRow("four lines keep the rule") << four << 2 << 3 << u"3:4 Windows-1250"_s;
        QTest::newRow("five lines")
            << four + u"\r\nfaks"_s << 1 << 0 << u"2:1 Windows-1250 ! wierszy: 5 (maks. 4)"_s;
        QTest::newRow("on the delimiter line")
            << four + u"\r\nfaks"_s << 0 << 3 << u"1:4 Windows-1250 ! wierszy: 5 (maks. 4)"_s;
        QTest::newRow("trailing empty lines do not count")
            << four + u"\r\n\r\n\r\n"_s << 1 << 0 << u"2:1 Windows-1250"_s;
        QTest::newRow("an empty line inside counts")
            << u"-- \r\n1\r\n\r\n3\r\n4\r\n5"_s << 1 << 0
            << u"2:1 Windows-1250 ! wierszy: 5 (maks. 4)"_s;
        // The caret's block has two lines and gives no warning, although the block after the
        // second delimiter has five; the next row puts the caret there.
        QTest::newRow("the next delimiter ends the block")
            << u"-- \r\n1\r\n2\r\n-- \r\n1\r\n2\r\n3\r\n4\r\n5"_s << 2 << 0
            << u"3:1 Windows-1250"_s;
        QTest::newRow("the second block") << u"-- \r\n1\r\n2\r\n-- \r\n1\r\n2\r\n3\r\n4\r\n5"_s << 5
                                          << 0 << u"6:1 Windows-1250 ! wierszy: 5 (maks. 4)"_s;
        // The caret behind the 80th character stands in column 81, but the warning goes by the
        // line's width, which is just at the limit.
        QTest::newRow("80 columns fit")
            << u"-- \r\n"_s + QString(80, u'x') << 1 << 80 << u"2:81 Windows-1250"_s;
        QTest::newRow("81 columns") << u"-- \r\na\r\n"_s + QString(81, u'x') << 1 << 0
                                    << u"2:1 Windows-1250 ! wiersz 3 ponad 80 kolumn"_s;
        QTest::newRow("Polish letters are one column each")
            << u"-- \r\n"_s + u"ł"_s.repeated(80) << 1 << 80 << u"2:81 Windows-1250"_s;
        // Each emoji is a surrogate pair, so 80 of them take 160 index steps but 80 columns, and
        // the caret after the last is in column 81.
        QTest::newRow("an emoji is one column")
            << u"-- \r\n"_s + u"\U0001F600"_s.repeated(80) << 1 << 160 << u"2:81 Windows-1250"_s;
        // The letters ab fill columns 1 and 2, the tab fills up to 8, c makes 9, and the two
        // further tabs fill up to 16 and 24, so the caret before X is in column 25.
        QTest::newRow("tabs to 8-column stops")
            << u"-- \r\nab\tc\t\tX"_s << 1 << 6 << u"2:25 Windows-1250"_s;
        // The tab takes the line from 75 columns to 80 and the X makes 81, though the line holds
        // just 77 characters.
        QTest::newRow("a tab taking the line past 80")
            << u"-- \r\n"_s + QString(75, u'x') + u"\tX"_s << 1 << 0
            << u"2:1 Windows-1250 ! wiersz 2 ponad 80 kolumn"_s;
        QTest::newRow("delimiter without its blank")
            << u"--\r\nJan"_s << 1 << 3 << u"2:4 Windows-1250 ! \"--\" bez spacji"_s;
        // With two blanks the line is no delimiter, so there is no block and the five lines below
        // it go uncounted.
        QTest::newRow("dashes with more after them are text")
            << u"--  \r\n1\r\n2\r\n3\r\n4\r\n5"_s << 1 << 0 << u"2:1 Windows-1250"_s;
        QTest::newRow("every warning at once")
            << u"--\r\n1\r\n2\r\n3\r\n4\r\n"_s + QString(90, u'y') << 5 << 90
            << u"6:91 Windows-1250 ! wierszy: 5 (maks. 4), wiersz 6 ponad 80 kolumn, "
               u"\"--\" bez spacji"_s;
    }
    void signatureStatus()
    {
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(int, caretIndex);
        QFETCH(QString, panel);
        const SignatureStatus status = sygnaturki::signatureStatus(text, caretLine, caretIndex);
        QCOMPARE(signatureStatusText(status, platform::TextEncoding::Cp1250), panel);
    }

    void fileErrors_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("load missing")
            << u"load"_s << u"syg1.txt"_s << u"Cannot open file syg1.txt"_s;
        QTest::newRow("load folder") << u"load"_s << u"folder"_s << u"Cannot open file folder"_s;
        // The name is put after the message's last blank, so an empty name leaves a message ending
        // in that blank; startUpWithoutIntroduction meets the same text.
        QTest::newRow("save empty name") << u"save"_s << QString() << u"Cannot create file "_s;
        QTest::newRow("save missing folder")
            << u"save"_s << u"nie/ma.txt"_s << u"Cannot create file nie/ma.txt"_s;
    }
    void fileErrors()
    {
        QFETCH(QString, command);
        QFETCH(QString, path);
        QFETCH(QString, message);
        QVERIFY(QDir().mkdir(u"folder"_s));
        const QString error = errorOf([&] {
            if (command == u"load")
                loadTextFile(path);
            else
                saveTextFile(path, "abc");
        });
        QCOMPARE(error, message);
    }

    void failedSaveKeepsOldFile()
    {
        QVERIFY(writeFile(u"ro.txt"_s, "stare"));
        QVERIFY(QFile::setPermissions(u"ro.txt"_s, QFile::ReadOwner | QFile::ReadUser));
        QCOMPARE(errorOf([] { saveTextFile(u"ro.txt"_s, "nowe"); }),
                 u"Cannot create file ro.txt"_s);
        QCOMPARE(fileContent(u"ro.txt"_s), QByteArray("stare"));
    }

    void collectionTable()
    {
        // The file names are used exactly so: ASCII.txt alone has an upper-case stem.
        QStringList files;
        // Collects the names in table order, so the comparison below fixes the order as well as
        // the spelling; the enumerators used as indexes, such as Syg1 and Inne, rely on that
        // order.
        for (const Collection &row : collections)
            files << row.fileName;
        QCOMPARE(files, (QStringList{u"syg1.txt"_s, u"syg2.txt"_s, u"syg3.txt"_s, u"syg4.txt"_s,
                                     u"syg5.txt"_s, u"inne.txt"_s, u"ASCII.txt"_s}));
        QCOMPARE(collections[Inne].statusText, "Dorezeduva Niestandardowe"_L1);
        QCOMPARE(collections[AsciiArt].statusText, "ASCII Art"_L1);
    }

    void collectionCommands()
    {
        QVERIFY(writeFile(u"info.txt"_s, "Wst\xea p\n"));
        QVERIFY(writeFile(u"syg2.txt"_s, "-- \nJan\n"));
        QVERIFY(writeFile(u"ASCII.txt"_s, ""));
        FakeMemo memo;
        EditorSession session(memo);
        QCOMPARE(session.currentFile(), QString());

        session.startUp();
        QCOMPARE(memo.text, QByteArray("Wst\xea p\r\n"));
        // Start-up shows info.txt but makes temp.txt the current file, so saveCollection() at this
        // point would write there and leave the introduction alone.
        QCOMPARE(session.currentFile(), u"temp.txt"_s);
        QCOMPARE(memo.panel, u"Informacje"_s);

        session.loadCollection(collections[Syg2]);
        QCOMPARE(memo.text, QByteArray("-- \r\nJan\r\n"));
        QCOMPARE(session.currentFile(), u"syg2.txt"_s);
        QCOMPARE(memo.panel, u"Dorezeduva 2 Wersowe"_s);

        // A missing collection changes nothing; "Zapisz" still goes to the earlier file and
        // writes the converted line breaks back.
        QCOMPARE(errorOf([&] { session.loadCollection(collections[Syg3]); }),
                 u"Cannot open file syg3.txt"_s);
        // loadCollection() changes the current file after a successful load, unlike open(), which
        // the documentFileName case shows changing it even when the load fails.
        QCOMPARE(session.currentFile(), u"syg2.txt"_s);
        QCOMPARE(memo.panel, u"Dorezeduva 2 Wersowe"_s);
        session.saveCollection();
        QCOMPARE(fileContent(u"syg2.txt"_s), QByteArray("-- \r\nJan\r\n"));

        // An empty collection empties the memo and counts as loaded.
        session.loadCollection(collections[AsciiArt]);
        QCOMPARE(memo.text, QByteArray());
        QCOMPARE(session.currentFile(), u"ASCII.txt"_s);
        QCOMPARE(memo.panel, u"ASCII Art"_s);
        QCOMPARE(fileContent(u"info.txt"_s), QByteArray("Wst\xea p\n"));
    }

    void startUpWithoutIntroduction()
    {
        FakeMemo memo;
        EditorSession session(memo);
        QCOMPARE(errorOf([&] { session.startUp(); }), u"Cannot open file info.txt"_s);
        QCOMPARE(memo.text, QByteArray("Wersopis..."));
        QCOMPARE(session.currentFile(), QString());
        QCOMPARE(errorOf([&] { session.saveCollection(); }), u"Cannot create file "_s);
        // reportText adds a full stop to the next two messages but leaves this one, which ends in
        // a blank, unchanged.
        QCOMPARE(platform::reportText(u"Cannot create file "_s), u"Cannot create file "_s);
        QCOMPARE(platform::reportText(u"Cannot open file info.txt"_s),
                 u"Cannot open file info.txt."_s);
        QCOMPARE(platform::reportText(u"Text exceeds memo capacity"_s),
                 u"Text exceeds memo capacity."_s);
    }

    void newThenSaveCollectionTruncates()
    {
        QVERIFY(writeFile(u"info.txt"_s, "intro"));
        QVERIFY(writeFile(u"syg1.txt"_s, "Pozdrawiam"));
        FakeMemo memo;
        EditorSession session(memo);
        session.startUp();
        session.loadCollection(collections[Syg1]);
        session.newDocument();
        QCOMPARE(memo.text, QByteArray());
        // newDocument() empties the memo but keeps the collection's name, so the save that follows
        // replaces the ten bytes of syg1.txt with none.
        QCOMPARE(session.currentFile(), u"syg1.txt"_s);
        session.saveCollection();
        QCOMPARE(fileContent(u"syg1.txt"_s), QByteArray());
    }

    // The session keeps two names: documentFileName() is what save() writes to, set by open() and
    // saveAs(), and currentFile() is what saveCollection() writes to, set by open() and by loading
    // a collection. The steps make the two differ and check them after a success, a failure and a
    // new document.
    void documentFileName()
    {
        QVERIFY(writeFile(u"info.txt"_s, "intro"));
        QVERIFY(writeFile(u"a.txt"_s, "A\n"));
        FakeMemo memo;
        EditorSession session(memo);
        session.startUp();
        const QString opened = QDir::current().absoluteFilePath(u"a.txt"_s);
        const QString missing = QDir::current().absoluteFilePath(u"brak.txt"_s);

        QVERIFY(!session.save()); // nothing named yet: the caller asks
        session.open(opened);
        QCOMPARE(session.documentFileName(), opened);
        QCOMPARE(session.currentFile(), opened);
        QCOMPARE(memo.panel, u"ASCII Art plik..."_s);
        memo.text = "zmienione";
        QVERIFY(session.save());
        QCOMPARE(fileContent(opened), QByteArray("zmienione"));

        // A failed open already made the path current, and nothing else.
        QCOMPARE(errorOf([&] { session.open(missing); }), u"Cannot open file "_s + missing);
        QCOMPARE(session.currentFile(), missing);
        QCOMPARE(session.documentFileName(), opened);
        QCOMPARE(memo.text, QByteArray("zmienione"));

        session.saveAs(u"b.txt"_s);
        QCOMPARE(session.documentFileName(), u"b.txt"_s);
        QCOMPARE(session.currentFile(), missing);
        QCOMPARE(fileContent(u"b.txt"_s), QByteArray("zmienione"));

        // A failed save keeps the chosen name.
        QCOMPARE(errorOf([&] { session.saveAs(u"nie/ma.txt"_s); }),
                 u"Cannot create file nie/ma.txt"_s);
        // The name is taken although nothing was written, so a following save() would go to the
        // same path instead of leaving the caller to ask.
        QCOMPARE(session.documentFileName(), u"nie/ma.txt"_s);

        session.newDocument();
        // newDocument() forgets this name, so save() returns false again, while the current file
        // stays.
        QCOMPARE(session.documentFileName(), QString());
        QCOMPARE(session.currentFile(), missing);
        QVERIFY(!session.save());
    }

    void firstOccurrence_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<std::optional<MemoRange>>("range");
        // A range is a start and a length in memo positions, and the search stops at the first
        // match, so the second abc, at 4, is not reported.
        QTest::newRow("first of two")
            << QByteArray("abc abc") << QByteArray("abc") << std::optional(MemoRange{0, 3});
        QTest::newRow("case-sensitive")
            << QByteArray("abc") << QByteArray("Abc") << std::optional<MemoRange>();
        QTest::newRow("empty find")
            << QByteArray("abc") << QByteArray() << std::optional<MemoRange>();
        // A CR LF pair counts as one position: x, break, y, break take 0 to 3, so the match starts
        // at 4, though its byte offset is 6.
        QTest::newRow("after line breaks")
            << QByteArray("x\r\ny\r\nmailto:a") << QByteArray("mailto:")
            << std::optional(MemoRange{4, 7});
        QTest::newRow("across a line break")
            << QByteArray("ab\r\ncd") << QByteArray("b\r\nc") << std::optional(MemoRange{1, 3});
        QTest::newRow("Polish letters byte-exact")
            << QByteArray("\xa5\xb9 \xb9") << QByteArray("\xb9") << std::optional(MemoRange{1, 1});
        QTest::newRow("not found")
            << QByteArray("abc") << QByteArray("abd") << std::optional<MemoRange>();
    }
    void firstOccurrence()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, find);
        QFETCH(std::optional<MemoRange>, range);
        QCOMPARE(sygnaturki::firstOccurrence(text, find), range);
        // Searched as characters, the same text gives the same range.
        QCOMPARE(
            sygnaturki::firstOccurrence(platform::fromCp1250(text), platform::fromCp1250(find)),
            range);
    }

    // Characters of any set, counted as the memo counts them (a pair of surrogates is two).
    void firstOccurrenceOfAnyCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<std::optional<MemoRange>>("range");
        QTest::newRow("after a letter outside windows-1250")
            << u"Ŝ\r\nab"_s << u"ab"_s << std::optional(MemoRange{2, 2});
        // The emoji takes positions 0 and 1 and the blank 2, which puts ab at 3.
        QTest::newRow("after an emoji")
            << u"\U0001F600 ab"_s << u"ab"_s << std::optional(MemoRange{3, 2});
        QTest::newRow("the emoji itself")
            << u"a\U0001F600"_s << u"\U0001F600"_s << std::optional(MemoRange{1, 2});
        QTest::newRow("case-sensitive") << u"ŝ"_s << u"Ŝ"_s << std::optional<MemoRange>();
    }
    void firstOccurrenceOfAnyCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(std::optional<MemoRange>, range);
        QCOMPARE(sygnaturki::firstOccurrence(text, find), range);
    }

    void notFoundMessage_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << u"abc"_s << u"Nie znaleziono \"abc\" w sygnaturkach."_s;
        QTest::newRow("empty") << QString() << u"Nie znaleziono \"\" w sygnaturkach."_s;
        // The searched text must be inserted as it is: its %1 and %2 must not be taken for
        // placeholders of QString::arg().
        QTest::newRow("percent signs")
            << u"%1 %2"_s << u"Nie znaleziono \"%1 %2\" w sygnaturkach."_s;
    }
    void notFoundMessage()
    {
        QFETCH(QString, find);
        QFETCH(QString, message);
        QCOMPARE(sygnaturki::notFoundMessage(find), message);
    }

    void editorLayout_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("memo");
        QTest::addColumn<QRect>("statusBar");
        // The heights add up to the client's: 25 for the control bar, 238 for the frame and 17 for
        // the status bar make 280. The memo lies inside the frame, 8 in from each side, 7 from its
        // top and 6 from its bottom.
        QTest::newRow("designed size") << QSize(410, 280) << QRect(0, 25, 410, 238)
                                       << QRect(8, 32, 394, 225) << QRect(0, 263, 410, 17);
        QTest::newRow("larger") << QSize(600, 400) << QRect(0, 25, 600, 358)
                                << QRect(8, 32, 584, 345) << QRect(0, 383, 600, 17);
    }
    void editorLayout()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, frame);
        QFETCH(QRect, memo);
        QFETCH(QRect, statusBar);
        const EditorLayout layout = sygnaturki::editorLayout(client);
        QCOMPARE(layout.controlBar, QRect(0, 0, client.width(), 25));
        QCOMPARE(layout.toolBar, QRect(11, 2, 397, 21));
        QCOMPARE(layout.frame, frame);
        QCOMPARE(layout.memo, memo);
        QCOMPARE(layout.statusBar, statusBar);
    }

    void holdsRightToLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("Polish") << u"-- \nŁukasz Żółkiewicz, tel. 600 100 200"_s << false;
        QTest::newRow("Greek, Cyrillic, an emoji") << u"αβγ жзи \U0001F600"_s << false;
        // Invisible marks count by their direction: U+200E runs left to right, and U+200F below is
        // its right-to-left twin.
        QTest::newRow("left-to-right mark") << u"abc\u200E"_s << false;
        QTest::newRow("Hebrew") << u"שלום"_s << true;
        QTest::newRow("Arabic after Latin") << u"Pozdrawiam, مرحبا"_s << true;
        QTest::newRow("right-to-left mark") << u"abc\u200F"_s << true;
        QTest::newRow("right-to-left embedding") << u"\u202Babc"_s << true;
        QTest::newRow("right-to-left isolate") << u"\u2067abc"_s << true;
        // U+10800 is stored as the pair D802 DC00, so the two halves must be joined before the
        // direction is looked up.
        QTest::newRow("past the basic plane") << u"\U00010800"_s << true;
        // The first half of the pair above, with no second half, forms no character and so has no
        // direction to find.
        QTest::newRow("a lone high surrogate") << u"a\xD802"_s << false;
    }

    void holdsRightToLeft()
    {
        QFETCH(QString, text);
        QFETCH(bool, holds);
        QCOMPARE(sygnaturki::holdsRightToLeft(text), holds);
    }

    void infoWindowPosition()
    {
        // The window is placed 20 pixels in from the right edge: 1024 - 126 - 20 = 878. On the
        // second screen the left edge counts as well: 1024 + 800 - 120 - 20 = 1684.
        QCOMPARE(sygnaturki::infoWindowPosition(QRect(0, 0, 1024, 768), 126), QPoint(878, 20));
        QCOMPARE(sygnaturki::infoWindowPosition(QRect(1024, 0, 800, 600), 120), QPoint(1684, 20));
    }

    void infoClientWidth_data()
    {
        QTest::addColumn<bool>("managerAddsButtons");
        QTest::addColumn<int>("titleBarHeight");
        QTest::addColumn<int>("width");
        QTest::newRow("frame as asked") << false << 19 << 120;
        // Two title-bar heights are added to the base width of 120: 120 + 2 * 19 = 158, and 120 +
        // 2 * 24 = 168 in the next row.
        QTest::newRow("added buttons, 19-pixel title bar") << true << 19 << 158;
        QTest::newRow("added buttons, 24-pixel title bar") << true << 24 << 168;
        QTest::newRow("added buttons, no title bar") << true << 0 << 120;
        // A height of -1 marks a frame that is not known; it must add nothing, not take 2 pixels
        // off.
        QTest::newRow("added buttons, frame not known") << true << -1 << 120;
    }

    void infoClientWidth()
    {
        QFETCH(bool, managerAddsButtons);
        QFETCH(int, titleBarHeight);
        QFETCH(int, width);
        QCOMPARE(sygnaturki::infoClientWidth(managerAddsButtons, titleBarHeight), width);
    }
};

// Starts just a QCoreApplication, so these tests run without a display; a case that needs widgets
// cannot go here.
QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
