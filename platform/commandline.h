// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The programs' command line: their own few options, --help and --version in Polish, and the
// checks that must come before any window (an unknown option, no display to show it on).
namespace platform {

struct ProgramInfo
{
    QString name;      // the command, e.g. "Depko"
    QString version;   // e.g. "1.0"
    QString summary;   // one line for --help
    QString desktopId; // e.g. "org.narzedzia.Depko", the menu entry's id
    QString
        dataFolder; // under share/narzedzia/ and the user's data folder; empty: no --user-folder
};

class CommandLine
{
public:
    explicit CommandLine(ProgramInfo info);

    void addOption(const QCommandLineOption &option);
    // Arguments after the options, e.g. "PLIK": at most `most` of them are taken, more are bad
    // use. Without this call the program takes none. The name stands in the usage line.
    void setPositionalArguments(const QString &name, qsizetype most);
    QStringList positionalArguments() const;

    // A titled block of lines after the options in --help, e.g. "Pliki:" or "Klawisze:".
    void addHelpSection(const QString &title, const QString &text);

    // Call first in main(), before the application object exists. Prints --help and --version
    // on standard output (status 0), bad use as one line on standard error (status 2), and a
    // missing display as one line naming DISPLAY and WAYLAND_DISPLAY (status 1). Returns the
    // exit status when the program must end now, nothing when it goes on.
    std::optional<int> parse(int argc, char **argv);
    // The same without the display check, for the given arguments (the first is the command);
    // what would be printed goes to `out` and `err`.
    std::optional<int> parse(const QStringList &arguments, QString &out, QString &err);

    bool isSet(const QString &name) const;
    QString value(const QString &name) const;
    const ProgramInfo &info() const { return m_info; }

    QString helpText() const;
    QString versionText() const;

private:
    ProgramInfo m_info;
    QList<QCommandLineOption> m_options;
    QList<std::pair<QString, QString>> m_sections;
    QString m_positionalName;
    qsizetype m_mostPositional = 0;
    std::unique_ptr<QCommandLineParser> m_parser;
};

// Whether a window system can be reached: a display-less Qt platform was chosen, WAYLAND_DISPLAY
// is set, or DISPLAY names an X server that answers (local servers are tried on their socket).
// Otherwise `reason` gets one line for the user.
bool displayAvailable(QString *reason = nullptr);

// The per-user working folder of a program started from its menu entry: <data home>/narzedzia/
// <dataFolder>, made when missing and given every file of `examplesFolder` it does not hold yet
// (a user's own file is never overwritten). Returns the folder; throws Error when it can't be made.
// Files that can't be copied are named in `warnings`.
QString prepareUserFolder(const QString &dataFolder, const QString &examplesFolder,
                          QStringList *warnings = nullptr);

// Where an installed program's example files are: <binary folder>/../share/narzedzia/<dataFolder>.
QString installedExamplesFolder(const QString &dataFolder);

} // namespace platform
