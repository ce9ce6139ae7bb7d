// SPDX-License-Identifier: MIT
#include "eraexchange.h"
#include "gatewaysimulator.h"
#include "httpclient.h"
#include "ideaexchange.h"
#include "loopbackserver.h"
#include "plusexchange.h"

#include "platform/cp1250.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QByteArray cp(const QString &text)
{
    return platform::toCp1250(text);
}

QByteArray okPage(const QString &text)
{
    const QByteArray body = cp(text);
    return "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

SendFields fields(const QByteArray &number, const QByteArray &message, const QByteArray &sender,
                  int remaining = 0)
{
    return {number, message, sender, senderTag(sender), remaining};
}

} // namespace

class TestExchanges : public QObject
{
    Q_OBJECT

private slots:
    void eraCookie_data();
    void eraCookie();
    void eraCode_data();
    void eraCode();
    void eraBody_data();
    void eraBody();
    void eraClassification_data();
    void eraClassification();
    void eraRequestsOnTheWire();
    void eraWithoutCookieStopsAfterOneRequest();
    void eraWithoutCodeStopsAfterTwoRequests();
    void eraClassifiesOnlyTheFormAnswer();
    void eraReadsFieldsWhenBuildingTheForm();
    void ideaBody_data();
    void ideaBody();
    void ideaClassification_data();
    void ideaClassification();
    void ideaRequestOnTheWire();
    void plusRequestOnTheWire();
};

void TestExchanges::eraCookie_data()
{
    QTest::addColumn<QList<QByteArray>>("headers");
    QTest::addColumn<QByteArray>("cookie"); // empty: none
    QTest::newRow("set-cookie first") << QList<QByteArray>{"Set-Cookie: SID=ab12; path=/"}
                                      << QByteArray("Cookie: SID=ab12; path=/");
    QTest::newRow("other header first")
        << QList<QByteArray>{"Cache-Control: private", "Set-Cookie: SID=ab12; path=/"}
        << QByteArray("Cookie: SID=ab12; path=/");
    QTest::newRow("name in any case")
        << QList<QByteArray>{"set-COOKIE:SID=1"} << QByteArray("Cookie: SID=1");
    QTest::newRow("first of two") << QList<QByteArray>{"Set-Cookie: A=1", "Set-Cookie: B=2"}
                                  << QByteArray("Cookie: A=1");
    QTest::newRow("long value whole") << QList<QByteArray>{"Set-Cookie: " + QByteArray(300, 'v')}
                                      << "Cookie: " + QByteArray(300, 'v');
    QTest::newRow("no cookie") << QList<QByteArray>{"Cache-Control: private"} << QByteArray();
    QTest::newRow("nothing") << QList<QByteArray>() << QByteArray();
}

void TestExchanges::eraCookie()
{
    QFETCH(QList<QByteArray>, headers);
    QFETCH(QByteArray, cookie);
    QCOMPARE(eraCookieLine(headers).value_or(QByteArray()), cookie);
}

void TestExchanges::eraCode_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("quote ends it")
        << QByteArray("<input name=\"code\" value=\"12\">") << true << QByteArray("12");
    QTest::newRow("four characters")
        << QByteArray("\"code\" value=\"123456\"") << true << QByteArray("1234");
    QTest::newRow("page ends sooner")
        << QByteArray("x \"code\" value=\"9") << true << QByteArray("9");
    QTest::newRow("first marker") << QByteArray("\"code\" value=\"AB\" \"code\" value=\"CD\"")
                                  << true << QByteArray("AB");
    QTest::newRow("no marker") << QByteArray("<html>code value=12</html>") << false << QByteArray();
}

void TestExchanges::eraCode()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, found);
    QFETCH(QByteArray, code);
    const std::optional<QByteArray> scraped = scrapeEraCode(page);
    QCOMPARE(scraped.has_value(), found);
    QCOMPARE(scraped.value_or(QByteArray()), code);
}

void TestExchanges::eraBody_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("blanks to plus")
        << QByteArray("Ala ma kota") << QByteArray("Jan")
        << QByteArray("bookopen=&numer=602123456&message=Ala+ma+kota&podpis=(Od:Jan)+&kontakt=&"
                      "code=12ab&Nadaj=Nadaj");
    QTest::newRow("typed plus escaped")
        << QByteArray("a+ b") << QByteArray()
        << QByteArray(
               "bookopen=&numer=602123456&message=a%2B+b&podpis=&kontakt=&code=12ab&Nadaj=Nadaj");
    QTest::newRow("no field injection")
        << QByteArray("x&code=0000") << QByteArray("A=B")
        << QByteArray("bookopen=&numer=602123456&message=x%26code%3D0000&podpis=(Od:A%3DB)+&"
                      "kontakt=&code=12ab&Nadaj=Nadaj");
    QTest::newRow("two lines and letters")
        << cp(u"Zażółć\r\ngęślą"_s) << QByteArray()
        << "bookopen=&numer=602123456&message=" + cp(u"Zażółć\r\ngęślą"_s) +
               "&podpis=&kontakt=&code=12ab&Nadaj=Nadaj";
}

void TestExchanges::eraBody()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, sender);
    QFETCH(QByteArray, body);
    QCOMPARE(depko::eraBody(fields("602123456", message, sender), "12ab"), body);
}

void TestExchanges::eraClassification_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("not sent beats sent")
        << u"Wiadomość nie została wysłana"_s << u"Nieznany Błąd !!!"_s;
    QTest::newRow("outside network") << u"numer spoza sieci"_s << u"Zły Numer Telefonu !"_s;
    QTest::newRow("sent") << u"Wiadomość została wysłana"_s << u"Wiadomość SMS Wysłana !"_s;
    QTest::newRow("limit") << u"Na ten numer wysłano dziś 10"_s
                           << u"Przekroczony Limit Wiadomości !!!"_s;
    QTest::newRow("outside beats sent")
        << u"spoza sieci; została wysłana"_s << u"Zły Numer Telefonu !"_s;
    QTest::newRow("nothing") << u"<html></html>"_s << u"Nieznany Błąd !!!"_s;
}

void TestExchanges::eraClassification()
{
    QFETCH(QString, answer);
    QFETCH(QString, status);
    QCOMPARE(platform::fromCp1250(classifyEra(cp(answer))), status);
}

void TestExchanges::eraRequestsOnTheWire()
{
    GatewaySimulator simulator;
    QVERIFY(simulator.listen());
    const QByteArray host = "127.0.0.1:" + QByteArray::number(simulator.port());
    const QByteArray sendHost = "localhost:" + QByteArray::number(simulator.port());
    const Gateways gateways{host, host, sendHost, host, ""};
    HttpClient client;
    QByteArray body;
    QByteArray response;
    const QByteArray status = runEraExchange(
        client, gateways, [] { return fields("602123456", "Ala ma kota", "Jan"); }, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);

    const QList<QByteArray> &requests = simulator.requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[0], "HEAD /sms/sms.asp HTTP/1.0\r\nHost: " + host +
                              "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n\r\n");
    // The simulator puts another header ahead of its cookie; the cookie line is still its own.
    const qsizetype cookieAt = requests[1].indexOf("Cookie: SESSION=");
    QVERIFY(cookieAt > 0);
    const QByteArray cookie =
        requests[1].mid(cookieAt, requests[1].indexOf("\r\n", cookieAt) - cookieAt);
    QVERIFY(cookie.endsWith("; path=/"));
    QCOMPARE(requests[1], "POST /sms/sendsms.asp HTTP/1.0\r\nHost: " + sendHost +
                              "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n" + cookie +
                              "\r\n\r\n");
    const QByteArray code = *scrapeEraCode(response);
    const QByteArray form =
        "bookopen=&numer=602123456&message=Ala+ma+kota&podpis=(Od:Jan)+&kontakt=&code=" + code +
        "&Nadaj=Nadaj";
    QCOMPARE(requests[2], "POST /sms/sendsms.asp HTTP/1.0\r\nHost: " + sendHost +
                              "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: " +
                              QByteArray::number(form.size()) + "\r\n" + cookie +
                              "\r\nReferer: http://" + host +
                              "/sms/sendsms.asp\r\nUser-Agent: Zorbix\r\nHost: " + host +
                              "\r\nContent-type: application/x-www-form-urlencoded\r\n\r\n" + form);
    QCOMPARE(body, form);
}

void TestExchanges::eraWithoutCookieStopsAfterOneRequest()
{
    LoopbackServer server;
    server.pieces = {
        "HTTP/1.0 200 OK\r\nCache-Control: private\r\nX-Page: \"code\" value=\"1234\"\r\n\r\n"};
    const Gateways gateways{"", server.host(), server.host(), "", ""};
    HttpClient client;
    QByteArray body;
    QByteArray response;
    const QByteArray status = runEraExchange(
        client, gateways, [] { return fields("602123456", "x", ""); }, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(body.isEmpty());
}

void TestExchanges::eraWithoutCodeStopsAfterTwoRequests()
{
    LoopbackServer server;
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {okPage(u"Wiadomość została wysłana, ale strona się zmieniła"_s)}};
    const Gateways gateways{"", server.host(), server.host(), "", ""};
    HttpClient client;
    QByteArray body;
    QByteArray response;
    const QByteArray status = runEraExchange(
        client, gateways, [] { return fields("602123456", "x", ""); }, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 2);
}

void TestExchanges::eraClassifiesOnlyTheFormAnswer()
{
    LoopbackServer server;
    const QByteArray sendPage =
        okPage(u"Ostatnia wiadomość została wysłana. <input \"code\" value=\"77\">"_s);
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {sendPage},
                      {"HTTP/1.0 500 Server Error\r\nContent-Length: 5\r\n\r\noops!"}};
    const Gateways gateways{"", server.host(), server.host(), "", ""};
    HttpClient client;
    QByteArray body;
    QByteArray response;
    const QByteArray status = runEraExchange(
        client, gateways, [] { return fields("602123456", "x", ""); }, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 3);
    QVERIFY(response.endsWith("oops!"));
    QVERIFY(server.requests[2].contains("Cookie: S=1\r\n"));
    QVERIFY(server.requests[2].endsWith("&code=77&Nadaj=Nadaj"));
}

void TestExchanges::eraReadsFieldsWhenBuildingTheForm()
{
    LoopbackServer server;
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {okPage(u"\"code\" value=\"1\""_s)},
                      {okPage(u"została wysłana"_s)}};
    const Gateways gateways{"", server.host(), server.host(), "", ""};
    HttpClient client;
    int reads = 0;
    QByteArray body;
    QByteArray response;
    runEraExchange(
        client, gateways,
        [&] {
            ++reads;
            // Only asked once both earlier requests are done.
            return fields("602123456", QByteArray::number(server.requests.size()), "");
        },
        body, response);
    QCOMPARE(reads, 1);
    QVERIFY(body.contains("&message=2&"));
}

void TestExchanges::ideaBody_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<QByteArray>("body");
    const QByteArray now =
        "&DELIVERY_DATE=4&DELIVERY_MONTH=9&DELIVERY_YEAR=2000&DELIVERY_HOUR=14&DELIVERY_MIN=5";
    const auto expected = [](const QByteArray &time, const QByteArray &sender,
                             const QByteArray &date, const QByteArray &parts,
                             const QByteArray &left, const QByteArray &text) {
        return "LANGUAGE=pl&NETWORK=smsc1&DELIVERY_TIME=" + time +
               "&NOTIFICATION_ADDRESS=&SENDER=" + sender +
               "&RECIPIENT=501222222&VALIDITY_PERIOD=72&" + date.mid(1) +
               "&NOTIFICATION_FLAG=false&NOTIFICATION_ADDRESS_VISIBLE=&ILE_SMSOW=" + parts +
               "&ILE_ZNAKOW=" + left + "&SHORT_MESSAGE=" + text;
    };
    QTest::newRow("one character") << QByteArray("a") << QByteArray() << 639 << false
                                   << expected("0", "", now, "1", "639", "a");
    QTest::newRow("160 used is one part")
        << QByteArray(160, 'b') << QByteArray() << 480 << false
        << expected("0", "", now, "1", "480", QByteArray(160, 'b'));
    QTest::newRow("161 used is two parts")
        << QByteArray(161, 'b') << QByteArray() << 479 << false
        << expected("0", "", now, "2", "479", QByteArray(161, 'b'));
    QTest::newRow("640 used is four parts")
        << QByteArray(640, 'c') << QByteArray() << 0 << false
        << expected("0", "", now, "4", "0", QByteArray(640, 'c'));
    QTest::newRow("sender without tag") << QByteArray("hej") << QByteArray("Jan") << 634 << false
                                        << expected("0", "Jan", now, "1", "634", "hej");
    QTest::newRow("scheduled") << QByteArray("x") << QByteArray() << 639 << true
                               << expected("968344200000", "",
                                           "&DELIVERY_DATE=7&DELIVERY_MONTH=9&DELIVERY_YEAR=2000&"
                                           "DELIVERY_HOUR=18&DELIVERY_MIN=30",
                                           "1", "639", "x");
    QTest::newRow("escapes") << QByteArray("a&b=c d\r\ne") << QByteArray("J;n") << 620 << false
                             << expected("0", "J%3Bn", now, "1", "620", "a%26b%3Dc d\r\ne");
}

void TestExchanges::ideaBody()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, sender);
    QFETCH(int, remaining);
    QFETCH(bool, scheduled);
    QFETCH(QByteArray, body);
    const SendSchedule schedule = makeSendSchedule(QDateTime(QDate(2000, 9, 4), QTime(14, 5)),
                                                   QDate(2000, 9, 7), QTime(18, 30), scheduled);
    QCOMPARE(depko::ideaBody(fields("501222222", message, sender, remaining), schedule), body);
}

void TestExchanges::ideaClassification_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("status");
    QTest::newRow("no service beats sent") << u"nie ma aktywnej usługi; została wysłana"_s
                                           << u"Odbiorca Nie Ma Aktywnej Usługi IDEA-mail !!!"_s;
    QTest::newRow("unknown recipient") << u"Odbiorca nieznany"_s << u"Zły Numer Telefonu !"_s;
    QTest::newRow("sent") << u"została wysłana"_s << u"Wiadomość SMS Wysłana !"_s;
    QTest::newRow("limit") << u"limit został wyczerpany"_s
                           << u"Limit Wiadomości na Dziś Wyczerpany !!!"_s;
    QTest::newRow("nothing") << u""_s << u"Nieznany Błąd !!!"_s;
}

void TestExchanges::ideaClassification()
{
    QFETCH(QString, response);
    QFETCH(QString, status);
    QCOMPARE(platform::fromCp1250(classifyIdea(cp(response))), status);
}

void TestExchanges::ideaRequestOnTheWire()
{
    GatewaySimulator simulator;
    QVERIFY(simulator.listen());
    const QByteArray host = "127.0.0.1:" + QByteArray::number(simulator.port());
    HttpClient client;
    client.extraHeaders() = {"Left: over"};
    QByteArray body;
    QByteArray response;
    const SendSchedule schedule =
        makeSendSchedule(QDateTime::currentDateTime(), QDate(), QTime(), false);
    const QByteArray status = runIdeaExchange(
        client, {"", "", "", host, ""}, [] { return fields("501222222", "hej", "Jan", 634); },
        schedule, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);
    QCOMPARE(simulator.requests().size(), 1);
    QCOMPARE(simulator.requests()[0],
             "POST /servlet/cmg.vasp.smlp.ShortMessageLaunchPad HTTP/1.0\r\nHost: " + host +
                 "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nReferer: http://" + host +
                 "\r\nProxy-Connection: Keep-Alive\r\nUser-Agent: Kalwex Tools\r\nHost: " + host +
                 "\r\nAccept: */*\r\nContent-type: application/x-www-form-urlencoded\r\n\r\n" +
                 body);
}

void TestExchanges::plusRequestOnTheWire()
{
    GatewaySimulator simulator;
    QVERIFY(simulator.listen());
    const QByteArray host = "127.0.0.1:" + QByteArray::number(simulator.port());
    HttpClient client;
    client.extraHeaders() = {"Left: over"};
    QByteArray body;
    QByteArray response;
    const SendSchedule schedule =
        makeSendSchedule(QDateTime::currentDateTime(), QDate(), QTime(), false);
    const QByteArray status = runPlusExchange(
        client, {host, "", "", "", "a@b.example"},
        [] { return fields("601234567", "Ala & Ola", ""); }, schedule, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);
    QCOMPARE(simulator.requests().value(0),
             "POST /cgi-bin/mail2sms.pl HTTP/1.0\r\nHost: " + host +
                 "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QVERIFY(
        body.startsWith("numer=48601234567&mail=a@b.example&tekst=Ala %26 Ola&potwierdzenie=OFF"));
}

QTEST_GUILESS_MAIN(TestExchanges)
#include "tst_exchanges.moc"
