// SPDX-License-Identifier: MIT
#include "platform/commandline.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Shared by the constructor, which registers the options, and parse(), which asks for them.
const QString helpName = u"help"_s;
const QString versionName = u"version"_s;
const QString userFolderName = u"user-folder"_s;

// Gives "-h, --help" for the names h and help, and adds " <value name>" where the option takes a
// value.
QString optionSyntax(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names.append(name.size() == 1 ? u"-"_s + name : u"--"_s + name);
    QString syntax = names.join(u", "_s);
    if (!option.valueName().isEmpty())
        syntax += u" <"_s + option.valueName() + u'>';
    return syntax;
}

// Writes UTF-8 whatever the locale is. The flush puts the text out at once, so output and error
// messages keep their order on a terminal.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Whether something listens on the Unix socket at `path` (or that name in the abstract namespace).
bool unixSocketAnswers(const QByteArray &path, bool abstract)
{
    // The zeroed structure supplies the terminator of a path and the leading zero byte that marks
    // an abstract name.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    // Refuses a name that would not leave room for a zero byte after it, so the copy below stays
    // inside sun_path.
    if (path.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path + offset);
    // Counts exactly the bytes used. An abstract name ends where the length says, not at a zero
    // byte, so passing the full structure size would ask for a different name.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
    ::close(fd);
    // The connection was only a probe; nothing is sent over it.
    return connected;
}

// Whether a TCP connection to host:port is accepted within a few seconds.
bool tcpPortAnswers(const QByteArray &host, int port)
{
    // Applies to each address in turn, so a host with two silent addresses can take ten seconds.
    // The name lookup is not covered by it.
    constexpr int timeoutMs = 5000;
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are tried, in the order getaddrinfo returns them, until one
    // accepts.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &addresses) !=
        0)
        return false;
    bool connected = false;
    for (const addrinfo *address = addresses; address && !connected; address = address->ai_next) {
        // Non-blocking, so that connect() returns at once and poll() below sets the limit on the
        // wait.
        const int fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                     address->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            // A socket becomes ready for writing when the attempt fails too, so SO_ERROR has to
            // tell a made connection from a refused one. A timeout makes poll() return 0 and
            // counts as no answer.
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            connected = ::poll(&waiting, 1, timeoutMs) == 1 &&
                        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(addresses);
    return connected;
}

// Whether the X server of `display` answers, tried the way the X library connects: ":N" and
// "unix:N" on the local socket (path, then abstract name), "host:N" on TCP port 6000 + N.
bool xServerAnswers(const QByteArray &display)
{
    // Splits at the last colon, so a host that contains colons itself stays whole.
    // "localhost:10.0" gives host "localhost", display 10 and so port 6010.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = display.left(colon);
    QByteArray number = display.mid(colon + 1);
    // Drops the screen number: ":0.1" is screen 1 of the server at ":0".
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool ok = false;
    const uint value = number.toUInt(&ok);
    // 59535 is 65535 - 6000, the highest display whose TCP port still exists. An empty or
    // non-numeric display fails the conversion.
    if (!ok || value > 59535)
        return false;
    if (host.isEmpty() || host == "unix") {
        const QByteArray path = "/tmp/.X11-unix/X" + number;
        return unixSocketAnswers(path, false) || unixSocketAnswers(path, true);
    }
    return tcpPortAnswers(host, 6000 + int(value));
}

// Whether the Wayland compositor a client would connect to answers: WAYLAND_SOCKET hands over
// a connection; otherwise WAYLAND_DISPLAY (default "wayland-0") names a socket, relative to
// XDG_RUNTIME_DIR unless it is a path.
bool waylandCompositorAnswers()
{
    // The variable holds a descriptor meant for the client itself, so the connection is taken as
    // given and not probed.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    // With XDG_RUNTIME_DIR=/run/user/1000 the default becomes /run/user/1000/wayland-0. Without
    // that folder a relative name cannot be resolved, which counts as no answer.
    if (!name.startsWith('/')) {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isEmpty())
            return false;
        name = folder + '/' + name;
    }
    return unixSocketAnswers(name, false);
}

// Names are kept without their dashes, since splitToolkitArguments strips one or two before it
// looks them up. An option that may be written both ways, such as style, is in two lists.
struct ToolkitOptions
{
    QList<QString> withValue;
    QList<QString> flags;
    QList<QString> joinedValue; // taken only as "-name=value"
};

// Qt's options: what QGuiApplication, QApplication and the X11 platform take out of argv.
const ToolkitOptions &toolkitOptions()
{
    static const ToolkitOptions options{
        {u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s,
         u"qwindowgeometry"_s, u"qwindowtitle"_s, u"qwindowicon"_s, u"session"_s, u"style"_s,
         u"stylesheet"_s, u"display"_s, u"geometry"_s, u"title"_s, u"icon"_s, u"name"_s,
         u"visual"_s},
        {u"reverse"_s, u"widgetcount"_s, u"testability"_s, u"nograb"_s, u"dograb"_s},
        {u"style="_s, u"stylesheet="_s, u"qmljsdebugger="_s}};
    return options;
}

} // namespace

CommandLine::CommandLine(ProgramInfo info)
    : m_info(std::move(info)), m_parser(std::make_unique<QCommandLineParser>())
{
    // Makes "-help" mean "--help" instead of the four short options h, e, l and p.
    m_parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_options.append(QCommandLineOption({u"h"_s, helpName}, u"Wypisuje tę pomoc i kończy."_s));
    m_options.append(
        QCommandLineOption({u"v"_s, versionName}, u"Wypisuje wersję programu i kończy."_s));
    // A program without a data folder does not get this option at all, so giving it there is an
    // unknown-option error.
    if (!m_info.dataFolder.isEmpty()) {
        m_options.append(QCommandLineOption(
            userFolderName,
            u"Pracuje w folderze użytkownika %1 zamiast w bieżącym; przy pierwszym użyciu "
            u"zakłada go i kopiuje do niego pliki przykładowe."_s.arg(
                u"~/.local/share/narzedzia/"_s + m_info.dataFolder + u'/')));
    }
    m_parser->addOptions(m_options);
}

// The option goes both to the parser and to m_options, from which helpText() lists them in the
// order they were added. One name is enough in m_withoutDisplay, because the parser treats all
// names of an option alike.
void CommandLine::addOption(const QCommandLineOption &option, bool needsDisplay)
{
    m_options.append(option);
    m_parser->addOption(option);
    if (!needsDisplay)
        m_withoutDisplay.append(option.names().constFirst());
}

// Only the help uses the two texts; the limit is what parse() enforces. A second call replaces the
// first.
void CommandLine::addPositionalArguments(const QString &syntax, const QString &description,
                                         qsizetype most)
{
    m_positional = {syntax, description};
    m_mostPositional = most;
}

// The check returns an empty string if the values are fine, or else a sentence that parse() prints
// between the program's name and the hint about --help.
void CommandLine::setValueCheck(std::function<QString(const CommandLine &)> check)
{
    m_valueCheck = std::move(check);
}

// Sections come at the end of the help in the order they were added, with each line of the text
// indented.
void CommandLine::addHelpSection(const QString &title, const QString &text)
{
    m_sections.append({title, text});
}

// Returns the exit status if the program should stop here: 0 after help or version, 2 for a wrong
// command line, 1 for no display. An empty result means carry on. argv is only read, so Qt's
// options are still in it afterwards.
std::optional<int> CommandLine::parse(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString out;
    QString err;
    const std::optional<int> status = parse(arguments, out, err);
    print(stdout, out);
    print(stderr, err);
    if (status)
        return status;
    // Comes after the other parse(), which fills in both the set options and m_toolkitArguments.
    // Help, version and usage errors have already returned, so they work without a display.
    if (QString reason; needsDisplay() && !displayAvailable(&reason, m_toolkitArguments)) {
        print(stderr, m_info.name + u": "_s + reason + u'\n');
        return 1;
    }
    return std::nullopt;
}

// Does the work without printing: the text goes to `out` or `err`, and the result is as in the
// other overload. The order of the checks decides which message wins when several apply.
std::optional<int> CommandLine::parse(const QStringList &arguments, QString &out, QString &err)
{
    const auto usage = [this](const QString &what) {
        return m_info.name + u": "_s + what + u" Pomoc: %1 --help\n"_s.arg(m_info.name);
    };
    const SplitArguments split = splitToolkitArguments(arguments);
    // Kept for the display check, where -platform and -display override the environment.
    m_toolkitArguments = split.toolkit;
    if (!m_parser->parse(split.own)) {
        if (const QStringList unknown = m_parser->unknownOptionNames(); !unknown.isEmpty()) {
            const QString &name = unknown.constFirst();
            err = usage(
                u"nieznana opcja „%1”."_s.arg(name.size() == 1 ? u"-"_s + name : u"--"_s + name));
        } else {
            // The only other complaint the parser has: an option that takes a value got none.
            QString name = m_parser->errorText().section(u'\'', 1, 1);
            // The parser's message has the option between apostrophes, and section 1 is the text
            // between the first two.
            err = usage(u"brak wartości po „%1”."_s.arg(name));
        }
        return 2;
    }
    // The parser never sees a toolkit option, so one that ends the command line without its value
    // is reported here.
    if (!split.valueMissing.isEmpty()) {
        err = usage(u"brak wartości po „%1”."_s.arg(split.valueMissing));
        return 2;
    }
    // Asked before the positional arguments and values are checked, so --help works even if those
    // are wrong. An unknown option still comes first.
    if (m_parser->isSet(helpName)) {
        out = helpText();
        return 0;
    }
    if (m_parser->isSet(versionName)) {
        out = versionText();
        return 0;
    }
    // Skips as many arguments as are allowed. With a limit of 1, "a b c" leaves "b c" and the
    // message names "b".
    if (const QStringList extra = m_parser->positionalArguments().mid(m_mostPositional);
        !extra.isEmpty()) {
        err = usage(u"nieoczekiwany argument „%1”."_s.arg(extra.constFirst()));
        return 2;
    }
    // Runs last, so the check can use isSet(), value() and positionalArguments() and count on no
    // more arguments than allowed.
    if (m_valueCheck) {
        if (const QString wrong = m_valueCheck(*this); !wrong.isEmpty()) {
            err = usage(wrong);
            return 2;
        }
    }
    return std::nullopt;
}

bool CommandLine::isSet(const QString &name) const
{
    return m_parser->isSet(name);
}

QString CommandLine::value(const QString &name) const
{
    // If the option was given several times, this is the last value.
    return m_parser->value(name);
}

QStringList CommandLine::positionalArguments() const
{
    return m_parser->positionalArguments();
}

// One option registered as working without a display is enough to make this false. With none
// registered it is true. It is meaningful only after parse().
bool CommandLine::needsDisplay() const
{
    return std::none_of(m_withoutDisplay.begin(), m_withoutDisplay.end(),
                        [this](const QString &name) { return m_parser->isSet(name); });
}

QString CommandLine::helpText() const
{
    // The column where descriptions start. "  -h, --help" has 12 characters and gets 12 spaces; a
    // syntax of 24 or more puts its description on the next line, indented to the same column.
    constexpr qsizetype column = 24;
    QString text = u"Użycie: %1 [opcje]%2\n%3\n\nOpcje:\n"_s.arg(
        m_info.name, m_positional.first.isEmpty() ? QString() : u' ' + m_positional.first,
        m_info.summary);
    for (const QCommandLineOption &option : m_options) {
        QString line = u"  "_s + optionSyntax(option);
        line += line.size() < column ? QString(column - line.size(), u' ')
                                     : u"\n"_s + QString(column, u' ');
        text += line + option.description() + u'\n';
    }
    if (!m_positional.first.isEmpty()) {
        QString line = u"  "_s + m_positional.first;
        line += line.size() < column ? QString(column - line.size(), u' ')
                                     : u"\n"_s + QString(column, u' ');
        text += line + m_positional.second + u'\n';
    }
    for (const auto &[title, body] : m_sections) {
        text += u'\n' + title + u'\n';
        for (const QString &line : body.split(u'\n'))
            text += u"  "_s + line + u'\n';
    }
    return text;
}

QString CommandLine::versionText() const
{
    return m_info.name + u' ' + m_info.version + u'\n';
}

// Divides the command line between Qt and the program's own parser, which would reject Qt's
// options as unknown. "prog -platform offscreen file" gives the toolkit "-platform offscreen" and
// leaves "prog file".
SplitArguments splitToolkitArguments(const QStringList &arguments)
{
    const ToolkitOptions &options = toolkitOptions();
    SplitArguments split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The program's name stays first because the parser skips the first entry. A lone "-" is
        // an ordinary argument.
        if (i == 0 || argument.size() < 2 || !argument.startsWith(u'-')) {
            split.own.append(argument);
            continue;
        }
        // Everything after "--" is positional, even if it looks like a Qt option. The mark itself
        // is passed on so that the parser applies the same rule.
        if (argument == u"--"_s) {
            split.own.append(arguments.mid(i));
            break;
        }
        const QString name = argument.mid(argument.startsWith(u"--"_s) ? 2 : 1);
        if (options.flags.contains(name)) {
            split.toolkit.append(argument);
        } else if (options.withValue.contains(name)) {
            // The next argument is taken as the value whatever it looks like, and ++i keeps the
            // loop from sorting it again. With nothing left, the option goes into neither list,
            // only into valueMissing.
            if (i + 1 < arguments.size())
                split.toolkit << argument << arguments[++i];
            else
                split.valueMissing = argument;
        } else if (std::any_of(
                       options.joinedValue.begin(), options.joinedValue.end(),
                       [&name](const QString &prefix) { return name.startsWith(prefix); })) {
            split.toolkit.append(argument);
        } else {
            split.own.append(argument);
        }
    }
    return split;
}

// Returns true as soon as one of the platforms Qt would try can be used. Otherwise `reason`, which
// may be null, gets one sentence with what failed.
bool displayAvailable(QString *reason, const QStringList &toolkitArguments)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    QByteArray display = qgetenv("DISPLAY");
    QString displayFrom = u"DISPLAY="_s;
    // Options override the environment, and the last one given wins. The bound guarantees that a
    // value follows.
    for (qsizetype i = 0; i + 1 < toolkitArguments.size(); ++i) {
        const QString &option = toolkitArguments[i];
        if (option == u"-platform"_s || option == u"--platform"_s) {
            platforms = toolkitArguments[i + 1].toLocal8Bit();
        } else if (option == u"-display"_s || option == u"--display"_s) {
            display = toolkitArguments[i + 1].toLocal8Bit();
            displayFrom = u"-display "_s;
        }
    }
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (platforms.isEmpty()) {
        // Qt's own choice when none is given: Wayland first in a Wayland session, then X11.
        platforms = !wayland.isEmpty() || qgetenv("XDG_SESSION_TYPE") == "wayland"
                        ? QByteArray("wayland;xcb")
                        : QByteArray("xcb");
    }

    bool waylandTried = false;
    QStringList failures;
    QString xFailure;
    for (const QByteArray &entry : platforms.split(';')) {
        // "offscreen:configfile=x" is the platform "offscreen".
        const qsizetype colon = entry.indexOf(':'); // options of the platform after it
        const QByteArray name = (colon < 0 ? entry : entry.left(colon)).trimmed();
        if (name.isEmpty())
            continue;
        if (name == "xcb") {
            if (!display.isEmpty() && xServerAnswers(display))
                return true;
            xFailure = display.isEmpty() ? u"nie ustawiono zmiennej DISPLAY"_s
                                         : u"serwer X z %1%2 nie odpowiada"_s.arg(
                                               displayFrom, QString::fromLocal8Bit(display));
            failures.append(xFailure);
        } else if (name.startsWith("wayland")) {
            if (waylandCompositorAnswers())
                return true;
            waylandTried = true;
            failures.append(wayland.isEmpty()
                                ? u"nie ustawiono zmiennej WAYLAND_DISPLAY"_s
                                : u"serwer Wayland z WAYLAND_DISPLAY=%1 nie odpowiada"_s.arg(
                                      QString::fromLocal8Bit(wayland)));
        } else {
            return true; // offscreen, vnc, a framebuffer: nothing to connect to beforehand
        }
    }
    if (reason) {
        // This wording also says that WAYLAND_DISPLAY is not set, so it fits only when X11 was the
        // one thing tried and that variable is empty.
        if (failures.size() == 1 && !xFailure.isEmpty() && wayland.isEmpty() && !waylandTried) {
            // Only X11 was tried, and nothing said there was a Wayland compositor either.
            *reason =
                display.isEmpty()
                    ? u"brak ekranu: nie ustawiono zmiennej DISPLAY ani WAYLAND_DISPLAY."_s
                    : u"brak ekranu: %1 (WAYLAND_DISPLAY nie jest ustawione)."_s.arg(xFailure);
        } else {
            *reason = u"brak ekranu: "_s + failures.join(u"; "_s) + u'.';
        }
    }
    return false;
}

// Creates the folder if needed and copies in those examples that are not there yet, so it can run
// at every start without touching the user's changes. Throws Error if the folder cannot be made.
QString prepareUserFolder(const QString &dataFolder, const QString &examplesFolder,
                          QStringList *warnings)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + u"/narzedzia/"_s + dataFolder;
    // The empty base is tested first, or mkpath would try to create /narzedzia in the root folder.
    if (base.isEmpty() || !QDir().mkpath(folder))
        throw Error(u"Cannot create folder "_s + folder);

    const QDir examples(examplesFolder);
    // A missing examples folder gives an empty list, so the user's folder is then simply left
    // without new files.
    const QFileInfoList files = examples.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString target = folder + u'/' + file.fileName();
        // Checked without following a link, so a dangling link of the user's stays theirs too.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        // One failed copy does not stop the rest. Its target path goes to `warnings` if the caller
        // passed a list.
        if (!QFile::copy(file.filePath(), target)) {
            if (warnings)
                warnings->append(target);
            continue;
        }
        // Installed files are read-only; the user's copy is theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return folder;
}

// Found relative to the executable, so the installed tree can be moved: /usr/bin leads to
// /usr/share/narzedzia. Needs an existing application object, and does not check that the folder
// exists.
QString installedExamplesFolder(const QString &dataFolder)
{
    return QCoreApplication::applicationDirPath() + u"/../share/narzedzia/"_s + dataFolder;
}

} // namespace platform
