// SPDX-License-Identifier: MIT
#include "app/pictures.h"
#include "app/tform1.h"
#include "core/gatewaysettings.h"
#include "core/sendcommand.h"

#include "platform/commandline.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Starts the program in one of two ways. A send command without a help option goes to
// sendWithoutWindow(), which needs only a QCoreApplication and returns the send's status. Anything
// else is parsed as an ordinary command line and leads to the window. Both ways take their gateway
// settings from readSettings() and write their messages through print() as UTF-8.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

depko::Settings readSettings()
{
    // Problems found in the settings are printed but do not stop the program; it goes on with the
    // settings returned.
    QStringList problems;
    const depko::Settings settings = depko::readSettings(depko::gatewaySettingsPath(),
                                                         {depko::builtInGateways(), {}}, &problems);
    for (const QString &problem : problems)
        print(stderr, u"Depko: "_s + problem + u'\n');
    return settings;
}

// `Depko --send ...`: no display, no window.
int sendWithoutWindow(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    depko::SendCommandEnvironment environment;
    environment.settings = readSettings();
    // The book path, address lookup and bus come from the window's defaults, so both ways of
    // sending work on the same contact book. No window is made for this.
    const depko::TForm1::Environment window = depko::TForm1::defaultEnvironment();
    environment.bookPath = window.bookPath;
    environment.localAddress = window.localAddress;
    environment.modemBus = window.modemBus;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    QString out;
    QString err;
    const int status =
        depko::runSendCommand(QCoreApplication::arguments(), input, out, err, environment);
    print(stdout, out);
    print(stderr, err);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // The choice between the two ways has to be made before an application object exists, so the
    // arguments are converted by hand here.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (depko::isSendCommand(arguments) && !arguments.contains(u"--help"_s) &&
        !arguments.contains(u"-h"_s))
        return sendWithoutWindow(argc, argv);

    platform::CommandLine commandLine({u"Depko"_s, u"1.0"_s,
                                       u"Wysyła wiadomości SMS przez bramki WWW sieci Plus GSM, "
                                       u"Era GSM i Idea albo przez modem (ModemManager)."_s,
                                       u"org.narzedzia.Depko"_s, QString()});
    // The send options are added here too, so that the ordinary parser knows them when --send
    // comes together with --help.
    for (const QCommandLineOption &option : depko::sendOptions())
        commandLine.addOption(option);
    commandLine.addHelpSection(
        u"Wysyłanie bez okna:"_s,
        u"Depko --send NUMER [--from NADAWCA] [--route gateways|modem] [TEKST]\n"
        u"  te same reguły co w oknie (numer, limit znaków sieci, podpis), bez wyboru\n"
        u"  pory dostarczenia; wypisuje jeden wiersz z wynikiem (przez modem także liczbę\n"
        u"  części SMS i alfabet), powód niepowodzenia na standardowe wyjście błędów.\n"
        u"  Kod wyjścia: 0 wysłano, 1 nie wysłano, 2 złe użycie."_s);
    commandLine.addHelpSection(
        u"Pliki:"_s,
        u"$XDG_CONFIG_HOME/kalwex/Depko.conf (domyślnie ~/.config/kalwex/Depko.conf)\n"
        u"  plik INI czytany przy starcie; brak pliku lub klucza: wartości wbudowane.\n"
        u"  [gateways] plus, era_page, era_send, idea (host lub host:port) i plus_mail\n"
        u"    (adres e-mail wysyłany bramce Plus);\n"
        u"  [send] route=gateways (bramki WWW, domyślnie) albo route=modem (modem przez\n"
        u"    ModemManager na magistrali systemowej D-Bus) oraz modem= (identyfikator\n"
        u"    urządzenia lub ścieżka D-Bus; domyślnie pierwszy modem obsługujący SMS).\n"
        u"$XDG_DATA_HOME/kalwex/tools/SMSBook.txt (domyślnie\n"
        u"  ~/.local/share/kalwex/tools/SMSBook.txt)\n"
        u"  książka kontaktów: wiersze Imię=Numer w kodowaniu Windows-1250."_s);
    // A status from parse() ends the program at once; no value means go on to the window.
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;
    // A send command without a help option has already returned above, so these options stand here
    // without --send. That is wrong usage and gives 2, the code the help text names for it.
    if (commandLine.isSet(u"from"_s) || commandLine.isSet(u"route"_s)) {
        print(stderr, u"Depko: opcje „--from” i „--route” działają tylko z „--send”. "
                      u"Pomoc: Depko --help\n"_s);
        return 2;
    }

    platform::FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    QApplication::setWindowIcon(depko::programIcon());
    platform::setApplicationTitle(u"Kalwex - Tirlik"_s);

    // Only the gateways and the send route come from the settings file; the other members keep
    // their defaults.
    depko::TForm1::Environment environment = depko::TForm1::defaultEnvironment();
    const depko::Settings settings = readSettings();
    environment.gateways = settings.gateways;
    environment.send = settings.send;

    // The font configuration has to be ready before the form is built, because its constructor
    // sets the fonts of the window and its controls.
    fontConfiguration.wait();
    int status = 0;
    {
        // The inner block destroys the form before leaveApplication() runs and while the
        // QApplication still exists, which widgets need.
        depko::TForm1 form(std::move(environment));
        form.show();
        status = QApplication::exec();
    }
    return platform::leaveApplication(status);
}
