// SPDX-License-Identifier: MIT
#include "core/contactbook.h"

#include "platform/cp1250.h"
#include "platform/error.h"

#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace depko;
using namespace testsupport;

// Checks the contact book as bytes and as a file on disk, without a window. The reading and lookup
// tests build a book in memory and take their cases from the rows of a `_data` slot. The tests
// that touch the disk make a temporary folder of their own, so nothing passes from one test to the
// next. The failed-write test puts one obstacle at a time in the way of a save, then looks at what
// is left on disk.
Q_DECLARE_METATYPE(QList<QByteArray>)

enum class WriteFault
{
    // A plain file stands where the first folder of the path should be.
    FolderBlocked,
    ReadOnly,
    // Played by a limit on file size, so that writing begins and then breaks off.
    DiskFull
};

class TestContactBook : public QObject
{
    Q_OBJECT

private slots:
    void readsLines_data();
    void readsLines();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void changesKeepOrder();
    void missingFileIsEmpty();
    void firstSaveCreatesFolders();
    void failedWriteKeepsOldBook_data();
    void failedWriteKeepsOldBook();
    void unreadableFileIsAnError();
};

void TestContactBook::readsLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
    // What toBytes() gives back: whatever breaks the file had, each line ends in CRLF, the last
    // one too.
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("crlf") << QByteArray("Anna=601000111\r\nJan=602\r\n")
                          << QList<QByteArray>{"Anna=601000111", "Jan=602"}
                          << QByteArray("Anna=601000111\r\nJan=602\r\n");
    QTest::newRow("lf from another editor")
        << QByteArray("Anna=1\nJan=2\n") << QList<QByteArray>{"Anna=1", "Jan=2"}
        << QByteArray("Anna=1\r\nJan=2\r\n");
    QTest::newRow("lone cr, no last break")
        << QByteArray("Anna=1\rJan=2") << QList<QByteArray>{"Anna=1", "Jan=2"}
        << QByteArray("Anna=1\r\nJan=2\r\n");
    QTest::newRow("line without = and empty line kept")
        << QByteArray("Jan\r\n\r\nEwa=3=4\r\n") << QList<QByteArray>{"Jan", "", "Ewa=3=4"}
        << QByteArray("Jan\r\n\r\nEwa=3=4\r\n");
    // The length is passed because the constructor would otherwise stop at the first nul. The text
    // has 19 bytes and the 20th is the literal's own closing nul.
    QTest::newRow("nul ends the text")
        << QByteArray("Anna=1\r\nJan=2\0Ewa=3", 20) << QList<QByteArray>{"Anna=1", "Jan=2"}
        << QByteArray("Anna=1\r\nJan=2\r\n");
}

void TestContactBook::readsLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, written);
    const ContactBook book = ContactBook::fromBytes(file);
    QCOMPARE(book.lines(), lines);
    QCOMPARE(book.toBytes(), written);
}

void TestContactBook::lookupIgnoresCase_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("number");
    QTest::newRow("same case") << QByteArray("Anna") << QByteArray("601000111");
    QTest::newRow("other case") << QByteArray("aNNA") << QByteArray("601000111");
    // Case is ignored for Windows-1250 letters beyond ASCII too. The line splits at its first "=",
    // so "łukasz=602=2" has the number "602=2".
    QTest::newRow("polish capitals") << cp(u"ŁUKASZ"_s) << QByteArray("602=2");
    QTest::newRow("first of two") << QByteArray("ewa") << QByteArray("1");
    QTest::newRow("missing") << QByteArray("Zenon") << QByteArray();
    QTest::newRow("empty name matches line without =") << QByteArray() << QByteArray();
}

void TestContactBook::lookupIgnoresCase()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, number);
    const ContactBook book = ContactBook::fromBytes("Jan\r\nANNA=601000111\r\n" + cp(u"łukasz"_s) +
                                                    "=602=2\r\nEwa=1\r\newa=2\r\n");
    QCOMPARE(book.numberFor(name), number);
}

void TestContactBook::changesKeepOrder()
{
    ContactBook book = ContactBook::fromBytes("Anna=1\r\nJan\r\nEwa=3\r\n");
    // A replaced line keeps its place but takes the new spelling of the name. The index for
    // remove() is looked up only after the other changes, since an index holds only for the book
    // as it stands.
    book.replace(book.indexOf("anna"), "anna", "602000222");
    book.append("Zenon", "501");
    book.remove(book.indexOf("EWA"));
    QCOMPARE(book.lines(), (QList<QByteArray>{"anna=602000222", "Jan", "Zenon=501"}));
}

void TestContactBook::missingFileIsEmpty()
{
    QTemporaryDir dir;
    // The folder is missing as well as the file, and neither is an error: this is the state before
    // the first save.
    QVERIFY(loadContactBook(dir.filePath(u"none/SMSBook.txt"_s)).lines().isEmpty());
}

void TestContactBook::firstSaveCreatesFolders()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kalwex/tools/SMSBook.txt"_s);
    ContactBook book;
    book.append("Anna", "601000111");
    saveContactBook(path, book);
    QCOMPARE(readFile(path), QByteArray("Anna=601000111\r\n"));
    QCOMPARE(loadContactBook(path).lines(), book.lines());
}

void TestContactBook::failedWriteKeepsOldBook_data()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // %1 is the full path
    QTest::newRow("folder cannot be made")
        << WriteFault::FolderBlocked << u"kalwex/tools/SMSBook.txt"_s << u"Cannot create file %1"_s;
    QTest::newRow("read-only file")
        << WriteFault::ReadOnly << u"SMSBook.txt"_s << u"Cannot create file %1"_s;
    QTest::newRow("disk fills up")
        << WriteFault::DiskFull << u"SMSBook.txt"_s << u"Stream write error"_s;
}

// Whatever stops the write, the error names the file and the book on disk stays as it was.
void TestContactBook::failedWriteKeepsOldBook()
{
    QFETCH(WriteFault, fault);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // A file where the folder should be: the folder chain cannot be made.
    const QString blocker = dir.filePath(u"kalwex"_s);
    // Made for every fault, not just the blocked folder, so the count at the end is one file (the
    // blocker) or two (the blocker and the book).
    QVERIFY(writeFile(blocker, "not a folder"));
    const QString path = dir.filePath(name);
    const QByteArray old = "Jan=602\r\n" + cp(u"Łucja=3"_s) + "\r\n";
    if (fault != WriteFault::FolderBlocked)
        QVERIFY(writeFile(path, old));
    if (fault == WriteFault::ReadOnly)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));

    ContactBook book = ContactBook::fromBytes(old);
    // The new lines take 410 bytes on top of the old 18, well past the limit of 64 that the
    // full-disk case sets.
    for (int i = 0; i < 20; ++i)
        book.append("Kontakt" + QByteArray::number(i), "601000111");
    // Stays empty when nothing is thrown, so a save that wrongly succeeds fails the comparison
    // below.
    QString message;
    {
        // Engaged for the full disk alone. The inner block ends its life before the files are
        // checked.
        std::optional<FileSizeLimit> limit;
        if (fault == WriteFault::DiskFull)
            limit.emplace(64);
        try {
            saveContactBook(path, book);
        } catch (const platform::Error &e) {
            message = e.message();
        }
    }
    // The full-disk text has no %1, so arg() leaves it as it is and no path is expected in it.
    QCOMPARE(message, error.arg(path));
    QCOMPARE(readFile(blocker), QByteArray("not a folder"));
    if (fault == WriteFault::FolderBlocked)
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(readFile(path), old);
    // No half-written copy is left beside the book.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
             fault == WriteFault::FolderBlocked ? 1 : 2);
}

void TestContactBook::unreadableFileIsAnError()
{
    QTemporaryDir dir;
    // A folder in the file's place exists but cannot be read as a file.
    const QString path = dir.filePath(u"SMSBook.txt"_s);
    QVERIFY(QDir().mkpath(path));
    QVERIFY_THROWS_EXCEPTION(platform::Error, loadContactBook(path));
}

// No widget is used here, so the test needs no display.
QTEST_GUILESS_MAIN(TestContactBook)
#include "tst_contactbook.moc"
