// SPDX-License-Identifier: MIT
#include "core/fortunes.h"
#include "core/komunikaty.h"
#include "core/messageset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;
using alert::FileFormat;
using alert::RunTimeError;
using alert::TextEncoding;

// Test data columns are stored by meta-type, so both enums are declared to it. The macro
// specialises a Qt template and must stand outside every namespace.
Q_DECLARE_METATYPE(alert::FileFormat)
Q_DECLARE_METATYPE(alert::TextEncoding)

namespace {

// Turns a thrown RunTimeError into a number and text that one QCOMPARE can check together. An
// action that throws nothing gives 0 and an empty text, so a missing error fails the comparison;
// other exceptions pass through.
std::pair<int, QString> runTimeErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const RunTimeError &error) {
        return {error.number(), error.description()};
    }
    return {0, QString()};
}

// Splits the bytes with countFortunes and fortuneAt, so the two must agree: a count too low loses
// a message from the list and one too high adds an entry. Messages are numbered from 1.
QList<QByteArray> allFortunes(QByteArrayView bytes)
{
    QList<QByteArray> messages;
    const qint64 count = alert::countFortunes(bytes);
    for (qint64 nr = 1; nr <= count; ++nr)
        messages << alert::fortuneAt(bytes, nr);
    return messages;
}

} // namespace

// Writes small files into a temporary folder and checks how the alert functions split, classify,
// list and draw messages from them. Slots ending in _data fill a table, and Qt Test runs the slot
// of the same name once for each row.
class TestMessageSet : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls this before each test and each data row. The old folder is removed with
        // its files when its pointer is replaced, so rows can reuse a name such as komunikaty.dat.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void fortunes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("messages");
        QTest::newRow("one message, no separator")
            << QByteArray("Ala ma kota,\nkot ma Al\xc4\x99.\n")
            << QList<QByteArray>{"Ala ma kota,\r\nkot ma Al\xc4\x99."};
        QTest::newRow("two messages") << QByteArray("A\n%\nB\n") << QList<QByteArray>{"A", "B"};
        QTest::newRow("separators around")
            << QByteArray("%\nA\n%\nB\n%\n") << QList<QByteArray>{"A", "B"};
        QTest::newRow("no break after the last line")
            << QByteArray("A\n%\nB") << QList<QByteArray>{"A", "B"};
        // Between A and B stand a piece of white space and an empty one. Neither is counted, so B
        // is message 2.
        QTest::newRow("blank messages are none")
            << QByteArray("A\n%\n\n \t\n%\n%\nB\n%\n") << QList<QByteArray>{"A", "B"};
        QTest::newRow("CR LF file")
            << QByteArray("A\r\nA2\r\n%\r\nB\r\n") << QList<QByteArray>{"A\r\nA2", "B"};
        QTest::newRow("lone CR file")
            << QByteArray("A\rA2\r%\rB\r") << QList<QByteArray>{"A\r\nA2", "B"};
        // Only a line that is exactly one % separates: more text, a second % or spaces around it
        // make it a message.
        QTest::newRow("a per cent sign in a line is text")
            << QByteArray("Na 100%\n%\n%%\n%\n % \n") << QList<QByteArray>{"Na 100%", "%%", " % "};
        QTest::newRow("blank lines around a text go, inside it stay")
            << QByteArray("\n\nA\n\n  B\n\n%\n") << QList<QByteArray>{"A\r\n\r\n  B"};
        // The literal is broken before A, which would otherwise be read as one more hexadecimal
        // digit of the escape.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "A\n%\nB\n")
                                         << QList<QByteArray>{"A", "B"};
        // The lengths are given because a plain C string would end at the leading NUL. Of the 8
        // bytes the separator line and the last break go, and LF grows to CR LF, which leaves 6.
        QTest::newRow("NUL is a byte of the text")
            << QByteArray("\0A\nB\0\n%\n", 8) << QList<QByteArray>{QByteArray("\0A\r\nB\0", 6)};
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("separators only") << QByteArray("%\n%\n%") << QList<QByteArray>{};
    }
    void fortunes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, messages);
        QCOMPARE(allFortunes(file), messages);
        QCOMPARE(alert::fortuneAt(file, messages.size() + 1), QByteArray());
        // A NUL does not stop the splitting, but it keeps the file from counting as a fortune
        // file, and so does having no message at all.
        QCOMPARE(alert::isFortuneFile(file), !messages.isEmpty() && !file.contains('\0'));
    }

    void binaryIsNoFortuneFile()
    {
        QVERIFY(!alert::isFortuneFile(QByteArray("Tekst\n\0\x01\x02\n%\nB", 12)));
    }

    // Which reader a file gets: by its name, by whether it all reads as records, else fortunes.
    void fileFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<qint64>("count");
        QTest::newRow("komunikaty.dat") << u"komunikaty.dat"_s << QByteArray("T\r\nM\r\n1\r\n")
                                        << FileFormat::Records << qint64(1);
        QTest::newRow("records under another name")
            << u"moje.txt"_s << QByteArray("T\r\nM\r\n1\r\nT2\r\nM2\r\n4\r\n")
            << FileFormat::Records << qint64(2);
        QTest::newRow("fortunes") << u"cytaty"_s << QByteArray("A\n%\nB\nC\n%\nD\n")
                                  << FileFormat::Fortunes << qint64(3);
        // The second record has only the first of its three lines, so the file does not read as
        // records to its end. With no separator in it, all four lines then form one fortune.
        QTest::newRow("a record cut short makes a fortune file")
            << u"prawie"_s << QByteArray("T\r\nM\r\n1\r\nT2\r\n") << FileFormat::Fortunes
            << qint64(1);
        QTest::newRow("three lines without a kind")
            << u"wiersz"_s << QByteArray("Raz\nDwa\nTrzy\n") << FileFormat::Fortunes << qint64(1);
    }
    void fileFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(FileFormat, format);
        QFETCH(qint64, count);
        const QString path = write(name, file);
        const alert::MessageSource source = alert::examineMessageFile(path);
        QCOMPARE(source.path, path);
        QCOMPARE(source.format, format);
        QCOMPARE(source.count, count);
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // A file of neither kind is named by its full path, as a missing one is.
        QTest::newRow("binary") << u"obraz.png"_s << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                                << int(RunTimeError::TypeMismatch) << u"Type mismatch (%1)"_s;
        QTest::newRow("empty") << u"pusty"_s << QByteArray() << int(RunTimeError::TypeMismatch)
                               << u"Type mismatch (%1)"_s;
        QTest::newRow("separators only")
            << u"procenty"_s << QByteArray("%\n%\n") << int(RunTimeError::TypeMismatch)
            << u"Type mismatch (%1)"_s;
        // komunikaty.dat is always a message file of records, with their errors.
        QTest::newRow("komunikaty.dat of fortunes")
            << u"komunikaty.dat"_s << QByteArray("A\n%\nB\n") << int(RunTimeError::TypeMismatch)
            << u"Type mismatch (komunikaty.dat, line 3)"_s;
        QTest::newRow("empty komunikaty.dat")
            << u"komunikaty.dat"_s << QByteArray() << int(RunTimeError::InputPastEndOfFile)
            << u"Input past end of file (komunikaty.dat, line 1)"_s;
    }
    void badFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(int, number);
        QFETCH(QString, description);
        const QString path = write(name, file);
        // The full path takes the place of %1. The komunikaty.dat rows have no %1, so arg leaves
        // their text as it is.
        QCOMPARE(runTimeErrorOf([&] { alert::examineMessageFile(path); }),
                 std::make_pair(number, description.arg(path)));
    }

    void folderIsItsFilesButIndexes()
    {
        write(u"b"_s, "B\n");
        write(u"a"_s, "A\n");
        // a.dat and a.u8 stand beside a and are left out, yet komunikaty.dat is kept although it
        // has the same ending as a.dat.
        write(u"a.dat"_s, QByteArray("\0\0\0\2", 4));
        write(u"a.u8"_s, {});
        write(u"komunikaty.dat"_s, "T\r\nM\r\n1\r\n");
        write(u".ukryty"_s, "U\n");
        QVERIFY(QDir(m_dir->path()).mkdir(u"podfolder"_s));
        const QString other = write(u"inny.txt"_s, "I\n");
        QDir(m_dir->path()).rename(u"inny.txt"_s, u"podfolder/inny.txt"_s);
        const QString folder = m_dir->path();
        // The hidden file is left out and the subfolder is not entered: inny.txt is listed only
        // because its own path is passed, and it follows the folder's files as it does in the
        // argument.
        QCOMPARE(alert::messageFilesOf({folder, folder + u"/podfolder/inny.txt"_s}),
                 QStringList({folder + u"/a"_s, folder + u"/b"_s, folder + u"/komunikaty.dat"_s,
                              folder + u"/podfolder/inny.txt"_s}));
        Q_UNUSED(other);
    }

    void pathsThatGiveNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("missing") << u"brak"_s << int(RunTimeError::FileNotFound)
                                 << u"File not found (%1)"_s;
        QTest::newRow("empty folder") << u"pusty"_s << int(RunTimeError::InputPastEndOfFile)
                                      << u"Input past end of file (%1)"_s;
    }
    void pathsThatGiveNoFile()
    {
        QFETCH(QString, path);
        QFETCH(int, number);
        QFETCH(QString, description);
        QVERIFY(QDir(m_dir->path()).mkdir(u"pusty"_s));
        const QString full = m_dir->filePath(path);
        QCOMPARE(runTimeErrorOf([&] { alert::MessageSet set({full}); }),
                 std::make_pair(number, description.arg(full)));
    }

    void fortuneIsShownWithTheFilesName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TextEncoding>("encoding");
        // Each row's second message is the one checked. The file name comes back in the encoding
        // of the text, so the first letter of the caption is two bytes here and one byte, BF, in
        // the next row.
        QTest::newRow("UTF-8") << u"żarty"_s
                               << QByteArray("Pierwszy\n%\nZa\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n"
                                             "g\xc4\x99\xc5\x9bl\xc4\x85\n%\n")
                               << QByteArray("\xc5\xbc"
                                             "arty")
                               << QByteArray("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n"
                                             "g\xc4\x99\xc5\x9bl\xc4\x85")
                               << TextEncoding::Utf8;
        QTest::newRow("Windows-1250")
            << u"żarty"_s << QByteArray("Pierwszy\n%\nZa\xbf\xf3\xb3\xe6\ng\xea\x9cl\xb9\n")
            << QByteArray("\xbf"
                          "arty")
            << QByteArray("Za\xbf\xf3\xb3\xe6\r\ng\xea\x9cl\xb9") << TextEncoding::Windows1250;
        QTest::newRow("ASCII") << u"proste"_s << QByteArray("Raz\n%\nDwa\n") << QByteArray("proste")
                               << QByteArray("Dwa") << TextEncoding::Windows1250;
    }
    void fortuneIsShownWithTheFilesName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, text);
        QFETCH(TextEncoding, encoding);
        const alert::MessageSet set({write(name, file)});
        QCOMPARE(set.count(), qint64(2));
        const alert::Message shown = set.message(2);
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.style, 64);
        QCOMPARE(shown.encoding, encoding);
    }

    void recordOfAnyFileIsShownAsUsual()
    {
        const alert::MessageSet set(
            {write(u"a.txt"_s, "Jeden\r\nPierwszy\r\n1\r\n\r\nDrugi\r\n4\r\n")});
        QCOMPARE(set.count(), qint64(2));
        const alert::Message first = set.message(1);
        QCOMPARE(first.caption, QByteArray("Jeden"));
        QCOMPARE(first.text, QByteArray("Pierwszy"));
        QCOMPARE(first.style, 64);
        const alert::Message second = set.message(2);
        // The second record's first line is empty, so a default caption takes its place. Its kind
        // 4 gives style 36, where kind 1 above gave 64.
        QCOMPARE(second.caption, QByteArray("Bzdurnik"));
        QCOMPARE(second.style, 36);
        QCOMPARE(second.encoding, TextEncoding::Windows1250);
    }

    // Each message of all files is as likely as any other, however they are spread over files.
    void pickIsUniformOverAllMessages()
    {
        // Choosing a file first and then a message in it would draw this one about 2500 times in
        // 5000 instead of 500.
        const QString one = write(u"jeden"_s, "Tylko ten\n");
        QByteArray nine;
        for (int i = 2; i <= 10; ++i)
            nine += "Komunikat " + QByteArray::number(i) + "\n%\n";
        const QString many = write(u"wiele"_s, nine);
        const alert::MessageSet set({one, many});
        QCOMPARE(set.count(), qint64(10));
        // A fixed seed repeats the same draws on each run, so the result does not change by
        // chance.
        std::mt19937_64 generator(20261215);
        std::map<QByteArray, int> seen;
        const int draws = 5000;
        for (int i = 0; i < draws; ++i)
            ++seen[set.pick(generator).text];
        // Checked before the sum, which covers only the messages that were drawn: one never drawn
        // would be missing from it instead of adding 500.
        QCOMPARE(seen.size(), std::size_t(10));
        // Pearson's chi-square, 9 degrees of freedom: 27.88 is its 99.9 % point.
        double chiSquare = 0;
        // Each message is expected 500 times; one drawn 530 times adds 30 * 30 / 500 = 1.8.
        for (const auto &[text, times] : seen)
            chiSquare += (times - draws / 10.0) * (times - draws / 10.0) / (draws / 10.0);
        QVERIFY2(chiSquare < 27.88, qPrintable(QString::number(chiSquare)));
    }

    // Debian's Polish fortune files, unpacked from their package by the tests' set-up. Each
    // file's index (written by the package's own tool) says how many messages it holds.
    void realFortuneFiles()
    {
        const QString folder =
            QStringLiteral(ALERT_FORTUNES_FOLDER) + u"/usr/share/games/fortunes/pl"_s;
        if (!QFileInfo(folder).isDir())
            QSKIP("fortunes-pl could not be downloaded");
        const alert::MessageSet set({folder});
        QVERIFY(set.sources().size() > 50);
        qint64 total = 0;
        for (const alert::MessageSource &source : set.sources()) {
            QCOMPARE(source.format, FileFormat::Fortunes);
            QFile index(source.path + u".dat"_s);
            QVERIFY2(index.open(QIODevice::ReadOnly), qPrintable(index.fileName()));
            const QByteArray header = index.read(8);
            // The count is the second 32-bit number of the header, high byte first: bytes 00 00 01
            // 02 mean 258.
            QCOMPARE(source.count, qint64(qFromBigEndian<quint32>(header.constData() + 4)));
            total += source.count;
            const alert::Message last = alert::readMessage(source, source.count);
            QCOMPARE(last.caption, QFileInfo(source.path).fileName().toUtf8());
            QVERIFY(!last.text.isEmpty());
        }
        QCOMPARE(set.count(), total);
    }

private:
    // Creates or overwrites a file in the current test's folder and returns its full path. The
    // file is closed on return, so the code under test can read it at once. A failure ends the
    // whole test program.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestMessageSet)
#include "tst_messageset.moc"
