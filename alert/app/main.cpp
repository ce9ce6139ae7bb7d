// SPDX-License-Identifier: MIT
#include "core/autostart.h"
#include "core/komunikaty.h"
#include "core/messageset.h"
#include "messagebox.h"

#include "platform/commandline.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Reads the command line, then either switches autostart on or off, or shows one randomly picked
// message, and ends. checkValues is handed to the command line before parsing, and the code after
// it converts the option values without testing them again. Without paths the message comes
// through Form_Load; with paths showOneOf picks from all of them together. A RunTimeError from
// either passes up to main, which reports it and ends with status 1.
const QString autostartName = u"autostart"_s;
const QString timeoutName = u"timeout"_s;

// The whole run: count, pick, show, end. Nothing is caught here; a run-time error ends the
// program with the platform's report.
void Form_Load(std::chrono::seconds timeout)
{
    alert::Bzdurnik program;
    program.Odczyt();
    program.Napis(program.Random(),
                  [timeout](const QByteArray &message, int style, const QByteArray &caption) {
                      // Message takes the caption first, the callback gets it last. Both are byte
                      // arrays, so a wrong order here would still compile.
                      alert::showMessageBox({caption, message, style}, timeout);
                  });
}

// The same over every message of the files and folders given.
void showOneOf(const QStringList &paths, std::chrono::seconds timeout)
{
    const alert::MessageSet messages(paths);
    std::mt19937_64 generator = alert::clockSeededGenerator();
    alert::showMessageBox(messages.pick(generator), timeout);
}

// Returns an empty string when the values will do, otherwise the sentence that says what is wrong.
// An option that isn't set is skipped, and only the first fault is told.
QString checkValues(const platform::CommandLine &commandLine)
{
    if (commandLine.isSet(autostartName)) {
        // The match is exact, so "On" is refused. setAutostart relies on this: it takes every
        // value other than "on" as off.
        const QString value = commandLine.value(autostartName);
        if (value != u"on"_s && value != u"off"_s)
            return u"po „--autostart” ma być on albo off, nie „%1”."_s.arg(value);
    }
    if (commandLine.isSet(timeoutName)) {
        bool number = false;
        // toInt clears number for text, for "1.5" and for a value too big for int such as
        // "3000000000"; "0" and "-5" do convert and are refused by the lower bound.
        const int seconds = commandLine.value(timeoutName).toInt(&number);
        if (!number || seconds < 1)
            return u"po „--timeout” ma być liczba sekund od 1, nie „%1”."_s.arg(
                commandLine.value(timeoutName));
    }
    return {};
}

// Returns the exit status: 0 when done, 1 after writing the reason to stderr. It runs before there
// is a QApplication, so it can't report in a box.
int setAutostart(const platform::CommandLine &commandLine)
{
    // Linux keeps this link pointing at the running binary, so the full path is found even when
    // the program was started by a relative name or through PATH.
    const QString program = QFile::symLinkTarget(u"/proc/self/exe"_s);
    const QString why = alert::setAutostart(commandLine.value(autostartName) == u"on"_s,
                                            commandLine.info().desktopId, program);
    if (why.isEmpty())
        return 0;
    std::fputs(qPrintable(u"alert: "_s + why + u'\n'), stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    platform::CommandLine commandLine({u"alert"_s, u"1.01"_s,
                                       u"Wyświetla losowo wybrany, ale zawsze głupi, komunikat."_s,
                                       u"org.narzedzia.alert"_s, u"alert"_s});
    commandLine.addOption(
        QCommandLineOption(autostartName,
                           u"on: program pokazuje komunikat przy każdym logowaniu (z "
                           u"--user-folder); off: już nie. Kończy od razu."_s,
                           u"on|off"_s),
        false);
    commandLine.addOption(QCommandLineOption(
        timeoutName, u"Zamyka okienko po N sekundach, jakby naciśnięto jego pierwszy przycisk."_s,
        u"N"_s));
    commandLine.addPositionalArguments(
        u"[PLIK…]"_s, u"Pliki lub foldery z komunikatami zamiast komunikaty.dat."_s);
    commandLine.setValueCheck(checkValues);
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"Komunikaty są czytane z pliku komunikaty.dat w bieżącym folderze, a z --user-folder\n"
        u"z folderu użytkownika. Podane PLIKI zastępują go: plik komunikatów (trzy wiersze na\n"
        u"komunikat) albo plik fortunek (komunikaty rozdzielone wierszami „%”, w UTF-8 lub\n"
        u"Windows-1250), a folder to wszystkie jego pliki oprócz indeksów .dat i .u8.\n"
        u"Każdy komunikat ze wszystkich plików ma tę samą szansę."_s);
    // The test is on the optional, not on the number in it: a status of 0 ends the run here too.
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;
    if (commandLine.isSet(autostartName))
        return setAutostart(commandLine);
    // Named before --user-folder changes the working folder.
    QStringList paths;
    for (const QString &path : commandLine.positionalArguments())
        paths.append(QDir().absoluteFilePath(path));
    // Zero means no time limit. It can't be confused with a given value, as checkValues wants at
    // least 1.
    const std::chrono::seconds timeout(
        commandLine.isSet(timeoutName) ? commandLine.value(timeoutName).toInt() : 0);

    platform::FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    QApplication::setWindowIcon(platform::storedIcon(u":/alert/org.narzedzia.alert-%1.rgba"_s));
    platform::setApplicationTitle(QString::fromLatin1(alert::programTitle));
    // Has to be over before a box is built, since boxes measure their text to find their size.
    fontConfiguration.wait();
    try {
        // No app.exec() is needed: the box runs its own event loop and the call returns once it is
        // closed.
        if (paths.isEmpty())
            Form_Load(timeout);
        else
            showOneOf(paths, timeout);
    } catch (const alert::RunTimeError &error) {
        platform::showRunTimeError(error.number(), error.description());
        return platform::leaveApplication(1);
    }
    return platform::leaveApplication(0);
}
