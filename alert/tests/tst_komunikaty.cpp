// SPDX-License-Identifier: MIT
#include "core/komunikaty.h"

#include "platform/testing/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <vector>

using namespace Qt::StringLiterals;
using alert::RunTimeError;

// Checks how a message file with three lines per record (title, text, kind) is read, and how one
// record is then picked and shown. Most tests write raw bytes to a file in a fresh temporary
// folder, let Odczyt read it and compare Count or the RunTimeError that comes out. Tests that go
// on to Napis hand it a recording callback, so no dialog opens. In these tests Odczyt comes before
// Count, Random and Napis, which work on what it has read. The metatype declaration lets a data
// column carry the error number.
Q_DECLARE_METATYPE(RunTimeError::Number)

namespace {

// Holds what the latest box call received and how many calls there were, so a test can tell a
// wrong call from no call at all.
struct Shown
{
    QByteArray message;
    // The tests expect 0 for a plain box, so the start value is -1: a box that was never shown
    // cannot pass for a plain one.
    int style = -1;
    QByteArray caption;
    int times = 0;
};

// The returned callback keeps a reference to shown, so the struct has to outlive it.
alert::Bzdurnik::MessageBox recorder(Shown &shown)
{
    return [&shown](const QByteArray &message, int style, const QByteArray &caption) {
        // The new value is built in full before it is assigned, so shown.times on the right is
        // still the old count: the first call turns 0 into 1.
        shown = {message, style, caption, shown.times + 1};
    };
}

// Runs the action; returns the run-time error's number and description, or 0 when none.
std::pair<int, QString> runTimeErrorOf(const std::function<void()> &action)
{
    // Catches RunTimeError alone; an exception of another type leaves the helper instead of being
    // taken for success.
    try {
        action();
    } catch (const RunTimeError &error) {
        return {error.number(), error.description()};
    }
    return {0, QString()};
}

} // namespace

// Qt Test runs the private slots and feeds each row of a slot named with _data to the slot of the
// same name without it. The tests share only the folder and path that init renews.
class TestKomunikaty : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and again before each data row. Replacing m_dir destroys the previous
    // folder together with its file, so no row sees bytes left by another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Sets the name only. Nothing exists at this path until a test creates it, which
        // missingFile and folderIsNoMessageFile depend on.
        m_path = m_dir->filePath(u"komunikaty.dat"_s);
    }

    void counting_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("count");
        QTest::newRow("one record") << QByteArray("T\r\nM\r\n1\r\n") << qint64(1);
        QTest::newRow("no break after last kind") << QByteArray("T\r\nM\r\n1") << qint64(1);
        QTest::newRow("three records")
            << QByteArray("a\r\nb\r\n1\r\nc\r\nd\r\n2\r\ne\r\nf\r\n0\r\n") << qint64(3);
        QTest::newRow("LF line ends") << QByteArray("a\nb\n1\nc\nd\n2\n") << qint64(2);
        QTest::newRow("CR line ends") << QByteArray("a\rb\r1\rc\rd\r2\r") << qint64(2);
        // Each line may end its own way. Split at CRLF, LF and CR this gives a, b, 1, c, d, 2, so
        // two records; taking CRLF as two ends would put a blank line after the first title.
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\n1\rc\nd\r\n2") << qint64(2);
        QTest::newRow("trailing blank lines")
            << QByteArray("a\r\nb\r\n3\r\n\r\n\r\n  \r\n") << qint64(1);
        // Blank lines are ignored only after the last record. Here a kind follows them, so the
        // lines "", "" and "4" form one record.
        QTest::newRow("empty title and text") << QByteArray("\r\n\r\n4\r\n") << qint64(1);
        QTest::newRow("blanks around kind") << QByteArray("a\r\nb\r\n  255\t \r\n") << qint64(1);
        // The length 18 is given because the constructor would otherwise stop at the NUL, after
        // the first byte. It has to be kept in step with the literal.
        QTest::newRow("NUL is an ordinary byte")
            << QByteArray("T\0x\r\nM\r\n1\r\nT\r\nM\r\n2", 18) << qint64(2);
        QTest::newRow("empty file") << QByteArray() << qint64(0);
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFT\r\nM\r\n1\r\n") << qint64(1);
    }
    void counting()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, count);
        writeMessages(file);
        alert::Bzdurnik program(m_path);
        program.Odczyt();
        QCOMPARE(program.Count, count);
    }

    // 10923 records take 32769 lines, more than a signed 16-bit number can hold, so neither a
    // record count nor a line count may be that narrow.
    void noRecordLimit()
    {
        // Past the old 16-bit counter's limit of 10922 records.
        QByteArray file;
        // The remainder keeps each kind within 0 to 255; a kind of 256 would make Odczyt fail with
        // Overflow. The number in the title shows which record was fetched.
        for (int i = 1; i <= 10923; ++i)
            file += "Tytu\xb3 " + QByteArray::number(i) + "\r\nTre\x9c\xe6\r\n" +
                    QByteArray::number(i % 256) + "\r\n";
        writeMessages(file);
        alert::Bzdurnik program(m_path);
        program.Odczyt();
        QCOMPARE(program.Count, qint64(10923));
        Shown shown;
        program.Napis(10923, recorder(shown));
        QCOMPARE(shown.caption, QByteArray("Tytu\xb3 10923"));
        // 42 * 256 is 10752, so the last record carries kind 171.
        QCOMPARE(program.Kind, quint8(10923 % 256));
    }

    // A kind that is not a whole number gives TypeMismatch, a whole number outside 0 to 255 gives
    // Overflow. Both name the line of the kind itself, whereas a record cut short names its first
    // line.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<RunTimeError::Number>("number");
        QTest::addColumn<QString>("description");
        // A record cut short is named by the line it begins on.
        QTest::newRow("ends after title")
            << QByteArray("T\r\nM\r\n1\r\nT2\r\n") << RunTimeError::InputPastEndOfFile
            << u"Input past end of file (komunikaty.dat, line 4)"_s;
        QTest::newRow("ends after text")
            << QByteArray("T\r\nM\r\n") << RunTimeError::InputPastEndOfFile
            << u"Input past end of file (komunikaty.dat, line 1)"_s;
        QTest::newRow("ends after text, LF")
            << QByteArray("a\nb\n1\nc\nd\n2\ne\nf\n") << RunTimeError::InputPastEndOfFile
            << u"Input past end of file (komunikaty.dat, line 7)"_s;
        QTest::newRow("kind is text")
            << QByteArray("T\r\nM\r\n1\r\nT\r\nM\r\nabc\r\n") << RunTimeError::TypeMismatch
            << u"Type mismatch (komunikaty.dat, line 6)"_s;
        QTest::newRow("kind with trailing text")
            << QByteArray("T\r\nM\r\n3 x\r\n") << RunTimeError::TypeMismatch
            << u"Type mismatch (komunikaty.dat, line 3)"_s;
        QTest::newRow("kind not whole") << QByteArray("T\nM\n2.5\n") << RunTimeError::TypeMismatch
                                        << u"Type mismatch (komunikaty.dat, line 3)"_s;
        // The empty third line is not skipped to look for a kind further down. Skipping it would
        // shift all later records by a line.
        QTest::newRow("kind line empty")
            << QByteArray("T\r\nM\r\n\r\nT\r\nM\r\n1\r\n") << RunTimeError::TypeMismatch
            << u"Type mismatch (komunikaty.dat, line 3)"_s;
        QTest::newRow("kind 256") << QByteArray("T\rM\r256\r") << RunTimeError::Overflow
                                  << u"Overflow (komunikaty.dat, line 3)"_s;
        QTest::newRow("kind negative") << QByteArray("T\r\nM\r\n-1\r\n") << RunTimeError::Overflow
                                       << u"Overflow (komunikaty.dat, line 3)"_s;
        // Too many digits for a 64-bit integer, yet still a whole number, so a failed conversion
        // must not be reported as TypeMismatch.
        QTest::newRow("kind huge")
            << QByteArray("T\r\nM\r\n99999999999999999999999\r\n") << RunTimeError::Overflow
            << u"Overflow (komunikaty.dat, line 3)"_s;
    }
    void badFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(RunTimeError::Number, number);
        QFETCH(QString, description);
        writeMessages(file);
        alert::Bzdurnik program(m_path);
        const auto [seen, words] = runTimeErrorOf([&] { program.Odczyt(); });
        QCOMPARE(seen, int(number));
        QCOMPARE(words, description);
    }

    // No record at all: reading record 1 runs past the end, whatever blank lines there are.
    void fileWithoutRecordsFailsReadingTheFirstRecord_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one blank line") << QByteArray("\r\n");
        QTest::newRow("three blank lines") << QByteArray("\r\n\r\n\r\n");
        QTest::newRow("blank lines with spaces and tabs") << QByteArray("  \r\n\t\n\r\n \r");
        QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF\r\n\r\n\r\n");
    }
    void fileWithoutRecordsFailsReadingTheFirstRecord()
    {
        QFETCH(QByteArray, file);
        writeMessages(file);
        alert::Bzdurnik program(m_path);
        // Reading succeeds with a count of 0. The error comes later, when Napis is asked for
        // record 1.
        program.Odczyt();
        QCOMPARE(program.Count, qint64(0));
        const qint64 nr = program.Random();
        QCOMPARE(nr, qint64(1));
        Shown shown;
        QCOMPARE(runTimeErrorOf([&] { program.Napis(nr, recorder(shown)); }),
                 std::make_pair(int(RunTimeError::InputPastEndOfFile),
                                u"Input past end of file (komunikaty.dat, line 1)"_s));
        // The error has to arise before the callback is called, so no empty box appears.
        QCOMPARE(shown.times, 0);
    }

    void byteOrderMarkIsNoPartOfTheTitle_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("nr");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("first record")
            << QByteArray("\xEF\xBB\xBFTytu\xb3\r\nTre\x9c\xe6\r\n1\r\n") << qint64(1)
            << QByteArray("Tytu\xb3") << QByteArray("Tre\x9c\xe6");
        // With the mark removed the title is empty, and an empty title is replaced by the caption
        // "Bzdurnik". Were the mark kept, its three bytes would be shown instead.
        QTest::newRow("empty first title") << QByteArray("\xEF\xBB\xBF\r\nM\r\n1\r\n") << qint64(1)
                                           << QByteArray("Bzdurnik") << QByteArray("M");
        // Only the very start of the file may carry the mark; elsewhere they are Windows-1250
        // bytes.
        QTest::newRow("later record keeps the bytes")
            << QByteArray("\xEF\xBB\xBF"
                          "A\r\nB\r\n1\r\n\xEF\xBB\xBF\r\nD\r\n2\r\n")
            << qint64(2) << QByteArray("\xEF\xBB\xBF") << QByteArray("D");
        QTest::newRow("mark split by a line end is text")
            << QByteArray("\xEF\xBB\r\nM\r\n1\r\n") << qint64(1) << QByteArray("\xEF\xBB")
            << QByteArray("M");
    }
    void byteOrderMarkIsNoPartOfTheTitle()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, nr);
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, message);
        writeMessages(file);
        alert::Bzdurnik program(m_path);
        program.Odczyt();
        // Each row asks for its last record, so nr serves as the expected count too.
        QCOMPARE(program.Count, nr);
        Shown shown;
        program.Napis(nr, recorder(shown));
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.message, message);
    }

    void missingFile()
    {
        alert::Bzdurnik program(m_path);
        QCOMPARE(
            runTimeErrorOf([&] { program.Odczyt(); }),
            std::make_pair(int(RunTimeError::FileNotFound), u"File not found (%1)"_s.arg(m_path)));
    }

    void folderIsNoMessageFile()
    {
        // A folder takes the place of the file: the path exists but cannot be read as one, which
        // must not be reported as File not found.
        QVERIFY(QDir().mkdir(m_path));
        alert::Bzdurnik program(m_path);
        QCOMPARE(runTimeErrorOf([&] { program.Odczyt(); }),
                 std::make_pair(int(RunTimeError::PathFileAccessError),
                                u"Path/File access error (%1)"_s.arg(m_path)));
    }

    void unreadableFileIsNamed()
    {
        writeMessages("T\r\nM\r\n1\r\n");
        // Leaves write permission only, so opening the file for reading is refused to a user bound
        // by permissions.
        QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
        // The folder must let another user reach the file.
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ExeOther));
        const QString path = m_path;
        // The result passes through as a plain int: 0 for the expected error, 1 for anything else.
        // A negative value means the check could not be run, and the test is skipped.
        const int outcome = platform::testing::runWithPermissionsEnforced([&path] {
            alert::Bzdurnik program(path);
            const auto error = runTimeErrorOf([&] { program.Odczyt(); });
            return error == std::make_pair(int(RunTimeError::PathFileAccessError),
                                           u"Path/File access error (%1)"_s.arg(path))
                       ? 0
                       : 1;
        });
        if (outcome < 0)
            QSKIP("no unprivileged user to read the file as");
        QCOMPARE(outcome, 0);
    }

    void fileIsLookedUpInTheWorkingFolder()
    {
        writeMessages("T\r\nM\r\n1\r\n");
        const QString previous = QDir::currentPath();
        QTemporaryDir elsewhere;
        // The default-constructed object has no folder of its own, so the current one decides. The
        // same bare name must fail here and succeed once m_dir is current.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        alert::Bzdurnik away;
        const auto awayError = runTimeErrorOf([&] { away.Odczyt(); });
        QVERIFY(QDir::setCurrent(m_dir->path()));
        alert::Bzdurnik here;
        const int hereError = runTimeErrorOf([&] { here.Odczyt(); }).first;
        // The old folder is restored before the comparisons, because a failing QCOMPARE returns at
        // once and would leave later tests in a temporary folder.
        QDir::setCurrent(previous);
        // The bare name is reported as the full path it was looked for at.
        QCOMPARE(awayError, std::make_pair(int(RunTimeError::FileNotFound),
                                           u"File not found (%1/komunikaty.dat)"_s.arg(
                                               QDir(elsewhere.path()).canonicalPath())));
        QCOMPARE(hereError, 0);
        QCOMPARE(here.Count, qint64(1));
    }

    // Kinds 1 to 4 map to styles 64, 48, 16 and 36; 0, 5 and 255 stand for the rest and give 0.
    // The nr column is the record's position in the file written by the test, counted from 1.
    void napisShowsTheChosenRecord_data()
    {
        QTest::addColumn<qint64>("nr");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("caption");
        QTest::newRow("kind 1 information")
            << qint64(1) << QByteArray("Pierwszy") << 64 << QByteArray("Jeden");
        QTest::newRow("kind 2 exclamation")
            << qint64(2) << QByteArray("Drugi") << 48 << QByteArray("Dwa");
        QTest::newRow("kind 3 stop")
            << qint64(3) << QByteArray("Trzeci") << 16 << QByteArray("Trzy");
        QTest::newRow("kind 4 question")
            << qint64(4) << QByteArray("Czy na pewno?") << 36 << QByteArray("Cztery");
        QTest::newRow("kind 0 plain")
            << qint64(5) << QByteArray("Zero") << 0 << QByteArray("Pi\xea\xe6");
        QTest::newRow("kind 5 plain")
            << qint64(6) << QByteArray("Pi\xea\xe6") << 0 << QByteArray("Sze\x9c\xe6");
        QTest::newRow("kind 255 plain")
            << qint64(7) << QByteArray("Du\xbfo") << 0 << QByteArray("Siedem");
        QTest::newRow("empty title")
            << qint64(8) << QByteArray("Bez tytu\xb3u") << 64 << QByteArray("Bzdurnik");
    }
    void napisShowsTheChosenRecord()
    {
        QFETCH(qint64, nr);
        QFETCH(QByteArray, message);
        QFETCH(int, style);
        QFETCH(QByteArray, caption);
        writeMessages("Jeden\r\nPierwszy\r\n1\r\nDwa\r\nDrugi\r\n2\r\nTrzy\r\nTrzeci\r\n3\r\n"
                      "Cztery\r\nCzy na "
                      "pewno?\r\n4\r\nPi\xea\xe6\r\nZero\r\n0\r\nSze\x9c\xe6\r\nPi\xea\xe6\r\n5\r\n"
                      "Siedem\r\nDu\xbfo\r\n255\r\n\r\nBez tytu\xb3u\r\n1\r\n");
        alert::Bzdurnik program(m_path);
        program.Odczyt();
        QCOMPARE(program.Count, qint64(8));
        Shown shown;
        program.Napis(nr, recorder(shown));
        QCOMPARE(shown.times, 1);
        QCOMPARE(shown.message, message);
        QCOMPARE(shown.style, style);
        QCOMPARE(shown.caption, caption);
        // The style also stays readable on the object after the box was shown.
        QCOMPARE(program.Style, style);
    }

    void oneRecordIsAlwaysPicked()
    {
        writeMessages("T\r\nM\r\n1\r\n");
        alert::Bzdurnik program(m_path);
        program.Odczyt();
        for (int i = 0; i < 50; ++i)
            QCOMPARE(program.Random(), qint64(1));
    }

    void pickIsUniform_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::newRow("3 records") << qint64(3);
        QTest::newRow("7 records") << qint64(7);
        QTest::newRow("100 records") << qint64(100);
    }
    void pickIsUniform()
    {
        QFETCH(qint64, count);
        // The fixed seed repeats the same sequence on each run, so the statistical check does not
        // fail now and then by chance.
        std::mt19937_64 generator(20261214);
        const int draws = 200000;
        // One slot more than there are records lets nr index directly; slot 0 stays unused.
        std::vector<int> seen(std::size_t(count) + 1, 0);
        for (int i = 0; i < draws; ++i) {
            const qint64 nr = alert::pickRecord(count, generator);
            // Checked before the value is used as an index, since a pick outside 1 to count would
            // write past the vector.
            QVERIFY(nr >= 1 && nr <= count);
            ++seen[std::size_t(nr)];
        }
        // Pearson's chi-square against the uniform distribution; the bounds are the 0.1 % and
        // 99.9 % points for count - 1 degrees of freedom (Wilson-Hilferty).
        const double expected = double(draws) / double(count);
        double chiSquare = 0;
        for (qint64 nr = 1; nr <= count; ++nr)
            chiSquare +=
                (seen[std::size_t(nr)] - expected) * (seen[std::size_t(nr)] - expected) / expected;
        const double k = double(count - 1);
        const auto quantile = [k](double z) {
            const double a = 2.0 / (9.0 * k);
            return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
        };
        // For 100 records k is 99 and the bounds are about 61 and 148. The lower one matters too:
        // picks that merely cycle through the records would give a sum near 0 and fail.
        QVERIFY2(chiSquare > quantile(-3.09) && chiSquare < quantile(3.09),
                 qPrintable(QString::number(chiSquare)));
    }

    // An empty file relies on this: record 1 is picked although there is none, and Napis then
    // reports the end of the file.
    void pickOfNoRecordsIsOne()
    {
        std::mt19937_64 generator(1);
        QCOMPARE(alert::pickRecord(0, generator), qint64(1));
    }

private:
    void writeMessages(const QByteArray &bytes)
    {
        // Opened without the Text flag, so the bytes reach the disk unchanged and CR, LF and CRLF
        // stay distinct. The destructor closes the file, which makes the content complete before
        // Odczyt opens it.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Owns the folder on disk; destroying it deletes the folder and its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestKomunikaty)
#include "tst_komunikaty.moc"
