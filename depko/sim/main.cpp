// SPDX-License-Identifier: MIT
// The three SMS gateways on 127.0.0.1, for trying the program without leaving the machine.
#include "gatewaysettings_defaults.h"
#include "gatewaysimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

// Takes a port from the command line, starts the simulator there and prints the address, then the
// first line of each request until the event loop ends. A bad port or a failed listen ends the
// program with status 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"gateway-sim"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Loopback stand-in for the Plus, Era and Idea gateways"_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port on 127.0.0.1 (0: any free port)"_s,
                                        u"port"_s, QString::number(DEPKO_SIM_PORT));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    depko::GatewaySimulator simulator;
    // The range is checked before the cast, which would turn 65536 into 0 and so into any free
    // port.
    if (!ok || port > 65535 || !simulator.listen(quint16(port))) {
        std::fprintf(stderr, "gateway-sim: cannot listen on 127.0.0.1:%s: %s\n",
                     qPrintable(parser.value(portOption)), qPrintable(simulator.errorString()));
        return 1;
    }
    // The port is asked of the simulator because with 0 the system picks it.
    std::printf("gateway-sim listening on 127.0.0.1:%u\n", unsigned(simulator.port()));
    // Flushed at once, since output to a pipe is buffered and a waiting reader would not see the
    // line.
    std::fflush(stdout);
    // One line per request received, so a run can be followed.
    QObject::connect(&simulator, &depko::GatewaySimulator::requestReceived, &app,
                     [](const QByteArray &request) {
                         std::printf("%s\n", request.left(request.indexOf('\r')).constData());
                         std::fflush(stdout);
                     });
    return app.exec();
}
