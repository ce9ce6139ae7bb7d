// SPDX-License-Identifier: MIT
// `Depko --send` without a window: its usage errors, the rules it shares with the window, and
// both routes, against the modem service stand-in and the gateway simulator.
#include "core/contactbook.h"
#include "core/sendcommand.h"
#include "sim/gatewaysimulator.h"
#include "sim/modemsimulator.h"
#include "sim/privatebus.h"

#include "platform/cp1250.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace depko;
using depko::sim::ModemBehaviour;

// Runs the send command in process and checks its exit status, its two output texts and what
// reached the simulated receivers. Before each row, init builds a fresh SendCommandEnvironment
// that points at the simulators; a test may adjust it and then calls run, which hands it to the
// command. The gateway simulator listens for the whole run of the class, so its request list grows
// from row to row, while the modem simulator is built anew each time. The expected statuses are 0
// for sent, 1 for refused or failed and 2 for a wrong command line.
class TestSendCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void usage_data();
    void usage();
    void modemRoute_data();
    void modemRoute();
    void modemFailureGivesReason();
    void gatewayRoute_data();
    void gatewayRoute();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments, const QByteArray &input = {});

    QTemporaryDir m_home;
    sim::PrivateBus m_bus;
    // Stays false when the private bus did not start; the modem tests then skip, while the usage
    // and gateway tests still run.
    bool m_haveBus = false;
    std::unique_ptr<sim::ModemSimulator> m_modems;
    GatewaySimulator m_gateways;
    SendCommandEnvironment m_environment;
    // Never reset, so each init gets connection names not used before; connectToBus with a name
    // still in use would return the old connection.
    int m_connections = 0;
    QStringList m_names;
};

void TestSendCommand::initTestCase()
{
    QString error;
    m_haveBus = m_bus.start(QFINDTESTDATA("../sim/system-bus.conf"), &error);
    if (!m_haveBus)
        qWarning("no private bus, modem cases skipped: %s", qPrintable(error));
    QVERIFY(m_gateways.listen());
}

void TestSendCommand::init()
{
    const QByteArray gateway = "127.0.0.1:" + QByteArray::number(m_gateways.port());
    m_environment = {};
    // All four hosts are the one simulator, so whichever network the number picks, the request
    // lands there.
    m_environment.settings.gateways = {gateway, gateway, gateway, gateway, "sms@example.org"};
    m_environment.bookPath = m_home.filePath(u"SMSBook.txt"_s);
    // An address other than loopback counts as being online; the offline row of gatewayRoute swaps
    // in 127.0.0.1.
    m_environment.localAddress = [] { return std::optional<QString>(u"192.168.0.5"_s); };
    m_environment.modemDeadline = 5s;
    // modemRoute saves a contact book under this path; removing it keeps Anna out of later rows.
    QFile::remove(m_environment.bookPath);
    if (m_haveBus) {
        const QString name = u"simulator-%1"_s.arg(++m_connections);
        m_names.append(name);
        m_modems = std::make_unique<sim::ModemSimulator>(
            QDBusConnection::connectToBus(m_bus.address(), name));
        QVERIFY(m_modems->start());
        const QString client = u"client-%1"_s.arg(m_connections);
        m_names.append(client);
        const QString address = m_bus.address();
        // The connection is opened only when the lambda is called. It holds copies of the address
        // and name, so it does not depend on the test object.
        m_environment.modemBus = [address, client] {
            return QDBusConnection::connectToBus(address, client);
        };
    }
}

void TestSendCommand::cleanup()
{
    // The simulator goes first, while the connection it was given is still open under its name.
    m_modems.reset();
    for (const QString &name : std::as_const(m_names))
        QDBusConnection::disconnectFromBus(name);
    m_names.clear();
}

// Puts the program name in front, as in a real argument list, and serves the input bytes as
// standard input. With no input given, the buffer is at its end from the start.
TestSendCommand::Run TestSendCommand::run(const QStringList &arguments, const QByteArray &input)
{
    QByteArray bytes = input;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Run result;
    result.status = runSendCommand(QStringList{u"Depko"_s} + arguments, in, result.out, result.err,
                                   m_environment);
    return result;
}

void TestSendCommand::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // a part of the one line
    QTest::newRow("no number") << QStringList{u"--send"_s} << u"brak wartości po „--send”"_s;
    // An option with an empty value is told apart from one with no value at all: the message
    // speaks of the number, not of the value.
    QTest::newRow("empty number") << QStringList{u"--send="_s, u"x"_s}
                                  << u"brak numeru po „--send”"_s;
    QTest::newRow("unknown option")
        << QStringList{u"--send"_s, u"601234567"_s, u"--form"_s, u"Jan"_s, u"x"_s}
        << u"nieznana opcja „--form”"_s;
    QTest::newRow("two texts") << QStringList{u"--send"_s, u"601234567"_s, u"a"_s, u"b"_s}
                               << u"nieoczekiwany argument „b”"_s;
    QTest::newRow("bad route") << QStringList{u"--send"_s, u"601234567"_s, u"--route"_s,
                                              u"pigeon"_s, u"x"_s}
                               << u"nieznana droga „pigeon”"_s;
}

void TestSendCommand::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.startsWith(u"Depko: "_s) && result.err.contains(error),
             qPrintable(result.err));
    QCOMPARE(result.err.count(u'\n'), 1);
}

void TestSendCommand::modemRoute_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("number"); // what the modem was given; empty: nothing sent
    QTest::addColumn<QString>("text");
    const QStringList modem = {u"--route"_s, u"modem"_s};
    const QString sentGsm = u"Wiadomość SMS Wysłana ! (1 SMS, alfabet GSM 7-bitowy)\n"_s;
    QTest::newRow("text argument")
        << modem + QStringList{u"--send"_s, u"601234567"_s, u"Ala ma kota"_s} << QByteArray() << 0
        << sentGsm << u"+48601234567"_s << u"Ala ma kota"_s;
    // The line break inside the text is kept and the one at its end dropped. Letters such as ż are
    // not in the GSM alphabet, hence UCS-2; the 21 characters, 9 of them the sender prefix, fit in
    // one SMS of 70.
    QTest::newRow("standard input, sender")
        << modem + QStringList{u"--send"_s, u"500123456"_s, u"--from"_s, u"Jan"_s}
        << QByteArray("Zażółć\ngęślą\n") << 0
        << u"Wiadomość SMS Wysłana ! (1 SMS, alfabet UCS-2)\n"_s << u"+48500123456"_s
        << u"(Od:Jan) Zażółć\ngęślą"_s;
    QTest::newRow("dash reads input")
        << modem + QStringList{u"--send"_s, u"601234567"_s, u"-"_s} << QByteArray("z wejścia") << 0
        << u"Wiadomość SMS Wysłana ! (1 SMS, alfabet UCS-2)\n"_s << u"+48601234567"_s
        << u"z wejścia"_s;
    // The book holds "Anna" and "anna" finds her, so case does not matter; her 602000222 goes out
    // with +48 in front.
    QTest::newRow("contact name") << modem + QStringList{u"--send"_s, u"anna"_s, u"hej"_s}
                                  << QByteArray() << 0 << sentGsm << u"+48602000222"_s << u"hej"_s;
    QTest::newRow("written number form")
        << modem + QStringList{u"--send"_s, u"+48 601-234-567"_s, u"hej"_s} << QByteArray() << 0
        << sentGsm << u"+48601234567"_s << u"hej"_s;
    QTest::newRow("eight digits") << modem + QStringList{u"--send"_s, u"60123456"_s, u"hej"_s}
                                  << QByteArray() << 1 << u"Zły Numer Telefonu sieci GSM !\n"_s
                                  << QString() << QString();
    QTest::newRow("empty text") << modem + QStringList{u"--send"_s, u"601234567"_s, u""_s}
                                << QByteArray() << 1 << u"Wpisz Wiadomość !!!\n"_s << QString()
                                << QString();
    // The character budget holds on the modem route too: a 602 number gets 160 and this text has
    // 161.
    QTest::newRow("over Era's budget")
        << modem + QStringList{u"--send"_s, u"602123456"_s, QString(161, u'x')} << QByteArray() << 1
        << u"Wiadomość Za Długa !!!\n"_s << QString() << QString();
}

void TestSendCommand::modemRoute()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, number);
    QFETCH(QString, text);
    // The modem needs no internet connection.
    ContactBook book;
    book.append("Anna", "602000222");
    saveContactBook(m_environment.bookPath, book);
    m_environment.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    m_modems->addModem(ModemBehaviour::Sends, u"111"_s);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
    // A refused row must leave the modem untouched; a good one must give it exactly one message.
    QCOMPARE(m_modems->messages().size(), number.isEmpty() ? 0 : 1);
    if (!number.isEmpty()) {
        QCOMPARE(m_modems->messages()[0].number, number);
        QCOMPARE(m_modems->messages()[0].text, text);
    }
}

void TestSendCommand::modemFailureGivesReason()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    // The route comes from the settings here, where modemRoute names it with --route.
    m_environment.settings.send.route = SendRoute::Modem;
    m_modems->addModem(ModemBehaviour::Fails, u"111"_s);
    const Run result = run({u"--send"_s, u"601234567"_s, u"x"_s});
    QCOMPARE(result.status, 1);
    // Standard output carries only the general status; the reason goes to the error text.
    QCOMPARE(result.out, u"Nieznany Błąd !!!\n"_s);
    QVERIFY2(result.err.startsWith(u"Depko: Sieć odrzuciła wiadomość"_s), qPrintable(result.err));
}

void TestSendCommand::gatewayRoute_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("request"); // the start of the request sent; empty: none
    QTest::newRow("Plus") << QStringList{u"--send"_s, u"601234567"_s, u"--from"_s, u"Jan"_s,
                                         u"Ala"_s}
                          << true << 0 << u"Wiadomość SMS Wysłana !\n"_s
                          << QByteArray("POST /cgi-bin/mail2sms.pl HTTP/1.0\r\n");
    QTest::newRow("offline") << QStringList{u"--send"_s, u"601234567"_s, u"Ala"_s} << false << 1
                             << u"Komputer Nie Połączony z Internetem !!!\n"_s << QByteArray();
    // By modem this number goes through; the gateway route knows no network for the prefix 500.
    QTest::newRow("unknown prefix") << QStringList{u"--send"_s, u"500123456"_s, u"Ala"_s} << true
                                    << 1 << u"Zły Numer Telefonu sieci GSM !\n"_s << QByteArray();
    // The window's number field stops at nine characters. Arguments pass through no such field, so
    // the command has to refuse the tenth digit itself.
    QTest::newRow("number over nine characters")
        << QStringList{u"--send"_s, u"6012345678"_s, u"Ala"_s} << true << 1
        << u"Zły Numer Telefonu sieci GSM !\n"_s << QByteArray();
}

void TestSendCommand::gatewayRoute()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, online);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QByteArray, request);
    if (!online)
        m_environment.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    // Requests of earlier rows are still in the list; only those after this mark belong to this
    // row.
    const qsizetype before = m_gateways.requests().size();
    const Run result = run(arguments);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
    const QList<QByteArray> requests = m_gateways.requests().mid(before);
    QCOMPARE(requests.size(), request.isEmpty() ? 0 : 1);
    if (!request.isEmpty()) {
        QVERIFY(requests[0].startsWith(request));
        // This text is fixed, so another row that expects a request needs the sender Jan and the
        // message Ala as well.
        QVERIFY(requests[0].contains("&tekst=(Od:Jan) Ala&"));
    }
}

// Makes a core application only, so the command is shown to work without widgets but still has an
// event loop.
QTEST_GUILESS_MAIN(TestSendCommand)
#include "tst_sendcommand.moc"
