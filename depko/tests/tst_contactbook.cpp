// SPDX-License-Identifier: MIT
#include "contactbook.h"
#include "credits.h"
#include "proimagegeometry.h"

#include "platform/cp1250.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QByteArray cp(const QString &text)
{
    return platform::toCp1250(text);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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
    void failedWriteKeepsOldBook();
    void unreadableFileIsAnError();
    void pictureRect_data();
    void pictureRect();
    void pictureCoversControl_data();
    void pictureCoversControl();
    void creditsCycle();
};

void TestContactBook::readsLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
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
    book.replace(book.indexOf("anna"), "anna", "602000222");
    book.append("Zenon", "501");
    book.remove(book.indexOf("EWA"));
    QCOMPARE(book.lines(), (QList<QByteArray>{"anna=602000222", "Jan", "Zenon=501"}));
}

void TestContactBook::missingFileIsEmpty()
{
    QTemporaryDir dir;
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

void TestContactBook::failedWriteKeepsOldBook()
{
    QTemporaryDir dir;
    // A file where the folder should be: the folder chain cannot be made.
    writeFile(dir.filePath(u"kalwex"_s), "not a folder");
    const QString blocked = dir.filePath(u"kalwex/tools/SMSBook.txt"_s);
    ContactBook book;
    book.append("Anna", "1");
    try {
        saveContactBook(blocked, book);
        QFAIL("the write should fail");
    } catch (const platform::Error &error) {
        QCOMPARE(error.message(), u"Cannot create file "_s + blocked);
    }

    // A read-only book is not replaced, and what it held stays whole.
    const QString path = dir.filePath(u"SMSBook.txt"_s);
    writeFile(path, "Jan=602\r\nEwa=3\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY_THROWS_EXCEPTION(platform::Error, saveContactBook(path, book));
    QCOMPARE(readFile(path), QByteArray("Jan=602\r\nEwa=3\r\n"));
}

void TestContactBook::unreadableFileIsAnError()
{
    QTemporaryDir dir;
    // A folder in the file's place exists but cannot be read as a file.
    const QString path = dir.filePath(u"SMSBook.txt"_s);
    QVERIFY(QDir().mkpath(path));
    QVERIFY_THROWS_EXCEPTION(platform::Error, loadContactBook(path));
}

void TestContactBook::pictureRect_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("stretch fills")
        << QSize(299, 59) << QSize(213, 46) << true << true << QRect(0, 0, 299, 59);
    QTest::newRow("centred, odd difference")
        << QSize(299, 59) << QSize(213, 46) << false << true << QRect(43, 6, 213, 46);
    QTest::newRow("centred larger picture")
        << QSize(10, 10) << QSize(15, 13) << false << true << QRect(-2, -1, 15, 13);
    QTest::newRow("top-left") << QSize(299, 59) << QSize(213, 46) << false << false
                              << QRect(0, 0, 213, 46);
}

void TestContactBook::pictureRect()
{
    QFETCH(QSize, control);
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QRect, rect);
    QCOMPARE(depko::pictureRect(control, picture, stretch, center), rect);
}

void TestContactBook::pictureCoversControl_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("stretched") << QSize(10, 10) << true << false << true;
    QTest::newRow("stretched transparent") << QSize(10, 10) << true << true << false;
    QTest::newRow("smaller, not stretched") << QSize(100, 10) << false << false << false;
    QTest::newRow("narrower, not stretched") << QSize(10, 100) << false << false << false;
    QTest::newRow("as large") << QSize(100, 50) << false << false << true;
}

void TestContactBook::pictureCoversControl()
{
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, transparent);
    QFETCH(bool, opaque);
    QCOMPARE(depko::pictureCoversControl(QSize(100, 50), picture, stretch, transparent), opaque);
}

void TestContactBook::creditsCycle()
{
    const QList<QByteArray> lines = creditLines();
    QCOMPARE(lines.size(), 27);
    QCOMPARE(lines[19], QByteArray("ZAPRASZAMY"));
    QCOMPARE(lines[4], cp(u"Ten program to tylko część większego programu"_s));
    QCOMPARE(lines[8], cp(u"który można zassać z naszej strony:"_s));
    QCOMPARE(creditsTop(0, 63, 13, 27), 63);
    QCOMPARE(creditsTop(10, 63, 13, 27), 53);
    const int cycle = depko::creditsCycle(63, 13, 27);
    QCOMPARE(creditsTop(cycle - 1, 63, 13, 27), 63 - (cycle - 1)); // last line just leaving the top
    QCOMPARE(creditsTop(cycle, 63, 13, 27), 63);                   // and again from the start
}

QTEST_GUILESS_MAIN(TestContactBook)
#include "tst_contactbook.moc"
