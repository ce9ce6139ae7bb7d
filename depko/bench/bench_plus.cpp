// SPDX-License-Identifier: MIT
// One Plus exchange against the gateway simulator on loopback, timed against curl posting the
// same body to the same server. Run by hand: depko-bench-plus [rounds]
#include "core/exchange.h"
#include "core/httpclient.h"
#include "core/plusexchange.h"

#include "platform/cp1250.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace depko;

namespace {

// Starts the simulator as a child process, takes its address from the first line it prints, and
// times three runs of the same number of posts: the program's own client, curl started per post,
// and curl started once. The client has to run first, because the body it leaves behind is what
// curl sends. A failure in any run ends the program with 1 and no figures.
bool runCurl(const QStringList &arguments)
{
    QProcess curl;
    curl.setStandardOutputFile(QProcess::nullDevice());
    curl.start(u"curl"_s, arguments);
    // The exit code means something only after a normal exit, so that is checked first; a curl
    // that runs past 60 seconds counts as failed.
    return curl.waitForFinished(60000) && curl.exitStatus() == QProcess::NormalExit &&
           curl.exitCode() == 0;
}

double perRoundMs(qint64 nanoseconds, int rounds)
{
    // 300,000,000 ns over 200 rounds gives 1.5 ms.
    return double(nanoseconds) / 1e6 / rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An argument of 0, or one that is not a number, becomes one round, which keeps the later
    // division valid.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 200;

    QProcess simulator;
    simulator.start(QCoreApplication::applicationDirPath() + u"/gateway-sim"_s,
                    {u"--port"_s, u"0"_s});
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start gateway-sim next to this program\n");
        return 1;
    }
    const QByteArray banner = simulator.readLine().trimmed();
    // Takes the text after the last space; with no space, lastIndexOf gives -1 and the whole line
    // is used.
    const QByteArray host = banner.mid(banner.lastIndexOf(' ') + 1);
    const QByteArray url = "http://" + host + plusPath.toByteArray();

    const Gateways gateways{host, host, host, host, "sms@example.org"};
    const SendFields fields{"601234567", "Ala ma kota & psa", "Jan", "(Od:Jan) ", 0};
    const SendSchedule schedule =
        makeSendSchedule(QDateTime::currentDateTime(), QDate(), QTime(), false);
    HttpClient client;

    QByteArray body;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        QByteArray response;
        // The answer is compared as CP1250 bytes, where each Polish letter is one byte, unlike in
        // UTF-8.
        if (runPlusExchange(
                client, gateways, [&] { return fields; }, schedule, body, response) !=
            platform::toCp1250(u"Wiadomość SMS Wysłana !"_s)) {
            std::fprintf(stderr, "unexpected answer in round %d\n", i);
            return 1;
        }
    }
    const qint64 ours = timer.nsecsElapsed();

    QTemporaryFile bodyFile;
    bodyFile.open();
    bodyFile.write(body);
    // curl reads the file by name from another process, so bytes still in this one's buffer would
    // be missing from its post.
    bodyFile.flush();
    // The empty Content-Type removes the header curl would add by itself, and --data-binary sends
    // the file's bytes unchanged.
    const QStringList common = {u"-s"_s,
                                u"--http1.0"_s,
                                u"-H"_s,
                                u"Accept: text/html"_s,
                                u"-A"_s,
                                u"Zorbix"_s,
                                u"-H"_s,
                                u"Content-Type:"_s,
                                u"--data-binary"_s,
                                u"@"_s + bodyFile.fileName()};

    // curl started once per exchange, as a program calling it would.
    timer.restart();
    for (int i = 0; i < rounds; ++i) {
        if (!runCurl(common + QStringList{QString::fromLatin1(url)})) {
            std::fprintf(stderr, "curl failed\n");
            return 1;
        }
    }
    const qint64 curlEach = timer.nsecsElapsed();

    // curl started once for all exchanges: its transfer cost alone.
    QStringList urls;
    // curl posts the same body once to each address listed, so repeating the address gives one
    // post per round.
    for (int i = 0; i < rounds; ++i)
        urls.append(QString::fromLatin1(url));
    timer.restart();
    if (!runCurl(common + urls)) {
        std::fprintf(stderr, "curl failed\n");
        return 1;
    }
    const qint64 curlOnce = timer.nsecsElapsed();

    simulator.terminate();
    simulator.waitForFinished();

    std::printf("rounds: %d, body %lld bytes\n", rounds, qlonglong(body.size()));
    std::printf("Depko client:          %.3f ms per exchange\n", perRoundMs(ours, rounds));
    // A ratio below 1 means the client was faster: 1.5 ms against 6 ms prints 0.25.
    std::printf("curl, one process each: %.3f ms per exchange (ratio ours/curl %.2f)\n",
                perRoundMs(curlEach, rounds), double(ours) / double(curlEach));
    std::printf("curl, one process:      %.3f ms per exchange (ratio ours/curl %.2f)\n",
                perRoundMs(curlOnce, rounds), double(ours) / double(curlOnce));
    return 0;
}
