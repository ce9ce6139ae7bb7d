// SPDX-License-Identifier: MIT
#include "platform/commandline.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

const QString helpName = u"help"_s;
const QString versionName = u"version"_s;
const QString userFolderName = u"user-folder"_s;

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

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Tries the local X server's socket, the way the X library connects to ":N" and "unix:N".
bool localXServerAnswers(const QByteArray &display, bool &isLocal)
{
    qsizetype colon = display.lastIndexOf(':');
    const QByteArray host = display.left(colon);
    isLocal = colon >= 0 && (host.isEmpty() || host == "unix");
    if (!isLocal)
        return true;
    QByteArray number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool ok = false;
    number.toUInt(&ok);
    if (!ok)
        return false;

    const QByteArray path = "/tmp/.X11-unix/X" + number;
    // The path socket first, then the same name in the abstract namespace.
    for (const bool abstract : {false, true}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const qsizetype offset = abstract ? 1 : 0;
        if (path.size() + offset >= qsizetype(sizeof address.sun_path))
            return false;
        std::copy(path.begin(), path.end(), address.sun_path + offset);
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

} // namespace

CommandLine::CommandLine(ProgramInfo info)
    : m_info(std::move(info)), m_parser(std::make_unique<QCommandLineParser>())
{
    m_parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_options.append(QCommandLineOption({u"h"_s, helpName}, u"Wypisuje tę pomoc i kończy."_s));
    m_options.append(
        QCommandLineOption({u"v"_s, versionName}, u"Wypisuje wersję programu i kończy."_s));
    if (!m_info.dataFolder.isEmpty()) {
        m_options.append(QCommandLineOption(
            userFolderName,
            u"Pracuje w folderze użytkownika %1 zamiast w bieżącym; przy pierwszym użyciu "
            u"zakłada go i kopiuje do niego pliki przykładowe."_s.arg(
                u"~/.local/share/narzedzia/"_s + m_info.dataFolder + u'/')));
    }
    m_parser->addOptions(m_options);
}

void CommandLine::addOption(const QCommandLineOption &option)
{
    m_options.append(option);
    m_parser->addOption(option);
}

void CommandLine::setPositionalArguments(const QString &name, qsizetype most)
{
    m_positionalName = name;
    m_mostPositional = most;
}

QStringList CommandLine::positionalArguments() const
{
    return m_parser->positionalArguments();
}

void CommandLine::addHelpSection(const QString &title, const QString &text)
{
    m_sections.append({title, text});
}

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
    if (QString reason; !displayAvailable(&reason)) {
        print(stderr, m_info.name + u": "_s + reason + u'\n');
        return 1;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::parse(const QStringList &arguments, QString &out, QString &err)
{
    const auto usage = [this](const QString &what) {
        return m_info.name + u": "_s + what + u" Pomoc: %1 --help\n"_s.arg(m_info.name);
    };
    if (!m_parser->parse(arguments)) {
        if (const QStringList unknown = m_parser->unknownOptionNames(); !unknown.isEmpty()) {
            const QString &name = unknown.constFirst();
            err = usage(
                u"nieznana opcja „%1”."_s.arg(name.size() == 1 ? u"-"_s + name : u"--"_s + name));
        } else {
            // The only other complaint the parser has: an option that takes a value got none.
            QString name = m_parser->errorText().section(u'\'', 1, 1);
            err = usage(u"brak wartości po „%1”."_s.arg(name));
        }
        return 2;
    }
    if (m_parser->isSet(helpName)) {
        out = helpText();
        return 0;
    }
    if (m_parser->isSet(versionName)) {
        out = versionText();
        return 0;
    }
    if (const QStringList extra = m_parser->positionalArguments().mid(m_mostPositional);
        !extra.isEmpty()) {
        err = usage(u"nieoczekiwany argument „%1”."_s.arg(extra.constFirst()));
        return 2;
    }
    return std::nullopt;
}

bool CommandLine::isSet(const QString &name) const
{
    return m_parser->isSet(name);
}

QString CommandLine::value(const QString &name) const
{
    return m_parser->value(name);
}

QString CommandLine::helpText() const
{
    constexpr qsizetype column = 24;
    QString usage = m_info.name + u" [opcje]"_s;
    if (m_mostPositional > 0)
        usage += u" ["_s + m_positionalName + (m_mostPositional > 1 ? u"...]"_s : u"]"_s);
    QString text = u"Użycie: %1\n%2\n\nOpcje:\n"_s.arg(usage, m_info.summary);
    for (const QCommandLineOption &option : m_options) {
        QString line = u"  "_s + optionSyntax(option);
        line += line.size() < column ? QString(column - line.size(), u' ')
                                     : u"\n"_s + QString(column, u' ');
        text += line + option.description() + u'\n';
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

bool displayAvailable(QString *reason)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool wantsX = platform.startsWith("xcb");
    const bool wantsWayland = platform.startsWith("wayland");
    if (!platform.isEmpty() && !wantsX && !wantsWayland)
        return true; // offscreen, vnc, a framebuffer: nothing to connect to beforehand
    if (!wantsX && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (!wantsWayland && !display.isEmpty()) {
        bool isLocal = false;
        if (localXServerAnswers(display, isLocal))
            return true;
        if (reason)
            *reason = u"brak ekranu: serwer X z DISPLAY=%1 nie odpowiada (WAYLAND_DISPLAY nie "
                      u"jest ustawione)."_s.arg(QString::fromLocal8Bit(display));
        return false;
    }
    if (reason)
        *reason = u"brak ekranu: nie ustawiono zmiennej DISPLAY ani WAYLAND_DISPLAY."_s;
    return false;
}

QString prepareUserFolder(const QString &dataFolder, const QString &examplesFolder,
                          QStringList *warnings)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + u"/narzedzia/"_s + dataFolder;
    if (base.isEmpty() || !QDir().mkpath(folder))
        throw Error(u"Cannot create folder "_s + folder);

    const QDir examples(examplesFolder);
    const QFileInfoList files = examples.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString target = folder + u'/' + file.fileName();
        // Checked without following a link, so a dangling link of the user's stays theirs too.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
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

QString installedExamplesFolder(const QString &dataFolder)
{
    return QCoreApplication::applicationDirPath() + u"/../share/narzedzia/"_s + dataFolder;
}

} // namespace platform
