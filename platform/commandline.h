// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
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

    // needsDisplay false: the option's work is done without a window, so when it is given no
    // display is looked for (e.g. an option that writes a file and ends).
    void addOption(const QCommandLineOption &option, bool needsDisplay = true);
    // Arguments that are no options, e.g. files: `syntax` ("[PLIK…]") follows the options in the
    // usage line and `description` is listed with them. At most `most` are taken, more are bad
    // use; without this call an argument is bad use.
    void addPositionalArguments(const QString &syntax, const QString &description,
                                qsizetype most = std::numeric_limits<qsizetype>::max());
    // Checks the options' values once they are parsed: returns what is wrong, for one line of
    // bad use, or an empty text.
    void setValueCheck(std::function<QString(const CommandLine &)> check);
    // A titled block of lines after the options in --help, e.g. "Pliki:" or "Klawisze:".
    void addHelpSection(const QString &title, const QString &text);

    // Call first in main(), before the application object exists. Prints --help and --version
    // on standard output (status 0), bad use as one line on standard error (status 2), and a
    // missing or unreachable display as one line naming DISPLAY or WAYLAND_DISPLAY (status 1).
    // Qt's own options (-platform, -style, ...) are left to the application object, which reads
    // them from the same argv. Returns the exit status when the program must end now, nothing
    // when it goes on.
    std::optional<int> parse(int argc, char **argv);
    // The same without the display check, for the given arguments (the first is the command);
    // what would be printed goes to `out` and `err`.
    std::optional<int> parse(const QStringList &arguments, QString &out, QString &err);

    bool isSet(const QString &name) const;
    QString value(const QString &name) const;
    QStringList positionalArguments() const;
    // False when an option given does its work without a window.
    bool needsDisplay() const;
    const ProgramInfo &info() const { return m_info; }

    // Qt's own options among the arguments last parsed, each with its value.
    const QStringList &toolkitArguments() const { return m_toolkitArguments; }

    QString helpText() const;
    QString versionText() const;

private:
    ProgramInfo m_info;
    QList<QCommandLineOption> m_options;
    QList<std::pair<QString, QString>> m_sections;
    QStringList m_withoutDisplay;
    std::pair<QString, QString> m_positional;
    qsizetype m_mostPositional = 0;
    std::function<QString(const CommandLine &)> m_valueCheck;
    std::unique_ptr<QCommandLineParser> m_parser;
    QStringList m_toolkitArguments;
};

// The arguments after the command split into Qt's own options, which every Qt program takes
// (-platform, -style, -reverse, -qwindowgeometry, ... with one dash or two, values after them
// or after '=' where Qt takes that) and the program's. Nothing after "--" is Qt's.
struct SplitArguments
{
    QStringList own;      // starting with the command
    QStringList toolkit;  // each option followed by its value
    QString valueMissing; // a Qt option given last without its value, as it was written
};
SplitArguments splitToolkitArguments(const QStringList &arguments);

// Whether a window system Qt will try can be reached: the platforms of -platform among
// `toolkitArguments`, else of QT_QPA_PLATFORM, else Wayland (when WAYLAND_DISPLAY or
// XDG_SESSION_TYPE says so) and X11. A display-less platform always can; a Wayland compositor
// when its socket answers; an X server of -display or DISPLAY when its socket (local) or TCP
// port (remote) answers. Otherwise `reason` gets one line for the user.
bool displayAvailable(QString *reason = nullptr, const QStringList &toolkitArguments = {});

// The per-user working folder of a program started from its menu entry: <data home>/narzedzia/
// <dataFolder>, made when missing and given every file of `examplesFolder` it does not hold yet
// (a user's own file is never overwritten). Returns the folder; throws Error when it can't be made.
// Files that can't be copied are named in `warnings`.
QString prepareUserFolder(const QString &dataFolder, const QString &examplesFolder,
                          QStringList *warnings = nullptr);

// Where an installed program's example files are: <binary folder>/../share/narzedzia/<dataFolder>.
QString installedExamplesFolder(const QString &dataFolder);

} // namespace platform
