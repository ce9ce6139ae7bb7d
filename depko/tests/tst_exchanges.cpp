// SPDX-License-Identifier: MIT
#include "core/eraexchange.h"
#include "core/httpclient.h"
#include "core/ideaexchange.h"
#include "core/plusexchange.h"
#include "loopbackserver.h"
#include "sim/gatewaysimulator.h"

#include "platform/cp1250.h"

#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;
using namespace testsupport;

// Checks the three exchanges that send an SMS through the Plus, Era and Idea web gateways, from
// helpers that build or parse one piece of text up to whole conversations over a loopback socket.
// Table-driven tests compare cookie lines, codes, form bodies and status texts with literal
// expectations. The wire tests run an exchange against a simulator and compare the requests it
// recorded. The scripted-server tests replay fixed Era answers to see where its chain of three
// requests stops and which answer decides the status. Message texts and statuses are CP1250 bytes
// inside the exchanges, and statuses are decoded to QString for comparison.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QByteArray okPage(const QString &text)
{
    // The length is taken after conversion to bytes, so Content-Length matches what is sent even
    // when the page holds Polish letters.
    const QByteArray body = cp(text);
    return "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

// The tag is derived from the sender, so a test cannot pass a pair that disagrees: "Jan" gives
// "(Od:Jan) " with a trailing blank, and an empty sender gives an empty tag. Idea's form reports
// the remaining characters, so its tests set that value; the Era and Plus tests leave it at 0.
SendFields fields(const QByteArray &number, const QByteArray &message, const QByteArray &sender,
                  int remaining = 0)
{
    return {number, message, sender, senderTag(sender), remaining};
}

// The simulator on an ephemeral port and a client that still holds another exchange's lines.
struct SimulatedGateway
{
    GatewaySimulator simulator;
    QByteArray host;
    HttpClient client;
    // The exchange fills body and response as output arguments. The wire tests read them after the
    // call to work out the expected request.
    QByteArray body;
    QByteArray response;

    SimulatedGateway()
    {
        // Listening comes before port(), because an ephemeral port is known only once the socket
        // is bound.
        simulator.listen();
        host = "127.0.0.1:" + QByteArray::number(simulator.port());
        // A line that must not reach the wire: the tests compare whole requests, so an exchange
        // that kept it would fail them.
        client.extraHeaders() = {"Left: over"};
    }
};

// The Era exchange against a scripted server, both Era hosts on it.
struct EraRun
{
    QString status;
    // Stays empty when the exchange ends before it builds the form, which is how a test tells that
    // no form was made.
    QByteArray body;
    QByteArray response;
};

// The default reader serves tests that care about the flow and not the message. A test that
// watches when the fields are read passes its own.
EraRun runEraAgainst(
    const LoopbackServer &server,
    const FieldReader &read = [] { return fields("602123456", "x", ""); })
{
    HttpClient client;
    EraRun run;
    // The hosts go in the order Plus, Era page, Era send, Idea, then the Plus mail address. Those
    // Era does not need stay empty, and both Era hosts lead to the same server, so its request
    // list shows the whole conversation in order.
    const QByteArray status = runEraExchange(client, {"", server.host(), server.host(), "", ""},
                                             read, run.body, run.response);
    run.status = platform::fromCp1250(status);
    return run;
}

// With the last argument false the message is not scheduled, so the null date and time are not
// used and the current time counts.
SendSchedule sentNow()
{
    return makeSendSchedule(QDateTime::currentDateTime(), QDate(), QTime(), false);
}

} // namespace

// QTest runs the private slots in the order they are declared and calls a slot once per row of its
// namesake with the _data suffix. A new test has to be declared here to run at all.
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
    void classification_data();
    void classification();
    void eraRequestsOnTheWire();
    void eraWithoutCookieStopsAfterOneRequest();
    void eraWithoutCodeStopsAfterTwoRequests();
    void eraClassifiesOnlyTheFormAnswer();
    void eraReadsFieldsWhenBuildingTheForm();
    void ideaBody_data();
    void ideaBody();
    void ideaRequestOnTheWire();
    void plusRequestOnTheWire();
};

void TestExchanges::eraCookie_data()
{
    QTest::addColumn<QList<QByteArray>>("headers");
    QTest::addColumn<QByteArray>("cookie"); // empty: none
    // The value is carried over whole, attributes such as path included; just the header name
    // changes from Set-Cookie to Cookie.
    QTest::newRow("set-cookie first") << QList<QByteArray>{"Set-Cookie: SID=ab12; path=/"}
                                      << QByteArray("Cookie: SID=ab12; path=/");
    QTest::newRow("other header first")
        << QList<QByteArray>{"Cache-Control: private", "Set-Cookie: SID=ab12; path=/"}
        << QByteArray("Cookie: SID=ab12; path=/");
    // There is no blank after the colon here, yet the expected line has one: the result is rebuilt
    // as "Cookie: " plus the value, not copied with its spacing.
    QTest::newRow("name in any case")
        << QList<QByteArray>{"set-COOKIE:SID=1"} << QByteArray("Cookie: SID=1");
    QTest::newRow("first of two") << QList<QByteArray>{"Set-Cookie: A=1", "Set-Cookie: B=2"}
                                  << QByteArray("Cookie: A=1");
    // Together with its prefix the 300-byte value must come through uncut, so no fixed-size buffer
    // may limit it.
    QTest::newRow("long value whole") << QList<QByteArray>{"Set-Cookie: " + QByteArray(300, 'v')}
                                      << "Cookie: " + QByteArray(300, 'v');
    QTest::newRow("no cookie") << QList<QByteArray>{"Cache-Control: private"} << QByteArray();
    QTest::newRow("nothing") << QList<QByteArray>() << QByteArray();
}

void TestExchanges::eraCookie()
{
    QFETCH(QList<QByteArray>, headers);
    QFETCH(QByteArray, cookie);
    // A missing line is turned into an empty array, so the rows without a cookie can share one
    // expected column with the others.
    QCOMPARE(eraCookieLine(headers).value_or(QByteArray()), cookie);
}

void TestExchanges::eraCode_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("quote ends it")
        << QByteArray("<input name=\"code\" value=\"12\">") << true << QByteArray("12");
    // The code is at most four characters: "123456" gives "1234". A closing quote or the end of
    // the page stops it earlier, as the rows around this one show.
    QTest::newRow("four characters")
        << QByteArray("\"code\" value=\"123456\"") << true << QByteArray("1234");
    QTest::newRow("page ends sooner")
        << QByteArray("x \"code\" value=\"9") << true << QByteArray("9");
    QTest::newRow("first marker") << QByteArray("\"code\" value=\"AB\" \"code\" value=\"CD\"")
                                  << true << QByteArray("AB");
    // The words are there but without the quotes that belong to the marker, so nothing may be
    // found.
    QTest::newRow("no marker") << QByteArray("<html>code value=12</html>") << false << QByteArray();
}

void TestExchanges::eraCode()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, found);
    QFETCH(QByteArray, code);
    const std::optional<QByteArray> scraped = scrapeEraCode(page);
    // Presence is checked apart from the text, since value_or() alone would make a missing marker
    // look like an empty code.
    QCOMPARE(scraped.has_value(), found);
    QCOMPARE(scraped.value_or(QByteArray()), code);
}

void TestExchanges::eraBody_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("body");
    // The sender's tag ends in a blank, which becomes the plus after "(Od:Jan)"; the parentheses
    // and the colon stay as they are.
    QTest::newRow("blanks to plus")
        << QByteArray("Ala ma kota") << QByteArray("Jan")
        << QByteArray("bookopen=&numer=602123456&message=Ala+ma+kota&podpis=(Od:Jan)+&kontakt=&"
                      "code=12ab&Nadaj=Nadaj");
    // A typed plus has to become %2B, because a bare plus already stands for a blank: "a+ b" gives
    // "a%2B+b".
    QTest::newRow("typed plus escaped")
        << QByteArray("a+ b") << QByteArray()
        << QByteArray(
               "bookopen=&numer=602123456&message=a%2B+b&podpis=&kontakt=&code=12ab&Nadaj=Nadaj");
    // Unescaped, this message would end its own field and add a second code. With & as %26 and =
    // as %3D it stays one value, and the real code=12ab is the only one.
    QTest::newRow("no field injection")
        << QByteArray("x&code=0000") << QByteArray("A=B")
        << QByteArray("bookopen=&numer=602123456&message=x%26code%3D0000&podpis=(Od:A%3DB)+&"
                      "kontakt=&code=12ab&Nadaj=Nadaj");
    // Line breaks and CP1250 letters go into the form as raw bytes, without percent escapes.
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
    // The namespace is spelled out because the test slot of the same name hides the free function.
    QCOMPARE(depko::eraBody(fields("602123456", message, sender), "12ab"), body);
}

void TestExchanges::classification_data()
{
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("status");
    const QString sent = u"Wiadomość SMS Wysłana !"_s;
    const QString unknown = u"Nieznany Błąd !!!"_s;
    const QString wrongNumber = u"Zły Numer Telefonu !"_s;
    QTest::newRow("plus sent") << QByteArray("PLUS") << u"<p>Wiadomość została wysłana</p>"_s
                               << sent;
    QTest::newRow("plus confirmation")
        << QByteArray("PLUS") << u"otrzymasz potwierdzenie"_s << sent;
    // Answers may hold several known phrases, so the order of the checks matters. For Plus the
    // success phrase wins over the wrong number; the Era and Idea rows below expect the opposite,
    // with the error winning.
    QTest::newRow("plus sent beats wrong number")
        << QByteArray("PLUS") << u"numer telefonu jest niepoprawny; została wysłana"_s << sent;
    QTest::newRow("plus wrong number")
        << QByteArray("PLUS") << u"numer telefonu jest niepoprawny"_s << wrongNumber;
    QTest::newRow("plus accepted")
        << QByteArray("PLUS") << u"SMS został przyjęty"_s << u"Wiadomość SMS Przyjęta !"_s;
    QTest::newRow("plus case matters") << QByteArray("PLUS") << u"Została Wysłana"_s << unknown;
    QTest::newRow("plus nothing") << QByteArray("PLUS") << u""_s << unknown;
    // "nie została wysłana" contains the success phrase "została wysłana", so the negated form has
    // to be looked for first, or a refusal would be reported as sent.
    QTest::newRow("era not sent beats sent")
        << QByteArray("ERA") << u"Wiadomość nie została wysłana"_s << unknown;
    QTest::newRow("era outside network")
        << QByteArray("ERA") << u"numer spoza sieci"_s << wrongNumber;
    QTest::newRow("era sent") << QByteArray("ERA") << u"Wiadomość została wysłana"_s << sent;
    QTest::newRow("era limit") << QByteArray("ERA") << u"Na ten numer wysłano dziś 10"_s
                               << u"Przekroczony Limit Wiadomości !!!"_s;
    QTest::newRow("era outside beats sent")
        << QByteArray("ERA") << u"spoza sieci; została wysłana"_s << wrongNumber;
    QTest::newRow("era nothing") << QByteArray("ERA") << u"<html></html>"_s << unknown;
    QTest::newRow("idea no service beats sent")
        << QByteArray("IDEA") << u"nie ma aktywnej usługi; została wysłana"_s
        << u"Odbiorca Nie Ma Aktywnej Usługi IDEA-mail !!!"_s;
    QTest::newRow("idea unknown recipient")
        << QByteArray("IDEA") << u"Odbiorca nieznany"_s << wrongNumber;
    QTest::newRow("idea sent") << QByteArray("IDEA") << u"została wysłana"_s << sent;
    QTest::newRow("idea limit") << QByteArray("IDEA") << u"limit został wyczerpany"_s
                                << u"Limit Wiadomości na Dziś Wyczerpany !!!"_s;
    QTest::newRow("idea nothing") << QByteArray("IDEA") << u""_s << unknown;
}

void TestExchanges::classification()
{
    QFETCH(QByteArray, network);
    QFETCH(QString, response);
    QFETCH(QString, status);
    // Any name other than PLUS or ERA falls through to the Idea classifier, so a misspelt network
    // in a new row would test the wrong function.
    const auto classifier = network == "PLUS"  ? classifyPlus
                            : network == "ERA" ? classifyEra
                                               : classifyIdea;
    QCOMPARE(platform::fromCp1250(classifier(cp(response))), status);
}

void TestExchanges::eraRequestsOnTheWire()
{
    SimulatedGateway gateway;
    const QByteArray &host = gateway.host;
    // The same simulator under a second name. The two spellings let the expected requests show
    // which of the two Era hosts is used in which header.
    const QByteArray sendHost = "localhost:" + QByteArray::number(gateway.simulator.port());
    QByteArray &body = gateway.body;
    QByteArray &response = gateway.response;
    const QByteArray status = runEraExchange(
        gateway.client, {host, host, sendHost, host, ""},
        [] { return fields("602123456", "Ala ma kota", "Jan"); }, body, response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);

    const QList<QByteArray> &requests = gateway.simulator.requests();
    // QCOMPARE leaves the test on failure, so the indexing below is reached only with three
    // requests present.
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[0], "HEAD /sms/sms.asp HTTP/1.0\r\nHost: " + host +
                              "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n\r\n");
    // The simulator puts another header ahead of its cookie; the cookie line is still its own.
    const qsizetype cookieAt = requests[1].indexOf("Cookie: SESSION=");
    QVERIFY(cookieAt > 0);
    // Cuts from the start of the cookie line up to its line end, without the break. The session
    // value comes from the simulator, so the expected requests have to borrow it from the second
    // request.
    const QByteArray cookie =
        requests[1].mid(cookieAt, requests[1].indexOf("\r\n", cookieAt) - cookieAt);
    QVERIFY(cookie.endsWith("; path=/"));
    // The second request is a POST with neither a body nor a Content-Length; it just fetches the
    // page that carries the code.
    QCOMPARE(requests[1], "POST /sms/sendsms.asp HTTP/1.0\r\nHost: " + sendHost +
                              "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n" + cookie +
                              "\r\n\r\n");
    // The code is taken from the response handed back, so the expected form follows whatever code
    // the simulator gave. The dereference relies on the marker being in that response.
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
    // The answer has no cookie but does hold the code marker in a header, so the exchange must
    // stop for lack of a cookie even though a code could be scraped.
    server.pieces = {
        "HTTP/1.0 200 OK\r\nCache-Control: private\r\nX-Page: \"code\" value=\"1234\"\r\n\r\n"};
    const EraRun run = runEraAgainst(server);
    QCOMPARE(run.status, u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(run.body.isEmpty());
}

void TestExchanges::eraWithoutCodeStopsAfterTwoRequests()
{
    LoopbackServer server;
    // One entry per request, in turn. The second page contains the success phrase but no code, and
    // the result must still be unknown because no form was ever sent.
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {okPage(u"Wiadomość została wysłana, ale strona się zmieniła"_s)}};
    const EraRun run = runEraAgainst(server);
    QCOMPARE(run.status, u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 2);
}

void TestExchanges::eraClassifiesOnlyTheFormAnswer()
{
    LoopbackServer server;
    const QByteArray sendPage =
        okPage(u"Ostatnia wiadomość została wysłana. <input \"code\" value=\"77\">"_s);
    // The page with the code also speaks of an earlier message as sent, while the answer to the
    // form is an error with five bytes of body. An unknown status proves that the earlier page did
    // not count.
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {sendPage},
                      {"HTTP/1.0 500 Server Error\r\nContent-Length: 5\r\n\r\noops!"}};
    const EraRun run = runEraAgainst(server);
    QCOMPARE(run.status, u"Nieznany Błąd !!!"_s);
    QCOMPARE(server.requests.size(), 3);
    QVERIFY(run.response.endsWith("oops!"));
    QVERIFY(server.requests[2].contains("Cookie: S=1\r\n"));
    QVERIFY(server.requests[2].endsWith("&code=77&Nadaj=Nadaj"));
}

void TestExchanges::eraReadsFieldsWhenBuildingTheForm()
{
    LoopbackServer server;
    server.answers = {{"HTTP/1.0 200 OK\r\nSet-Cookie: S=1\r\n\r\n"},
                      {okPage(u"\"code\" value=\"1\""_s)},
                      {okPage(u"została wysłana"_s)}};
    int reads = 0;
    const EraRun run = runEraAgainst(server, [&] {
        ++reads;
        // Only asked once both earlier requests are done.
        return fields("602123456", QByteArray::number(server.requests.size()), "");
    });
    QCOMPARE(reads, 1);
    QVERIFY(run.body.contains("&message=2&"));
}

void TestExchanges::ideaBody_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<QByteArray>("body");
    // Matches the fixed "now" in ideaBody(), 4 September 2000 at 14:05. Day, month and minute
    // carry no leading zero, hence DELIVERY_MIN=5.
    const QByteArray now =
        "&DELIVERY_DATE=4&DELIVERY_MONTH=9&DELIVERY_YEAR=2000&DELIVERY_HOUR=14&DELIVERY_MIN=5";
    // Builds the expected form in its full field order, so a row names just the parts that vary.
    // The date argument starts with an ampersand that mid(1) drops, since the text before it
    // already ends in one.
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
    // The part count follows from the characters used, 640 less the remaining ones, rounded up to
    // blocks of 160: 480 left means 160 used and one part, while 479 left means 161 used and two.
    QTest::newRow("160 used is one part")
        << QByteArray(160, 'b') << QByteArray() << 480 << false
        << expected("0", "", now, "1", "480", QByteArray(160, 'b'));
    QTest::newRow("161 used is two parts")
        << QByteArray(161, 'b') << QByteArray() << 479 << false
        << expected("0", "", now, "2", "479", QByteArray(161, 'b'));
    QTest::newRow("640 used is four parts")
        << QByteArray(640, 'c') << QByteArray() << 0 << false
        << expected("0", "", now, "4", "0", QByteArray(640, 'c'));
    // Idea gets the bare name in a field of its own, not the "(Od:Jan) " tag. The name still uses
    // up room: 640 - 3 - 3 = 634.
    QTest::newRow("sender without tag") << QByteArray("hej") << QByteArray("Jan") << 634 << false
                                        << expected("0", "Jan", now, "1", "634", "hej");
    // The delivery time is in milliseconds since 1970 UTC. 968344200000 is 16:30 UTC on 7
    // September 2000, which is 18:30 at UTC+2, so this row depends on the offset in force.
    // Unscheduled rows expect 0.
    QTest::newRow("scheduled") << QByteArray("x") << QByteArray() << 639 << true
                               << expected("968344200000", "",
                                           "&DELIVERY_DATE=7&DELIVERY_MONTH=9&DELIVERY_YEAR=2000&"
                                           "DELIVERY_HOUR=18&DELIVERY_MIN=30",
                                           "1", "639", "x");
    // Idea's escaping differs from Era's: &, = and ; are escaped, but blanks stay blanks and line
    // breaks stay raw. The 620 is simply passed through to the form, not counted from this text.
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
    // The current time is passed in as a constant, so the date fields are the same on any day. The
    // planned date is given in both cases and must be ignored unless scheduled is set.
    const SendSchedule schedule = makeSendSchedule(QDateTime(QDate(2000, 9, 4), QTime(14, 5)),
                                                   QDate(2000, 9, 7), QTime(18, 30), scheduled);
    QCOMPARE(depko::ideaBody(fields("501222222", message, sender, remaining), schedule), body);
}

void TestExchanges::ideaRequestOnTheWire()
{
    SimulatedGateway gateway;
    const QByteArray &host = gateway.host;
    const QByteArray status = runIdeaExchange(
        gateway.client, {"", "", "", host, ""},
        [] { return fields("501222222", "hej", "Jan", 634); }, sentNow(), gateway.body,
        gateway.response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);
    // Comparing the whole list also proves that a single request was made. The body is checked
    // against the one handed back, since sentNow() makes its date fields depend on the clock;
    // ideaBody() covers its content.
    QCOMPARE(gateway.simulator.requests(),
             QList<QByteArray>{
                 "POST /servlet/cmg.vasp.smlp.ShortMessageLaunchPad HTTP/1.0\r\nHost: " + host +
                 "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: " +
                 QByteArray::number(gateway.body.size()) + "\r\nReferer: http://" + host +
                 "\r\nProxy-Connection: Keep-Alive\r\nUser-Agent: Kalwex Tools\r\nHost: " + host +
                 "\r\nAccept: */*\r\nContent-type: application/x-www-form-urlencoded\r\n\r\n" +
                 gateway.body});
}

void TestExchanges::plusRequestOnTheWire()
{
    SimulatedGateway gateway;
    const QByteArray &host = gateway.host;
    const QByteArray status = runPlusExchange(
        gateway.client, {host, "", "", "", "a@b.example"},
        [] { return fields("601234567", "Ala & Ola", ""); }, sentNow(), gateway.body,
        gateway.response);
    QCOMPARE(platform::fromCp1250(status), u"Wiadomość SMS Wysłana !"_s);
    QCOMPARE(gateway.simulator.requests(),
             QList<QByteArray>{"POST /cgi-bin/mail2sms.pl HTTP/1.0\r\nHost: " + host +
                               "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: " +
                               QByteArray::number(gateway.body.size()) + "\r\n\r\n" +
                               gateway.body});
    // The number gains the prefix 48, the ampersand becomes %26 and blanks stay. Only the start is
    // compared, so whatever follows the confirmation field is left open.
    QVERIFY(gateway.body.startsWith(
        "numer=48601234567&mail=a@b.example&tekst=Ala %26 Ola&potwierdzenie=OFF"));
}

// Runs under QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestExchanges)
#include "tst_exchanges.moc"
