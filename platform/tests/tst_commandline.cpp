// SPDX-License-Identifier: MIT
#include "platform/commandline.h"
#include "platform/testing/errors.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::testing::writeFile;

namespace {

// The last field decides whether --user-folder exists: with a null string the option is unknown,
// with "rastrik" it is accepted and listed in the help.
platform::CommandLine makeCommandLine(bool userFolder)
{
    platform::CommandLine commandLine({u"Rastrik"_s, u"1.5"_s, u"Obrazy testowe ekranu."_s,
                                       u"org.example.Rastrik"_s,
                                       userFolder ? u"rastrik"_s : QString()});
    commandLine.addOption(QCommandLineOption(u"screen"_s, u"Ekran numer N."_s, u"N"_s));
    // Two lines in one string; the help test expects each of them on its own line, indented by two
    // spaces.
    commandLine.addHelpSection(u"Pliki:"_s, u"a.txt\nb.txt"_s);
    return commandLine;
}

// The marker makes a file that cannot be opened differ from an empty one when a comparison fails.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets or unsets environment variables for one scope.
class Environment
{
public:
    // A null value unsets the variable. Give each name once: the old values are put back in the
    // order of the list, so a repeated name would end with what its first entry had set.
    Environment(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        for (const auto &[name, value] : values) {
            // Saved before the change. The flag is needed because a variable that is set but empty
            // must come back as empty, not vanish.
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
        // Only the pointer is kept, so the name must outlive the object; the callers pass string
        // literals.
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
    // Binds a name in Linux's abstract socket namespace, so no file appears under /tmp and the
    // folder need not exist. A failure throws nothing; the caller has to ask listening().
    explicit FakeXServer(int number)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
        // The first byte of the path stays zero, which marks the name as abstract, so the text
        // starts at the second.
        std::copy(name.begin(), name.end(), address.sun_path + 1);
        // Every byte within the length belongs to an abstract name, so the size of the whole
        // structure would bind another name, padded with zeros. For display 7123 the text has 20
        // bytes and the length is 2 + 1 + 20 = 23.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        // Nobody calls accept: once the socket listens, the kernel completes a connection into the
        // backlog, which is enough for a server that "answers".
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
                      ::listen(m_fd, 1) == 0;
    }
    // Closing is all the cleanup there is, since an abstract name disappears with its last socket.
    ~FakeXServer() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// Listens on a Unix socket at a path, as a Wayland compositor does.
class UnixListener
{
public:
    // Unlike the X server above, this one binds a real path and so leaves a socket file behind.
    // The folder must exist and the path must still be free.
    explicit UnixListener(const QString &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // A name as long as the array would leave no room for the closing zero. On Linux the array
        // has 108 bytes, so 107 still fit. The early return leaves the listener marked as not
        // listening, and the destructor still closes the socket.
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        // The whole size is fine here because a path name ends at its first zero byte, and the
        // structure was zeroed.
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 1) == 0;
    }
    // The socket file stays; the temporary folder around it removes it later.
    ~UnixListener() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// Listens on a free TCP port of the loopback address, as an X server on the network does.
class TcpListener
{
public:
    // Binds with port zero, which lets the kernel choose a free one, and then asks which it was.
    // If any of the three calls fails, the port stays 0.
    TcpListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: before the bind there is no port to ask for. The last call writes the
        // chosen port into the same address, from where it is read in network byte order.
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            ::listen(m_fd, 1) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~TcpListener() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

// Slots whose names end in _data fill the table for the slot of the same name, which then runs
// once for each row. The tests change the environment and folders only for their own scope, so
// they do not depend on each other's order.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // A row gives the arguments without the command, then the exit status and the exact text for
    // both outputs. An empty text means nothing may be printed there.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("userFolder");
        QTest::addColumn<int>("status"); // -1: the program goes on
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // It starts with a space because it follows the complaint on the same line.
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
        // The flag -reverse takes no value, so --screen after it must still be read as our own
        // option. The test reads its value back as 2.
        QTest::newRow("Qt's options are left to Qt")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"-style"_s, u"Fusion"_s,
                           u"-reverse"_s,  u"--screen"_s,  u"2"_s}
            << false << -1 << QString() << QString();
        QTest::newRow("Qt's option, value missing")
            << QStringList{u"-qwindowgeometry"_s} << false << 2 << QString()
            << u"Rastrik: brak wartości po „-qwindowgeometry”."_s + tryHelp;
        // "--styl" is only the beginning of a Qt option's name, so it counts as ours and is
        // unknown.
        QTest::newRow("our unknown option beside Qt's")
            << QStringList{u"-style=Fusion"_s, u"--styl"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--styl”."_s + tryHelp;
        // The help comes first here, yet nothing may be printed for it: the whole line is checked
        // before an option is acted on.
        QTest::newRow("unknown option wins over help")
            << QStringList{u"--help"_s, u"--nope"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--nope”."_s + tryHelp;
        // This command line never declares positional arguments, so even one is bad use.
        QTest::newRow("argument") << QStringList{u"plik.txt"_s} << false << 2 << QString()
                                  << u"Rastrik: nieoczekiwany argument „plik.txt”."_s + tryHelp;
        QTest::newRow("user folder where there is none")
            << QStringList{u"--user-folder"_s} << false << 2 << QString()
            << u"Rastrik: nieznana opcja „--user-folder”."_s + tryHelp;
        // The same argument as in the row before; only the folder name given to makeCommandLine
        // differs.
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
        // An empty result, which means that the program goes on, becomes -1 so that it fits the
        // status column.
        QCOMPARE(result.value_or(-1), status);
        QCOMPARE(printed, out);
        QCOMPARE(complaint, err);
        // The value is looked at only after an accepted line. The row with the value missing also
        // contains --screen, but its status is 2.
        if (status == -1 && arguments.contains(u"--screen"_s))
            QCOMPARE(commandLine.value(u"screen"_s), u"2"_s);
    }

    // Each argument has to end up in one of the two lists, in its old order and spelling, unless
    // it is the option whose value is missing.
    void splitToolkitArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("toolkit");
        QTest::addColumn<QString>("valueMissing");

        const QString command = u"Rastrik"_s;
        QTest::newRow("none") << QStringList{command} << QStringList{command} << QStringList()
                              << QString();
        // Qt's options may have one dash or two, and each takes the next argument along. Only the
        // command is left for us.
        QTest::newRow("options with values, one dash or two")
            << QStringList{command,          u"-platform"_s, u"wayland"_s,
                           u"--style"_s,     u"Windows"_s,   u"-qwindowgeometry"_s,
                           u"300x200+5+5"_s, u"-display"_s,  u"far:0"_s}
            << QStringList{command}
            << QStringList{u"-platform"_s,        u"wayland"_s,     u"--style"_s,  u"Windows"_s,
                           u"-qwindowgeometry"_s, u"300x200+5+5"_s, u"-display"_s, u"far:0"_s}
            << QString();
        // "2" stays behind --screen in our list, although Qt's options around it are taken out.
        QTest::newRow("flags and joined values among our own")
            << QStringList{command,     u"--screen"_s,    u"2"_s, u"-reverse"_s, u"-style=Fusion"_s,
                           u"--help"_s, u"-widgetcount"_s}
            << QStringList{command, u"--screen"_s, u"2"_s, u"--help"_s}
            << QStringList{u"-reverse"_s, u"-style=Fusion"_s, u"-widgetcount"_s} << QString();
        // The first option needs a value and takes whatever follows, so -reverse is a window title
        // here and not a flag.
        QTest::newRow("a value that looks like an option is the value")
            << QStringList{command, u"-qwindowtitle"_s, u"-reverse"_s} << QStringList{command}
            << QStringList{u"-qwindowtitle"_s, u"-reverse"_s} << QString();
        // The joined -platform stays with our arguments, where the parser can complain of it,
        // while -stylesheet moves to Qt.
        QTest::newRow("only some of Qt's options take '='")
            << QStringList{command, u"-platform=offscreen"_s, u"-stylesheet=a.qss"_s}
            << QStringList{command, u"-platform=offscreen"_s} << QStringList{u"-stylesheet=a.qss"_s}
            << QString();
        // Names must match in full: one letter too many or a shortened form leaves the argument
        // with us.
        QTest::newRow("names that only start like Qt's")
            << QStringList{command, u"-styles"_s, u"--platforms"_s, u"-r"_s}
            << QStringList{command, u"-styles"_s, u"--platforms"_s, u"-r"_s} << QStringList()
            << QString();
        // The "--" itself stays in our list, because our own parser still needs it to know that
        // the rest are no options.
        QTest::newRow("nothing after -- is Qt's")
            << QStringList{command, u"-reverse"_s, u"--"_s, u"-style"_s, u"x"_s}
            << QStringList{command, u"--"_s, u"-style"_s, u"x"_s} << QStringList{u"-reverse"_s}
            << QString();
        // The option left without a value is in neither list. It comes back alone, with both
        // dashes as typed, ready to be quoted in a complaint.
        QTest::newRow("value missing at the end")
            << QStringList{command, u"-reverse"_s, u"--platform"_s} << QStringList{command}
            << QStringList{u"-reverse"_s} << u"--platform"_s;
        // The first element is skipped whatever it looks like. Read as an option, it would be
        // reported as lacking its value.
        QTest::newRow("the command is never an option")
            << QStringList{u"-style"_s} << QStringList{u"-style"_s} << QStringList() << QString();
    }
    void splitToolkitArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, own);
        QFETCH(QStringList, toolkit);
        QFETCH(QString, valueMissing);

        const platform::SplitArguments split = platform::splitToolkitArguments(arguments);
        QCOMPARE(split.own, own);
        QCOMPARE(split.toolkit, toolkit);
        QCOMPARE(split.valueMissing, valueMissing);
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
        // "2" belongs to --screen, so it must not use up the one place for a file. The blank in
        // the name must survive too.
        QTest::newRow("after an option")
            << 1 << QStringList{u"--screen"_s, u"2"_s, u"a b.txt"_s} << -1
            << QStringList{u"a b.txt"_s} << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        // The complaint names b.txt, the first argument beyond the limit, not the one that was
        // still allowed. The empty list of taken files is not compared when the status is 2.
        QTest::newRow("two of one") << 1 << QStringList{u"a.txt"_s, u"b.txt"_s} << 2
                                    << QStringList() << u"Użycie: Rastrik [opcje] [PLIK]"_s;
        QTest::newRow("two of many")
            << 9 << QStringList{u"a.txt"_s, u"b.txt"_s} << -1 << QStringList{u"a.txt"_s, u"b.txt"_s}
            << u"Użycie: Rastrik [opcje] [PLIK...]"_s;
        // After "--" the text --help is a file name, so no help is printed and the program goes
        // on.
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
        // The test picks the placeholder itself, so the usage column checks that the text is
        // passed on unchanged, not that dots are added for a higher limit.
        commandLine.addPositionalArguments(most > 1 ? u"[PLIK...]"_s : u"[PLIK]"_s, u"Pliki."_s,
                                           most);
        QString printed;
        QString complaint;
        const std::optional<int> result =
            commandLine.parse(QStringList{u"Rastrik"_s} + arguments, printed, complaint);
        QCOMPARE(result.value_or(-1), status);
        // The positional arguments are read only after an accepted line; for a refused one, the
        // complaint is what counts.
        if (status == 2)
            QCOMPARE(complaint,
                     u"Rastrik: nieoczekiwany argument „b.txt”. Pomoc: Rastrik --help\n"_s);
        else
            QCOMPARE(commandLine.positionalArguments(), taken);
        // Takes the first line of the help alone. It is checked after a refused line too, so the
        // help text must not depend on how parsing went.
        QCOMPARE(commandLine.helpText().section(u'\n', 0, 0), usage);
    }

    // Checks the first two lines by position, and the rest only by their beginnings, so options
    // may change places without breaking the test.
    void helpListsEveryOptionAndSection()
    {
        platform::CommandLine commandLine = makeCommandLine(true);
        QString printed;
        QString complaint;
        // Zero, not an empty result: after the help the program must end with success. The text
        // goes to the first string and the complaint stays empty.
        QCOMPARE(commandLine.parse({u"Rastrik"_s, u"--help"_s}, printed, complaint), 0);
        QVERIFY(complaint.isEmpty());
        const QStringList lines = printed.split(u'\n');
        QCOMPARE(lines.value(0), u"Użycie: Rastrik [opcje]"_s);
        QCOMPARE(lines.value(1), u"Obrazy testowe ekranu."_s);
        // The blank after each option is part of the check: it keeps "--help" from matching a
        // longer name and makes sure a description can follow at a distance.
        for (const QString &expected :
             {u"  -h, --help "_s, u"  -v, --version "_s, u"  --user-folder "_s,
              u"  --screen <N> "_s, u"Pliki:"_s, u"  a.txt"_s, u"  b.txt"_s}) {
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString &line) { return line.startsWith(expected); }),
                     qPrintable(expected));
        }
        // The end of this path is the folder name given to makeCommandLine.
        QVERIFY(printed.contains(u"~/.local/share/narzedzia/rastrik/"_s));
    }

    // A program that takes files, checks an option's value and has an option that needs no
    // window.
    void filesValuesAndWindowlessOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status"); // -1: the program goes on
        QTest::addColumn<QString>("err");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("needsDisplay");
        const QString tryHelp = u" Pomoc: Rastrik --help\n"_s;
        QTest::newRow("nothing") << QStringList() << -1 << QString() << QStringList() << true;
        // The files stand on both sides of an option with its value, and must come out together
        // and in order.
        QTest::newRow("files") << QStringList{u"a.txt"_s, u"--screen"_s, u"2"_s, u"b"_s} << -1
                               << QString() << QStringList{u"a.txt"_s, u"b"_s} << true;
        // The last two columns are not compared when the status is 2, so their values here do not
        // matter.
        QTest::newRow("bad value")
            << QStringList{u"--screen"_s, u"zero"_s} << 2
            << u"Rastrik: zły numer ekranu „zero”."_s + tryHelp << QStringList() << true;
        QTest::newRow("windowless option")
            << QStringList{u"--list"_s} << -1 << QString() << QStringList() << false;
    }
    void filesValuesAndWindowlessOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, err);
        QFETCH(QStringList, files);
        QFETCH(bool, needsDisplay);
        platform::CommandLine commandLine = makeCommandLine(false);
        // The second argument marks an option that needs no window. With --list given,
        // needsDisplay() must turn false; without it, it stays true.
        commandLine.addOption(QCommandLineOption(u"list"_s, u"Wypisuje wzory."_s), false);
        // No limit is given here, and the row with two files shows that more than one is then
        // accepted.
        commandLine.addPositionalArguments(u"[PLIK…]"_s, u"Pliki wzorów."_s);
        // The check returns an empty string when all is well, or the middle of the complaint. For
        // "zero" the conversion fails and it returns "zły numer ekranu „zero”."; the parser puts
        // the program's name before it and the hint about help after it.
        commandLine.setValueCheck([](const platform::CommandLine &line) {
            // Starts as true so that a line without --screen passes.
            bool number = true;
            if (line.isSet(u"screen"_s))
                line.value(u"screen"_s).toInt(&number);
            return number ? QString() : u"zły numer ekranu „%1”."_s.arg(line.value(u"screen"_s));
        });
        QString printed;
        QString complaint;
        const std::optional<int> result =
            commandLine.parse(QStringList{u"Rastrik"_s} + arguments, printed, complaint);
        QCOMPARE(result.value_or(-1), status);
        QCOMPARE(complaint, err);
        if (status == -1) {
            QCOMPARE(commandLine.positionalArguments(), files);
            QCOMPARE(commandLine.needsDisplay(), needsDisplay);
        }

        // The same object parses a second time, also after a line it has refused, so nothing from
        // the first round may get in the way of the help.
        QCOMPARE(commandLine.parse({u"Rastrik"_s, u"--help"_s}, printed, complaint), 0);
        QVERIFY(printed.startsWith(u"Użycie: Rastrik [opcje] [PLIK…]\n"_s));
        // The line break and two spaces find the entry in the list of arguments; the usage line
        // contains the placeholder as well and would match without them.
        QVERIFY2(printed.contains(u"\n  [PLIK…]"_s) && printed.contains(u"Pliki wzorów."_s),
                 qPrintable(printed));
    }

    void display_data()
    {
        // The first four columns are environment variables, and an empty value there means that
        // the variable is unset.
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QStringList>("toolkit");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("reason");

        // %1: a local X server that answers, %2: one that is gone; %3 and %4 the same over TCP.
        // wl-live: a Wayland socket that answers, wl-gone: one that is gone.
        const QByteArray none;
        const QStringList noArguments;
        // With no platform chosen both kinds of display are possible, so the reason names both
        // variables.
        QTest::newRow("nothing set") << none << none << none << none << noArguments << false
                                     << u"brak ekranu: nie ustawiono zmiennej DISPLAY ani "
                                        u"WAYLAND_DISPLAY."_s;
        QTest::newRow("offscreen platform")
            << QByteArray("offscreen") << none << none << none << noArguments << true << QString();
        QTest::newRow("wayland that answers")
            << none << none << QByteArray("wl-live") << none << noArguments << true << QString();
        QTest::newRow("wayland that is gone")
            << none << none << QByteArray("wl-gone") << none << noArguments << false
            << u"brak ekranu: serwer Wayland z WAYLAND_DISPLAY=wl-gone nie odpowiada; nie "
               u"ustawiono zmiennej DISPLAY."_s;
        // A dead Wayland server is no reason to give up while no platform is set: the X server is
        // tried as well.
        QTest::newRow("wayland gone, x answers")
            << none << QByteArray(":%1") << QByteArray("wl-gone") << none << noArguments << true
            << QString();
        // The platform allows Wayland alone, so the reason says nothing of DISPLAY.
        QTest::newRow("wayland session without a compositor")
            << QByteArray("wayland") << none << none << QByteArray("wayland") << noArguments
            << false << u"brak ekranu: nie ustawiono zmiennej WAYLAND_DISPLAY."_s;
        QTest::newRow("x server that answers")
            << none << QByteArray(":%1") << none << none << noArguments << true << QString();
        // The ".0" picks a screen of the same server and must be cut off before the socket's name
        // is formed.
        QTest::newRow("x server that answers, screen")
            << QByteArray("xcb") << QByteArray(":%1.0") << none << none << noArguments << true
            << QString();
        QTest::newRow("x server that is gone")
            << none << QByteArray(":%2") << none << none << noArguments << false
            << u"brak ekranu: serwer X z DISPLAY=:%2 nie odpowiada (WAYLAND_DISPLAY nie jest "
               u"ustawione)."_s;
        // The Wayland server answers, but it does not help a program that is told to use X.
        QTest::newRow("x asked for, only wayland there")
            << QByteArray("xcb") << none << QByteArray("wl-live") << none << noArguments << false
            << u"brak ekranu: nie ustawiono zmiennej DISPLAY."_s;
        // A display with a host is reached over TCP, at port 6000 plus the display number.
        QTest::newRow("remote x server that answers") << none << QByteArray("127.0.0.1:%3") << none
                                                      << none << noArguments << true << QString();
        QTest::newRow("remote x server that does not")
            << none << QByteArray("127.0.0.1:%4.0") << none << none << noArguments << false
            << u"brak ekranu: serwer X z DISPLAY=127.0.0.1:%4.0 nie odpowiada (WAYLAND_DISPLAY "
               u"nie jest ustawione)."_s;
        // The platforms are tried in the order of the list: Wayland is gone, so the X server
        // decides.
        QTest::newRow("platform list falls back to x")
            << QByteArray("wayland;xcb") << QByteArray(":%1") << QByteArray("wl-gone") << none
            << noArguments << true << QString();
        QTest::newRow("-platform offscreen needs no display")
            << none << none << none << none << QStringList{u"-platform"_s, u"offscreen"_s} << true
            << QString();
        // If the environment won, offscreen would need no display and the answer would be true.
        QTest::newRow("-platform wins over the environment")
            << QByteArray("offscreen") << none << QByteArray("wl-live") << none
            << QStringList{u"--platform"_s, u"xcb"_s} << false
            << u"brak ekranu: nie ustawiono zmiennej DISPLAY."_s;
        // DISPLAY names the server that answers, so only a program that follows -display can fail
        // here. The reason quotes the option instead of the variable.
        QTest::newRow("-display wins over DISPLAY")
            << QByteArray("xcb") << QByteArray(":%1") << none << none
            << QStringList{u"-reverse"_s, u"-display"_s, u":%2"_s} << false
            << u"brak ekranu: serwer X z -display :%2 nie odpowiada (WAYLAND_DISPLAY nie jest "
               u"ustawione)."_s;
    }
    // Sets up one live and one dead server of each kind, puts their numbers into the row, and only
    // then changes the environment and asks.
    void display()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QStringList, toolkit);
        QFETCH(bool, available);
        QFETCH(QString, reason);

        // Display numbers no real server here uses; the first one answers.
        const int answering = 7000 + int(::getpid() % 1000);
        // The number lies between 7000 and 7999 and the dead one is 1000 higher, so the two ranges
        // never meet. Process 41234 gets 7234 and 8234. Taking it from the process id keeps most
        // parallel runs apart.
        FakeXServer server(answering);
        QVERIFY(server.listening());
        TcpListener remote;
        // The display number is the port minus 6000 and must be positive. This also catches a
        // listener that failed, whose port is 0.
        QVERIFY(remote.port() > 6000);
        // The temporary object closes its socket at the end of this statement. The other listener
        // is still open, so the kernel cannot have given both the same port.
        const int closedPort = TcpListener().port(); // listened on, then closed again
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        // Declared after the folder, so it is closed before the folder and the socket file in it
        // are removed.
        UnixListener compositor(runtime.filePath(u"wl-live"_s));
        QVERIFY(compositor.listening());

        const auto fill = [&](QString text) {
            return text.replace(u"%1"_s, QString::number(answering))
                .replace(u"%2"_s, QString::number(answering + 1000))
                .replace(u"%3"_s, QString::number(remote.port() - 6000))
                .replace(u"%4"_s, QString::number(closedPort - 6000));
        };
        display = fill(QString::fromLatin1(display)).toLatin1();
        for (QString &argument : toolkit)
            argument = fill(argument);
        // The reasons quote the display, so they need the same numbers as the input.
        reason = fill(reason);

        // Turns an empty column into the null that Environment takes as "unset". The pointer
        // refers to the array passed in, so that array must live until the environment is set.
        const auto value = [](const QByteArray &bytes) {
            return bytes.isEmpty() ? nullptr : bytes.constData();
        };
        // Kept in a variable so that the pointer taken from it below stays valid.
        const QByteArray runtimePath = QFile::encodeName(runtime.path());
        // Every variable that could point to the tester's own session is set or removed, so a real
        // display cannot change the result. The names wl-live and wl-gone are looked up in
        // XDG_RUNTIME_DIR, which is the temporary folder.
        Environment environment{
            {"QT_QPA_PLATFORM", value(platform)}, {"DISPLAY", value(display)},
            {"WAYLAND_DISPLAY", value(wayland)},  {"WAYLAND_SOCKET", nullptr},
            {"XDG_SESSION_TYPE", value(session)}, {"XDG_RUNTIME_DIR", runtimePath.constData()}};
        QString why;
        QCOMPARE(platform::displayAvailable(&why, toolkit), available);
        // When a display is available, the reason must stay empty.
        QCOMPARE(why, reason);
    }

    void userFolderIsMadeAndFilledOnce()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The "data" folder does not exist yet, so the first call has to make the whole chain of
        // folders below it.
        Environment environment{{"XDG_DATA_HOME", qPrintable(home.filePath(u"data"_s))}};
        const QString examples = home.filePath(u"installed"_s);
        QVERIFY(QDir().mkpath(examples));
        QVERIFY(writeFile(examples + u"/info.txt"_s, "installed info"));
        QVERIFY(writeFile(examples + u"/syg1.txt"_s, "installed syg1"));
        // Takes away the owner's right to write, as for a file installed by the system. A plain
        // copy would keep these permissions.
        QVERIFY(
            QFile::setPermissions(examples + u"/syg1.txt"_s, QFile::ReadOwner | QFile::ReadOther));

        const QString expected = home.filePath(u"data/narzedzia/wersopis"_s);
        // The folder is new here, so everything in the examples must be copied. The returned path
        // is the folder itself.
        QCOMPARE(platform::prepareUserFolder(u"wersopis"_s, examples), expected);
        QCOMPARE(contentOf(expected + u"/info.txt"_s), QByteArray("installed info"));
        // The user's copy can be saved over although the installed file is read-only.
        QVERIFY(QFile::permissions(expected + u"/syg1.txt"_s) & QFile::WriteOwner);

        // The user's own changes stay; an example added later arrives.
        QVERIFY(writeFile(expected + u"/info.txt"_s, "my info"));
        QFile::remove(expected + u"/syg1.txt"_s);
        // The link leads nowhere, so a test for the existence of its target says no, although the
        // name is taken. The user's link must still be left alone and not be replaced by the
        // example.
        QVERIFY(QFile::link(u"nowhere"_s, expected + u"/syg1.txt"_s));
        QVERIFY(writeFile(examples + u"/syg2.txt"_s, "installed syg2"));
        QStringList warnings;
        // The second call meets three cases at once: a changed file, a link in place of a file,
        // and an example that is not there yet. Only the last may be copied.
        QCOMPARE(platform::prepareUserFolder(u"wersopis"_s, examples, &warnings), expected);
        QCOMPARE(contentOf(expected + u"/info.txt"_s), QByteArray("my info"));
        // Qt returns the target as an absolute path, so only its end is compared.
        QCOMPARE(QFile::symLinkTarget(expected + u"/syg1.txt"_s).endsWith(u"nowhere"_s), true);
        QCOMPARE(contentOf(expected + u"/syg2.txt"_s), QByteArray("installed syg2"));
        // Leaving the user's own files in place is normal and deserves no warning.
        QVERIFY(warnings.isEmpty());
    }

    // The folder of examples does not exist. That is no error: the user still gets a folder, only
    // an empty one.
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
        QVERIFY(writeFile(home.filePath(u"data"_s), "x"));
        // The file is named as the data folder, so nothing can be created below it, whatever
        // rights the user has.
        Environment environment{{"XDG_DATA_HOME", qPrintable(home.filePath(u"data"_s))}};
        // The failure has to come as an exception, whose text is compared here. It names the full
        // path that was wanted, not the part of it that stood in the way.
        const QString error = platform::testing::errorOf(
            [&] { platform::prepareUserFolder(u"alert"_s, home.path()); });
        QCOMPARE(error, u"Cannot create folder "_s + home.filePath(u"data/narzedzia/alert"_s));
    }
};

// Runs without a graphical application, so these tests need no display themselves. That matters
// because one of them takes the display variables away.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
