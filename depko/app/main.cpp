// SPDX-License-Identifier: MIT
#include "core/gatewaysettings.h"
#include "pictures.h"
#include "tform1.h"

#include "platform/commandline.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"

#include <QApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    platform::CommandLine commandLine({u"Depko"_s, u"1.0"_s,
                                       u"Wysyła wiadomości SMS przez bramki WWW sieci Plus GSM, "
                                       u"Era GSM i Idea."_s,
                                       u"org.narzedzia.Depko"_s, QString()});
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"$XDG_CONFIG_HOME/kalwex/Depko.conf (domyślnie ~/.config/kalwex/Depko.conf)\n"
        u"  bramki, czytane przy starcie: plik INI z grupą [gateways] i kluczami\n"
        u"  plus, era_page, era_send, idea (host lub host:port) oraz plus_mail\n"
        u"  (adres e-mail wysyłany bramce Plus); brak pliku lub klucza: wartości wbudowane.\n"
        u"$XDG_DATA_HOME/kalwex/tools/SMSBook.txt (domyślnie\n"
        u"  ~/.local/share/kalwex/tools/SMSBook.txt)\n"
        u"  książka kontaktów: wiersze Imię=Numer w kodowaniu Windows-1250."_s);
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;

    platform::FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    QApplication::setWindowIcon(depko::programIcon());
    platform::setApplicationTitle(u"Kalwex - Tirlik"_s);

    depko::TForm1::Environment environment = depko::TForm1::defaultEnvironment();
    QStringList problems;
    environment.gateways =
        depko::readGatewaySettings(depko::gatewaySettingsPath(), environment.gateways, &problems);
    for (const QString &problem : problems)
        std::fprintf(stderr, "Depko: %s\n", qPrintable(problem));

    fontConfiguration.wait();
    depko::TForm1 form(std::move(environment));
    form.show();
    return app.exec();
}
