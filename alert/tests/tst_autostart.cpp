// SPDX-License-Identifier: MIT
#include "core/autostart.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the quoting of the Exec argument and the writing, replacing and removing of the entry on
// a real disk. init runs before each test and each data row and gives it an empty configuration
// folder of its own, so the user's real autostart folder is not touched and no row sees another's
// files. The slots ending in _data supply the rows that the slots of the same name fetch.
class TestAutostart : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Replacing the pointer deletes the previous row's folder along with its contents.
        m_config = std::make_unique<QTemporaryDir>();
        QVERIFY(m_config->isValid());
        // Must be set before the first autostartPath call of the test, since the path is worked
        // out from this variable at each call.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    }

    void execArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain path") << u"/usr/bin/alert"_s << u"/usr/bin/alert"_s;
        QTest::newRow("space is quoted")
            << u"/home/ala/moje programy/alert"_s << u"\"/home/ala/moje programy/alert\""_s;
        // The per cent sign alone brings no quotes, unlike the space or the dollar.
        QTest::newRow("per cent is doubled") << u"/opt/100%/alert"_s << u"/opt/100%%/alert"_s;
        // Escaped for the quoting, then the backslash escaped again for the file's string.
        QTest::newRow("dollar in quotes") << u"/opt/$HOME/alert"_s << u"\"/opt/\\\\$HOME/alert\""_s;
        QTest::newRow("quote in quotes") << u"/opt/a\"b/alert"_s << u"\"/opt/a\\\\\"b/alert\""_s;
        // One backslash becomes two for the quoting and four for the file's string; the literal
        // here doubles each of them once more.
        QTest::newRow("backslash in quotes")
            << u"/opt/a\\b/alert"_s << u"\"/opt/a\\\\\\\\b/alert\""_s;
        QTest::newRow("Polish letters") << u"/home/łucja/alert"_s << u"/home/łucja/alert"_s;
    }
    void execArgument()
    {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QCOMPARE(alert::execArgument(program), argument);
    }

    void onWritesAValidEntryOffRemovesIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain path") << u"/usr/bin/alert"_s;
        QTest::newRow("path with space and per cent") << u"/opt/moje 100%/alert"_s;
    }
    void onWritesAValidEntryOffRemovesIt()
    {
        QFETCH(QString, program);
        const QString id = u"org.narzedzia.alert"_s;
        const QString path = m_config->path() + u"/autostart/org.narzedzia.alert.desktop"_s;
        QCOMPARE(alert::autostartPath(id), path);

        // An empty text is the success result; on failure QCOMPARE prints the reason returned.
        QCOMPARE(alert::setAutostart(true, id, program), QString());
        QFile entry(path);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        entry.close();
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        // The expected line is built with execArgument itself, so this checks where the argument
        // is placed; its exact form is checked by the table above.
        QVERIFY(
            text.contains("\nExec=" + alert::execArgument(program).toUtf8() + " --user-folder\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        // The validator is optional: where it isn't installed, the text checks above have to do.
        if (!validator.isEmpty()) {
            QProcess validate;
            validate.start(validator, {path});
            QVERIFY(validate.waitForFinished());
            // Output alone fails the row, so a warning counts even when the exit code is 0.
            QVERIFY2(validate.exitCode() == 0 && validate.readAll().isEmpty(),
                     qPrintable(QString::fromUtf8(validate.readAll())));
        }

        // A second time replaces it; off removes it, and off again finds nothing to do.
        QCOMPARE(alert::setAutostart(true, id, program), QString());
        QCOMPARE(alert::setAutostart(false, id, program), QString());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(alert::setAutostart(false, id, program), QString());
    }

    void folderThatCannotBeMadeIsSaid()
    {
        // The autostart folder's place is taken by a file.
        QFile blocker(m_config->path() + u"/autostart"_s);
        // Opening for writing creates the file; mkpath can't make a folder of the same name, so
        // setAutostart stops before writing an entry.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString why =
            alert::setAutostart(true, u"org.narzedzia.alert"_s, u"/usr/bin/alert"_s);
        // Only the path is looked for, so the wording of the message can change without breaking
        // the test.
        QVERIFY2(why.contains(m_config->path() + u"/autostart"_s), qPrintable(why));
    }

private:
    std::unique_ptr<QTemporaryDir> m_config;
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
