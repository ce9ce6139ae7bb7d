// SPDX-License-Identifier: MIT
#include "platform/commandline.h"
#include "platform/testing/errors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

platform::CommandLine makeCommandLine(bool userFolder)
{
    platform::CommandLine commandLine({u"Rastrik"_s, u"1.5"_s, u"Obrazy testowe ekranu."_s,
                                       u"org.example.Rastrik"_s,
                                       userFolder ? u"rastrik"_s : QString()});
    commandLine.addOption(QCommandLineOption(u"screen"_s, u"Ekran numer N."_s, u"N"_s));
    commandLine.addHelpSection(u"Pliki:"_s, u"a.txt\nb.txt"_s);
    return commandLine;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets or unsets environment variables for one scope.
class Environment
{
public:
    Environment(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const auto &[name, value] : values) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto &saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

// Listens where a local X server with this display number would.
class FakeXServer
{
public:
    explicit FakeXServer(int number)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
        std::copy(name.begin(), name.end(), address.sun_path + 1);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
                      ::listen(m_fd, 1) == 0;
    }
    ~FakeXServer() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("userFolder");
        QTest::addColumn<int>("status"); // -1: the program goes on
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString tryHelp = u" Pomoc: Rastrik --help\n"_s;
        QTest::newRow("nothing") << QStringList() << false << -1 << QString() << QString();
        QTest::newRow("version") << QStringList{u"--version"_s} << false << 0 << u"Rastrik 1.5\n"_s
                                 << QString();
        QTest::newRow("version, short")
            << QStringList{u"-v"_s} << false << 0 << u"Rastrik 1.5\n"_s << QString();
        QTest::newRow("own option with value")
            << QStringList{u"--screen"_s, u"2"_s} << false << -1 << QString() << QString();
        QTest::newRow("own option, value missing")
            << QStringList{u"--screen"_s} << false << 2 << QString()
            << u"Rastrik: brak wartości po „--screen”."_s + tryHelp;
        QTest::newRow("unknown long option")
            << QStringList{u"--fullscreen"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--fullscreen”."_s + tryHelp;
        QTest::newRow("unknown short option") << QStringList{u"-x"_s} << false << 2 << QString()
                                              << u"Rastrik: nieznana opcja „-x”."_s + tryHelp;
        QTest::newRow("a toolkit option is not ours either")
            << QStringList{u"-platform"_s, u"offscreen"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--platform”."_s + tryHelp;
        QTest::newRow("unknown option wins over help")
            << QStringList{u"--help"_s, u"--nope"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--nope”."_s + tryHelp;
        QTest::newRow("argument") << QStringList{u"plik.txt"_s} << false << 2 << QString()
                                  << u"Rastrik: nieoczekiwany argument „plik.txt”."_s + tryHelp;
        QTest::newRow("user folder where there is none")
            << QStringList{u"--user-folder"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--user-folder”."_s + tryHelp;
        QTest::newRow("user folder")
            << QStringList{u"--user-folder"_s} << true << -1 << QString() << QString();
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, userFolder);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        platform::CommandLine commandLine = makeCommandLine(userFolder);
        QString printed;
        QString complaint;
        const std::optional<int> result =
            commandLine.parse(QStringList{u"Rastrik"_s} + arguments, printed, complaint);
        QCOMPARE(result.value_or(-1), status);
        QCOMPARE(printed, out);
        QCOMPARE(complaint, err);
        if (status == -1 && arguments.contains(u"--screen"_s))
            QCOMPARE(commandLine.value(u"screen"_s), u"2"_s);
    }

    // A program that takes files takes as many as it said, in order; one more is bad use, and
    // the usage line names them.
    void positionalArguments_data()
    {
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("usage");
        QTest::newRow("one of one")
            << 1 << QStringList{u"plik.txt"_s} << -1 << QStringList{u"plik.txt"_s}
            << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        QTest::newRow("none of one")
            << 1 << QStringList() << -1 << QStringList() << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        QTest::newRow("after an option")
            << 1 << QStringList{u"--screen"_s, u"2"_s, u"a b.txt"_s} << -1
            << QStringList{u"a b.txt"_s} << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        QTest::newRow("two of one") << 1 << QStringList{u"a.txt"_s, u"b.txt"_s} << 2
                                    << QStringList() << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        QTest::newRow("two of many")
            << 9 << QStringList{u"a.txt"_s, u"b.txt"_s} << -1 << QStringList{u"a.txt"_s, u"b.txt"_s}
            << u"Użycie: Rastrik [opcje] [PLIK...]"_s;
        QTest::newRow("after --, a name like an option")
            << 1 << QStringList{u"--"_s, u"--help"_s} << -1 << QStringList{u"--help"_s}
            << u"Użycie: Rastrik [opcje] [PLIK]"_s;
    }
    void positionalArguments()
    {
        QFETCH(int, most);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, taken);
        QFETCH(QString, usage);
        platform::CommandLine commandLine = makeCommandLine(false);
        commandLine.setPositionalArguments(u"PLIK"_s, most);
        QString printed;
        QString complaint;
        const std::optional<int> result =
            commandLine.parse(QStringList{u"Rastrik"_s} + arguments, printed, complaint);
        QCOMPARE(result.value_or(-1), status);
        if (status == 2)
            QCOMPARE(complaint,
                     u"Rastrik: nieoczekiwany argument „b.txt”. Pomoc: Rastrik --help\n"_s);
        else
            QCOMPARE(commandLine.positionalArguments(), taken);
        QCOMPARE(commandLine.helpText().section(u'\n', 0, 0), usage);
    }

    void helpListsEveryOptionAndSection()
    {
        platform::CommandLine commandLine = makeCommandLine(true);
        QString printed;
        QString complaint;
        QCOMPARE(commandLine.parse({u"Rastrik"_s, u"--help"_s}, printed, complaint), 0);
        QVERIFY(complaint.isEmpty());
        const QStringList lines = printed.split(u'\n');
        QCOMPARE(lines.value(0), u"Użycie: Rastrik [opcje]"_s);
        QCOMPARE(lines.value(1), u"Obrazy testowe ekranu."_s);
        for (const QString &expected :
             {u"  -h, --help "_s, u"  -v, --version "_s, u"  --user-folder "_s,
              u"  --screen <N> "_s, u"Pliki:"_s, u"  a.txt"_s, u"  b.txt"_s}) {
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString &line) { return line.startsWith(expected); }),
                     qPrintable(expected));
        }
        QVERIFY(printed.contains(u"~/.local/share/narzedzia/rastrik/"_s));
    }

    void display_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("reason");

        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false
                                     << u"DISPLAY ani WAYLAND_DISPLAY"_s;
        QTest::newRow("offscreen platform")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << true << QString();
        QTest::newRow("wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0") << true
                                 << QString();
        QTest::newRow("x server that answers")
            << QByteArray() << QByteArray(":%1") << QByteArray() << true << QString();
        QTest::newRow("x server that answers, screen")
            << QByteArray("xcb") << QByteArray(":%1.0") << QByteArray() << true << QString();
        QTest::newRow("x server that is gone")
            << QByteArray() << QByteArray(":%2") << QByteArray() << false << u"DISPLAY=:"_s;
        QTest::newRow("x asked for, only wayland there")
            << QByteArray("xcb") << QByteArray() << QByteArray("wayland-0") << false
            << u"DISPLAY ani WAYLAND_DISPLAY"_s;
        QTest::newRow("remote x server is not tried")
            << QByteArray() << QByteArray("far:0") << QByteArray() << true << QString();
    }
    void display()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, available);
        QFETCH(QString, reason);

        // Display numbers no real server here uses; the first one answers.
        const int answering = 7000 + int(::getpid() % 1000);
        FakeXServer server(answering);
        QVERIFY(server.listening());
        display.replace("%1", QByteArray::number(answering));
        display.replace("%2", QByteArray::number(answering + 1000));

        const auto value = [](const QByteArray &bytes) {
            return bytes.isEmpty() ? nullptr : bytes.constData();
        };
        Environment environment{{"QT_QPA_PLATFORM", value(platform)},
                                {"DISPLAY", value(display)},
                                {"WAYLAND_DISPLAY", value(wayland)}};
        QString why;
        QCOMPARE(platform::displayAvailable(&why), available);
        if (!available) {
            QVERIFY2(why.contains(reason), qPrintable(why));
            QVERIFY(!why.contains(u'\n'));
        }
    }

    void userFolderIsMadeAndFilledOnce()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        Environment environment{{"XDG_DATA_HOME", qPrintable(home.filePath(u"data"_s))}};
        const QString examples = home.filePath(u"installed"_s);
        QVERIFY(QDir().mkpath(examples));
        writeFile(examples + u"/info.txt"_s, "installed info");
        writeFile(examples + u"/syg1.txt"_s, "installed syg1");
        QVERIFY(
            QFile::setPermissions(examples + u"/syg1.txt"_s, QFile::ReadOwner | QFile::ReadOther));

        const QString expected = home.filePath(u"data/narzedzia/wersopis"_s);
        QCOMPARE(platform::prepareUserFolder(u"wersopis"_s, examples), expected);
        QCOMPARE(contentOf(expected + u"/info.txt"_s), QByteArray("installed info"));
        // The user's copy can be saved over although the installed file is read-only.
        QVERIFY(QFile::permissions(expected + u"/syg1.txt"_s) & QFile::WriteOwner);

        // The user's own changes stay; an example added later arrives.
        writeFile(expected + u"/info.txt"_s, "my info");
        QFile::remove(expected + u"/syg1.txt"_s);
        QVERIFY(QFile::link(u"nowhere"_s, expected + u"/syg1.txt"_s));
        writeFile(examples + u"/syg2.txt"_s, "installed syg2");
        QStringList warnings;
        QCOMPARE(platform::prepareUserFolder(u"wersopis"_s, examples, &warnings), expected);
        QCOMPARE(contentOf(expected + u"/info.txt"_s), QByteArray("my info"));
        QCOMPARE(QFile::symLinkTarget(expected + u"/syg1.txt"_s).endsWith(u"nowhere"_s), true);
        QCOMPARE(contentOf(expected + u"/syg2.txt"_s), QByteArray("installed syg2"));
        QVERIFY(warnings.isEmpty());
    }

    void userFolderWithoutExamplesIsStillMade()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        Environment environment{{"XDG_DATA_HOME", qPrintable(home.filePath(u"data"_s))}};
        const QString folder =
            platform::prepareUserFolder(u"alert"_s, home.filePath(u"not-installed"_s));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QDir(folder).isEmpty());
    }

    void userFolderThatCannotBeMade()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A file stands where the folder chain must go.
        writeFile(home.filePath(u"data"_s), "x");
        Environment environment{{"XDG_DATA_HOME", qPrintable(home.filePath(u"data"_s))}};
        const QString error = platform::testing::errorOf(
            [&] { platform::prepareUserFolder(u"alert"_s, home.path()); });
        QCOMPARE(error, u"Cannot create folder "_s + home.filePath(u"data/narzedzia/alert"_s));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
