// SPDX-License-Identifier: MIT
#include "helpviewer.h"
#include "taboutbox.h"
#include "tmainform.h"
#include "treklamaform.h"

#include "platform/commandline.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/pictures.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Runs the program from the command line to the exit status. Options are parsed first, then the Qt
// application is started, the wanted screen is looked up, and the three forms are built around one
// shared Help object and linked to each other. The order matters: screens can be listed only once
// the application exists, and the forms must be gone before the application is left.
const QString ScreenOption = u"screen"_s;

const QString Keys = u"Strzałka w prawo, PgDn  następny wzór (po ostatnim pierwszy)\n"
                     u"Strzałka w lewo, PgUp   poprzedni wzór\n"
                     u"1 do 6                  raster co 2, 3, 4, 7, 21 lub 51 linii, "
                     u"jak przyciski panelu\n"
                     u"H                       ukrywa i pokazuje panel sterowania\n"
                     u"I                       linia informacji: ekran, piksele, skala, "
                     u"odświeżanie, wzór\n"
                     u"+, -                    szybciej, wolniej ruchomy pasek\n"
                     u"Spacja                  zatrzymuje i wznawia martwe piksele i ruchomy "
                     u"pasek; zatrzymane strzałki zmieniają kolor lub klatkę\n"
                     u"F1                      pomoc do panelu, gdy jest w nim kursor\n"
                     u"Esc                     zamyka okno pomocy\n"
                     u"Prawy przycisk myszy    menu ze wszystkimi wzorami"_s;

} // namespace

int main(int argc, char **argv)
{
    platform::CommandLine commandLine({u"Pasmor"_s,
                                       u"1.0.0"_s,
                                       u"Obrazy testowe na cały ekran do sprawdzania monitora "
                                       u"lub telewizora (Rastrik)."_s,
                                       u"org.narzedzia.Pasmor"_s,
                                       {}});
    commandLine.addOption(QCommandLineOption(
        ScreenOption, u"Otwiera okno na ekranie numer N (1, 2, ... jak w menu Ekran)."_s, u"N"_s));
    commandLine.addHelpSection(u"Klawisze:"_s, Keys);
    // A status from the parser ends the program here, before any connection to the display is
    // made.
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;

    // The font configuration is read while the application connects to the display; the
    // panel's captions are the first text to need it.
    platform::FontConfigurationLoader fontConfiguration;
    QApplication application(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    platform::setApplicationTitle(u"Rastrik"_s);
    QApplication::setWindowIcon(platform::storedIcon(u":/pasmor/org.narzedzia.Pasmor-%1.rgba"_s));

    // Stays null without the option, and showOnScreen() is then called with null.
    QScreen *display = nullptr;
    if (commandLine.isSet(ScreenOption)) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        bool isNumber = false;
        const int number = commandLine.value(ScreenOption).toInt(&isNumber);
        // Numbers count from 1. With two screens, "2" selects screens[1], while "0", "3" and "abc"
        // end the program with status 2.
        if (!isNumber || number < 1 || number > screens.size()) {
            std::fputs(u"Pasmor: nie ma ekranu „%1”; ekrany mają numery od 1 do %2.\n"_s
                           .arg(commandLine.value(ScreenOption))
                           .arg(screens.size())
                           .toUtf8()
                           .constData(),
                       stderr);
            return 2;
        }
        display = screens[number - 1];
    }

    // Declared outside the block below, so it outlives the forms that hold its address.
    pasmor::Help help;
    help.setHelpFile(pasmor::helpFilePath());
    fontConfiguration.wait();

    int status = 0;
    {
        // The order of these declarations matters. AboutBox is a child of MainForm but lives on
        // the stack; being destroyed first, it leaves its parent's list of children. In the
        // opposite order MainForm would try to delete it.
        pasmor::TMainForm MainForm(&help);
        pasmor::TAboutBox AboutBox(&help, &MainForm);
        pasmor::TReklamaForm ReklamaForm(&MainForm);
        // The links are set once the forms exist, since the constructors do not take them.
        MainForm.AboutBox = &AboutBox;
        AboutBox.ReklamaForm = &ReklamaForm;

        MainForm.showOnScreen(display);
        status = QApplication::exec();
    }
    // Called after the block has closed, so no form exists any longer.
    return platform::leaveApplication(status);
}
