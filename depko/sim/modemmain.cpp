// SPDX-License-Identifier: MIT
// modem-sim: the modem service stand-in on the system bus (DBUS_SYSTEM_BUS_ADDRESS points it at
// a private one). Each --modem adds a modem; every message a modem is asked to send is printed
// as one line, "SEND <modem> <number> <text>", the text's line breaks written as \n.
#include "modemsimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using depko::sim::ModemBehaviour;

namespace {

int signalPipe[2];

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Modem service stand-in for Depko's tests."_s);
    parser.addHelpOption();
    parser.addOption({u"modem"_s,
                      u"Adds a modem: sends, fails, hangs, vanishes, locked or unregistered, "
                      u"optionally followed by \":\" and its equipment identifier."_s,
                      u"behaviour[:id]"_s});
    parser.process(app);

    const QMap<QString, ModemBehaviour> behaviours = {
        {u"sends"_s, ModemBehaviour::Sends},   {u"fails"_s, ModemBehaviour::Fails},
        {u"hangs"_s, ModemBehaviour::Hangs},   {u"vanishes"_s, ModemBehaviour::Vanishes},
        {u"locked"_s, ModemBehaviour::Locked}, {u"unregistered"_s, ModemBehaviour::Unregistered},
    };
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "modem-sim: no system bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    depko::sim::ModemSimulator simulator(bus);
    QStringList modems = parser.values(u"modem"_s);
    if (modems.isEmpty())
        modems.append(u"sends"_s);
    int count = 0;
    for (const QString &modem : modems) {
        const QString name = modem.section(u':', 0, 0);
        if (!behaviours.contains(name)) {
            std::fprintf(stderr, "modem-sim: unknown behaviour %s\n", qPrintable(name));
            return 2;
        }
        QString identifier = modem.section(u':', 1);
        if (identifier.isEmpty())
            identifier = u"35000000000000%1"_s.arg(count);
        ++count;
        simulator.addModem(behaviours.value(name), identifier);
    }
    simulator.onSend = [](const depko::sim::RecordedMessage &message) {
        QString text = message.text;
        text.replace(u"\\"_s, u"\\\\"_s).replace(u"\n"_s, u"\\n"_s);
        std::printf("SEND %s %s %s\n", qPrintable(message.modem), qPrintable(message.number),
                    text.toUtf8().constData());
        std::fflush(stdout);
    };
    if (!simulator.start()) {
        std::fprintf(stderr, "modem-sim: cannot serve on the bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }

    // SIGTERM and SIGINT end the event loop, so the objects go away cleanly.
    if (::pipe(signalPipe) != 0)
        return 1;
    const auto onSignal = [](int) { [[maybe_unused]] auto n = ::write(signalPipe[1], "x", 1); };
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}
