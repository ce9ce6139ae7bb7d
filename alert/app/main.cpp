// SPDX-License-Identifier: MIT
#include "core/komunikaty.h"
#include "messagebox.h"

#include "platform/commandline.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/pictures.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// The whole run: count, pick, show, end. Nothing is caught here; a run-time error ends the
// program with the platform's report.
void Form_Load()
{
    alert::Bzdurnik program;
    program.Odczyt();
    program.Napis(program.Random(), alert::showMessageBox);
}

} // namespace

int main(int argc, char *argv[])
{
    platform::CommandLine commandLine({u"alert"_s, u"1.01"_s,
                                       u"Wyświetla losowo wybrany, ale zawsze głupi, komunikat."_s,
                                       u"org.narzedzia.alert"_s, u"alert"_s});
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"Komunikaty są czytane z pliku komunikaty.dat w bieżącym folderze, a z --user-folder\n"
        u"z folderu użytkownika."_s);
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;

    platform::FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    QApplication::setWindowIcon(platform::storedIcon(u":/alert/org.narzedzia.alert-%1.rgba"_s));
    platform::setApplicationTitle(QString::fromLatin1(alert::programTitle));
    fontConfiguration.wait();
    try {
        Form_Load();
    } catch (const alert::RunTimeError &error) {
        platform::showRunTimeError(error.number(), error.description());
        return 1;
    }
    return 0;
}
