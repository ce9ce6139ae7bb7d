// SPDX-License-Identifier: MIT
#include "core/autostart.h"

#include "core/komunikaty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace alert {

// Turns starting at login on or off by writing or deleting one desktop entry. setAutostart gets
// the location from autostartPath and the bytes from autostartEntry, which has execArgument write
// the program for the Exec key. No state is kept between calls: the file itself is the setting.
QString autostartPath(const QString &desktopId)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/autostart/"_s + desktopId + u".desktop"_s;
}

QString execArgument(const QString &program)
{
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    const bool quoted =
        std::any_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
    QString argument;
    if (quoted)
        argument += u'"';
    for (const QChar c : program) {
        // These four keep their meaning inside double quotes. With the doubling at the end, $
        // becomes \$ and then \\$ in the file.
        if (quoted && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += u'\\';
        argument += c;
        if (c == u'%')
            argument += u'%';
    }
    if (quoted)
        argument += u'"';
    // The key's value is itself a string of the file, where a backslash is written twice.
    argument.replace(u'\\', u"\\\\"_s);
    return argument;
}

QByteArray autostartEntry(const QString &desktopId, const QString &program)
{
    // One arg() call fills all three places in a single pass, so a "%1" within the program's path
    // is not replaced in turn.
    return (u"[Desktop Entry]\n"
            u"Type=Application\n"
            u"Name=%1\n"
            u"Comment=Wyświetla losowo wybrany, ale zawsze głupi, komunikat.\n"
            u"Exec=%2 --user-folder\n"
            u"Icon=%3\n"
            u"Terminal=false\n"_s)
        .arg(QLatin1StringView(programTitle), execArgument(program), desktopId)
        .toUtf8();
}

QString setAutostart(bool on, const QString &desktopId, const QString &program)
{
    const QString path = autostartPath(desktopId);
    if (!on) {
        // exists() follows links and is false for a dangling one, hence the second test.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
            if (!QFile::remove(path))
                return u"nie można usunąć pliku %1."_s.arg(path);
        }
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return u"nie można utworzyć folderu %1."_s.arg(QFileInfo(path).path());
    // QSaveFile replaces the old entry only on commit(), so a failed write leaves it whole.
    QSaveFile file(path);
    const QByteArray entry = autostartEntry(desktopId, program);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size() || !file.commit())
        return u"nie można zapisać pliku %1."_s.arg(path);
    return {};
}

} // namespace alert
