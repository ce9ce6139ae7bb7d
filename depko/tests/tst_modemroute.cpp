// SPDX-License-Identifier: MIT
// The modem route against the modem service stand-in on a private bus: which modem is taken,
// what each kind of modem makes of a message, and the conversions on the way.
#include "core/modemroute.h"
#include "core/smsparts.h"
#include "sim/modemsimulator.h"
#include "sim/privatebus.h"

#include "platform/cp1250.h"

#include <QDBusConnection>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace depko;
using depko::sim::ModemBehaviour;

Q_DECLARE_METATYPE(depko::ModemResult)
Q_DECLARE_METATYPE(depko::sim::ModemBehaviour)
Q_DECLARE_METATYPE(depko::SmsAlphabet)

class TestModemRoute : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void numbers_data();
    void numbers();
    void text();
    void parts_data();
    void parts();

    void outcomes_data();
    void outcomes();
    void choosesModem_data();
    void choosesModem();
    void serviceNotRunning();
    void noModemAtAll();
    void noSystemBus();
    void hangingSendEndsAtDeadline();

private:
    // A stand-in serving on its own connection, and the route's connection beside it.
    sim::ModemSimulator &startSimulator();
    QDBusConnection client();

    // Declared before the simulator, so it is destroyed after it: members go in reverse order.
    sim::PrivateBus m_bus;
    std::unique_ptr<sim::ModemSimulator> m_simulator;
    // Shared by both kinds of connection and not reset between tests, so names do not come back
    // during the run: simulator-1, client-2, simulator-3.
    int m_connections = 0;
    QStringList m_names;
};

// Qt Test calls this once before the tests, and a skip here skips them all.
void TestModemRoute::initTestCase()
{
    QString error;
    if (!m_bus.start(QFINDTESTDATA("../sim/system-bus.conf"), &error))
        QSKIP(qPrintable(error));
}

// Qt Test calls this after each test and each data row. The simulator goes first, while its
// connection is still open; then the connections are closed by name, because Qt keeps named ones
// in a global table until told otherwise.
void TestModemRoute::cleanup()
{
    m_simulator.reset();
    for (const QString &name : std::as_const(m_names))
        QDBusConnection::disconnectFromBus(name);
    m_names.clear();
}

sim::ModemSimulator &TestModemRoute::startSimulator()
{
    const QString name = u"simulator-%1"_s.arg(++m_connections);
    m_names.append(name);
    m_simulator =
        std::make_unique<sim::ModemSimulator>(QDBusConnection::connectToBus(m_bus.address(), name));
    // qFatal ends the whole run, since the test macros return without a value and cannot be used
    // in a function that returns a reference.
    if (!m_simulator->start())
        qFatal("the stand-in cannot take the service's name");
    return *m_simulator;
}

QDBusConnection TestModemRoute::client()
{
    const QString name = u"client-%1"_s.arg(++m_connections);
    m_names.append(name);
    return QDBusConnection::connectToBus(m_bus.address(), name);
}

// Exactly nine digits pass and gain +48. Three refused rows (blank inside, letter, sign) are nine
// characters long too, so a length check alone would not satisfy the table.
void TestModemRoute::numbers_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("number"); // empty: refused
    QTest::newRow("nine digits") << QByteArray("601234567") << u"+48601234567"_s;
    QTest::newRow("unknown prefix still goes") << QByteArray("500123456") << u"+48500123456"_s;
    QTest::newRow("eight digits") << QByteArray("60123456") << QString();
    QTest::newRow("ten digits") << QByteArray("6012345678") << QString();
    QTest::newRow("blank inside") << QByteArray("601 23456") << QString();
    QTest::newRow("letter") << QByteArray("60123456a") << QString();
    QTest::newRow("sign") << QByteArray("+60123456") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestModemRoute::numbers()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, number);
    // A refusal is an empty optional, turned here into the empty string the table uses.
    QCOMPARE(modemNumber(field).value_or(QString()), number);
}

void TestModemRoute::text()
{
    // Windows-1250 letters become their Unicode ones, CR LF one line feed, the tag goes first.
    const QByteArray memo = platform::toCp1250(u"Zażółć\r\ngęślą jaźń"_s);
    QCOMPARE(modemText("(Od:Jan) ", memo), u"(Od:Jan) Zażółć\ngęślą jaźń"_s);
    // Each CR LF pair becomes its own line feed, so a blank line survives; an empty tag adds
    // nothing.
    QCOMPARE(modemText("", "a\r\n\r\nb"), u"a\n\nb"_s);
}

// A single message holds 160 GSM units or 70 UCS-2 units; once split, a part holds 153 or 67,
// since the joining header takes room. Hence 306 = 2 × 153 fits two parts and 307 needs three.
// Division is not enough when a two-unit character meets the boundary: 152 + 2 + 152 is 306 units,
// but the first part closes at 152, the second takes 2 + 151, and one unit is left for a third.
void TestModemRoute::parts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");
    QTest::addColumn<SmsAlphabet>("alphabet");
    QTest::addColumn<int>("units");
    const auto gsm = SmsAlphabet::Gsm7;
    const auto ucs = SmsAlphabet::Ucs2;
    QTest::newRow("empty") << QString() << 1 << gsm << 0;
    QTest::newRow("160 plain") << QString(160, u'a') << 1 << gsm << 160;
    QTest::newRow("161 plain") << QString(161, u'a') << 2 << gsm << 161;
    QTest::newRow("306 plain") << QString(306, u'a') << 2 << gsm << 306;
    QTest::newRow("307 plain") << QString(307, u'a') << 3 << gsm << 307;
    QTest::newRow("GSM letters beyond ASCII") << u"Ä Ö Ñ Ü é è à £ ¥ § ¿ ¡ Δ"_s << 1 << gsm << 25;
    QTest::newRow("extension counts double") << QString(80, u'€') << 1 << gsm << 160;
    // 79 + 41 × 2 = 161 units, one too many for a single message.
    QTest::newRow("extension over one part")
        << QString(79, u'a') + QString(41, u'{') << 2 << gsm << 161;
    // An escaped character at the end of the first part moves whole into the second.
    QTest::newRow("escape not split")
        << QString(152, u'a') + u'[' + QString(152, u'a') << 3 << gsm << 306;
    QTest::newRow("one Polish letter") << u"Zażółć"_s << 1 << ucs << 6;
    QTest::newRow("70 Polish") << QString(70, u'ą') << 1 << ucs << 70;
    QTest::newRow("71 Polish") << QString(71, u'ą') << 2 << ucs << 71;
    QTest::newRow("134 Polish") << QString(134, u'ę') << 2 << ucs << 134;
    QTest::newRow("135 Polish") << QString(135, u'ę') << 3 << ucs << 135;
    // One letter outside the GSM alphabet turns the whole text to UCS-2: 160 units at 67 a part
    // need three parts.
    QTest::newRow("ą among 159 plain") << QString(159, u'a') + u'ą' << 3 << ucs << 160;
    // A surrogate pair at the end of the first part moves whole into the second.
    QTest::newRow("pair not split")
        << QString(66, u'ż') + u"\U0001F600"_s + QString(66, u'ż') << 3 << ucs << 134;
}

void TestModemRoute::parts()
{
    QFETCH(QString, text);
    QFETCH(int, parts);
    QFETCH(SmsAlphabet, alphabet);
    QFETCH(int, units);
    const SmsParts counted = smsParts(text);
    QCOMPARE(counted.alphabet, alphabet);
    QCOMPARE(counted.units, units);
    QCOMPARE(counted.parts, parts);
}

void TestModemRoute::outcomes_data()
{
    QTest::addColumn<ModemBehaviour>("behaviour");
    QTest::addColumn<ModemResult>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason"); // a part of it
    QTest::addColumn<bool>("sendAsked");
    const QString sent = u"Wiadomość SMS Wysłana !"_s;
    const QString failed = u"Nieznany Błąd !!!"_s;
    QTest::newRow("sends") << ModemBehaviour::Sends << ModemResult::Sent << sent << QString()
                           << true;
    QTest::newRow("network refuses") << ModemBehaviour::Fails << ModemResult::Refused << failed
                                     << u"Sieć odrzuciła wiadomość: Network failure"_s << true;
    QTest::newRow("vanishes mid-send")
        << ModemBehaviour::Vanishes << ModemResult::Vanished << failed << u"zniknął"_s << true;
    QTest::newRow("SIM locked") << ModemBehaviour::Locked << ModemResult::NotReady << failed
                                << u"karta SIM jest zablokowana"_s << false;
    QTest::newRow("not registered") << ModemBehaviour::Unregistered << ModemResult::NotRegistered
                                    << failed << u"nie jest zalogowany do sieci"_s << false;
}

void TestModemRoute::outcomes()
{
    QFETCH(ModemBehaviour, behaviour);
    QFETCH(ModemResult, result);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QFETCH(bool, sendAsked);
    sim::ModemSimulator &simulator = startSimulator();
    simulator.addModem(behaviour, u"861234567890123"_s);

    ModemRoute route(client());
    route.setPollInterval(20ms);
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"Cześć\nAla"_s);
    QCOMPARE(outcome.result, result);
    QCOMPARE(platform::fromCp1250(modemStatus(outcome.result)), status);
    // Any string contains the empty one, so for the Sent row this check says nothing, and the next
    // one demands an empty reason.
    QVERIFY2(outcome.reason.contains(reason), qPrintable(outcome.reason));
    QCOMPARE(outcome.reason.isEmpty(), result == ModemResult::Sent);

    const QList<sim::RecordedMessage> &messages = simulator.messages();
    QCOMPARE(messages.size(), sendAsked ? 1 : 0);
    if (sendAsked) {
        QCOMPARE(messages[0].number, u"+48601234567"_s);
        QCOMPARE(messages[0].text, u"Cześć\nAla"_s);
        // Expected for the refused and vanished rows too, so the flag marks the request to send,
        // not its success.
        QVERIFY(messages[0].sent);
    }
    // Whatever happened, nothing stays in the modem's storage.
    QCOMPARE(simulator.storedMessages(), 0);
}

void TestModemRoute::choosesModem_data()
{
    QTest::addColumn<QString>("modem"); // the setting
    QTest::addColumn<int>("used");      // index of the modem that sends; -1: none
    QTest::newRow("first with messaging") << QString() << 0;
    QTest::newRow("by equipment identifier") << u"222"_s << 1;
    QTest::newRow("by path") << u"/org/freedesktop/ModemManager1/Modem/1"_s << 1;
    QTest::newRow("unknown identifier") << u"999"_s << -1;
}

void TestModemRoute::choosesModem()
{
    QFETCH(QString, modem);
    QFETCH(int, used);
    sim::ModemSimulator &simulator = startSimulator();
    // A braced list is evaluated left to right, so paths[0] belongs to 111 and paths[1] to 222, as
    // the used column expects.
    const QStringList paths = {simulator.addModem(ModemBehaviour::Sends, u"111"_s),
                               simulator.addModem(ModemBehaviour::Sends, u"222"_s)};
    ModemRoute route(client());
    route.setModem(modem);
    route.setPollInterval(20ms);
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"x"_s);
    // A modem that is set but not found must not lead to another one being used. The return also
    // keeps -1 from becoming an index.
    if (used < 0) {
        QCOMPARE(outcome.result, ModemResult::NoModem);
        QVERIFY2(outcome.reason.contains(modem), qPrintable(outcome.reason));
        QVERIFY(simulator.messages().isEmpty());
        return;
    }
    QCOMPARE(outcome.result, ModemResult::Sent);
    QCOMPARE(simulator.messages().size(), 1);
    QCOMPARE(simulator.messages()[0].modem, paths[used]);
}

// The private bus is up, but no simulator is started here and cleanup() has removed any earlier
// one.
void TestModemRoute::serviceNotRunning()
{
    ModemRoute route(client());
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"x"_s);
    QCOMPARE(outcome.result, ModemResult::ServiceMissing);
    QVERIFY2(outcome.reason.contains(u"ModemManager nie działa"_s), qPrintable(outcome.reason));
}

void TestModemRoute::noModemAtAll()
{
    startSimulator();
    ModemRoute route(client());
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"x"_s);
    QCOMPARE(outcome.result, ModemResult::NoModem);
    QVERIFY2(outcome.reason.startsWith(u"Brak modemu"_s), qPrintable(outcome.reason));
}

// The result is the same as for a service that is not running; the reason is what names D-Bus.
void TestModemRoute::noSystemBus()
{
    const QString name = u"nowhere"_s;
    m_names.append(name);
    ModemRoute route(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, name));
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"x"_s);
    QCOMPARE(outcome.result, ModemResult::ServiceMissing);
    QVERIFY2(outcome.reason.contains(u"D-Bus"_s), qPrintable(outcome.reason));
}

// The 300 ms deadline shows up in the reason as 0,3 s, with a decimal comma. One recorded message
// means the wait ended after the request to send, and the empty storage means the message was
// removed although the send never finished.
void TestModemRoute::hangingSendEndsAtDeadline()
{
    sim::ModemSimulator &simulator = startSimulator();
    simulator.addModem(ModemBehaviour::Hangs, u"333"_s);
    ModemRoute route(client());
    route.setDeadline(300ms);
    const ModemOutcome outcome = route.send(u"+48601234567"_s, u"x"_s);
    QCOMPARE(outcome.result, ModemResult::TimedOut);
    QVERIFY2(outcome.reason.contains(u"(0,3 s)"_s), qPrintable(outcome.reason));
    QCOMPARE(simulator.messages().size(), 1);
    QCOMPARE(simulator.storedMessages(), 0);
}

// D-Bus needs a core application, but no display is used.
QTEST_GUILESS_MAIN(TestModemRoute)
#include "tst_modemroute.moc"
