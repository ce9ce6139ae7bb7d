// SPDX-License-Identifier: MIT
#include "core/httpclient.h"
#include "core/httpmessage.h"
#include "loopbackserver.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;

// Drives the request writer, the response parser and the blocking client of depko with
// hand-written bytes and compares the results exactly. Parser tests feed bytes straight in, with
// no socket; client tests set the script of a LoopbackServer first, then make a request and look
// at the buffer, the error and what the server recorded. The tables come from methods ending in
// _data, whose column names and types must match the QFETCH lines of the method they serve. Polish
// sentences are compared word for word, so a change of wording in the client has to be repeated
// here.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// What the window does on each of the client's notifications: run the pending events.
void pumpOnNotifications(HttpClient &client)
{
    // Running events here lets socket signals arrive while the client is still inside its own
    // emit, so the client must cope with being re-entered at these points.
    const auto pump = [] { QCoreApplication::processEvents(); };
    QObject::connect(&client, &HttpClient::status, &client, pump);
    QObject::connect(&client, &HttpClient::connected, &client, pump);
    QObject::connect(&client, &HttpClient::disconnected, &client, pump);
    QObject::connect(&client, &HttpClient::work, &client, pump);
}

// For "abcde" and a chunk of 2 this gives 2 ab, 2 cd, 1 e and then the zero chunk, each size and
// part on its own line. An empty body gives just the zero chunk. The chunk must be above zero, or
// the loop never advances.
QByteArray chunkedBody(const QByteArray &body, qsizetype chunk)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < body.size(); at += chunk) {
        const QByteArray part = body.mid(at, chunk);
        // Chunk sizes are hexadecimal on the wire: a part of 50000 bytes is announced as c350. The
        // size comes from the part, since mid() shortens the last one.
        bytes += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return bytes + "0\r\n\r\n";
}

} // namespace

// QTest runs the private slots in the order declared here and calls a slot named with _data to
// fill the table of its partner, so the two names must stay in step.
class TestHttp : public QObject
{
    Q_OBJECT

private slots:
    void requestBytes_data();
    void requestBytes();
    void parser_data();
    void parser();
    void headerSplit();
    void bodyCap();
    void headerCap_data();
    void headerCap();
    void client_data();
    void client();
    void clientSendsExactBytes();
    void statusNotifications();
    void connectionRefused();
    void silentServerTimesOut();
    void endlessBodyStopsAtCap();
    void largeAnswers_data();
    void largeAnswers();
    void failureReasons_data();
    void failureReasons();
    void abortEndsWaitAndLaterRequests();
    void hostPort_data();
    void hostPort();
};

void TestHttp::requestBytes_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QList<QByteArray>>("extra");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("bytes");
    // With no body and no extra headers, what remains is the request line, the three fixed headers
    // and the blank line.
    QTest::newRow("head") << QByteArray("HEAD") << QList<QByteArray>() << QByteArray()
                          << QByteArray("HEAD /p HTTP/1.0\r\nHost: gw:8080\r\nAccept: text/html\r\n"
                                        "User-Agent: Zorbix\r\n\r\n");
    // The space and the ampersand go out as they are: the body is sent raw, and its 6 bytes are
    // what Content-Length counts.
    QTest::newRow("post with body")
        << QByteArray("POST") << QList<QByteArray>() << QByteArray("a=1 &b")
        << QByteArray(
               "POST /p HTTP/1.0\r\nHost: gw:8080\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n"
               "Content-Length: 6\r\n\r\na=1 &b");
    // An empty body leaves Content-Length out altogether instead of announcing 0. The caller's own
    // header comes last.
    QTest::newRow("empty post has no length")
        << QByteArray("POST") << QList<QByteArray>{"Cookie: SID=1"} << QByteArray()
        << QByteArray(
               "POST /p HTTP/1.0\r\nHost: gw:8080\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n"
               "Cookie: SID=1\r\n\r\n");
    // Extra headers follow Content-Length unchanged, even when they repeat a fixed header such as
    // Host. The writer neither merges nor replaces, so the request carries both.
    QTest::newRow("duplicates kept in order")
        << QByteArray("POST") << QList<QByteArray>{"User-Agent: X", "Host: other", "Accept: */*"}
        << QByteArray("x")
        << QByteArray(
               "POST /p HTTP/1.0\r\nHost: gw:8080\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\n"
               "Content-Length: 1\r\nUser-Agent: X\r\nHost: other\r\nAccept: */*\r\n\r\nx");
}

// Comparing the whole request fixes the order, spacing and number of the headers as well as their
// values.
void TestHttp::requestBytes()
{
    QFETCH(QByteArray, method);
    QFETCH(QList<QByteArray>, extra);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, bytes);
    http::Request request;
    request.method = method;
    request.path = "/p";
    request.host = "gw:8080";
    request.extraHeaders = extra;
    request.body = body;
    QCOMPARE(http::requestBytes(request), bytes);
}

void TestHttp::parser_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("head");
    // When true, finish() is called after the last byte, which is how the parser learns that the
    // connection has closed.
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");
    // The length ends the body after 5 bytes, without waiting for a close, and EXTRA is dropped.
    QTest::newRow("content length")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA") << false << false
        << true << 200 << QByteArray("hello");
    // The extension after the semicolon is skipped, the parts of 5 and 7 bytes join to 12, and the
    // trailer must be read up to its blank line before the answer counts as done.
    QTest::newRow("chunked")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n"
                      "7\r\n, world\r\n0\r\nTrailer: t\r\n\r\n")
        << false << false << true << 200 << QByteArray("hello, world");
    // Header lines may end in a bare line feed. The CR LF inside the body is content and must
    // survive.
    QTest::newRow("close delimited")
        << QByteArray("HTTP/1.0 200 OK\nServer: x\n\nline1\r\nline2") << false << true << true
        << 200 << QByteArray("line1\r\nline2");
    // Without a length or a close the end is unknown, so the answer stays open although its bytes
    // can already be read.
    QTest::newRow("close delimited, never closed")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\nabc") << false << false << false << 200
        << QByteArray("abc");
    // An answer to HEAD is complete at the blank line. Honouring the length of 99 would leave the
    // parser waiting for bytes that never come.
    QTest::newRow("head has no body") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 99\r\n\r\n")
                                      << true << false << true << 200 << QByteArray();
    QTest::newRow("not found keeps body")
        << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << false << false
        << true << 404 << QByteArray("gone");
    // Status 204 ends at the headers, although neither a length nor a close says so.
    QTest::newRow("no content") << QByteArray("HTTP/1.0 204 No Content\r\n\r\n") << false << false
                                << true << 204 << QByteArray();
    // Four of ten bytes came, so the close does not complete the answer, but those four are kept.
    QTest::newRow("closed mid body")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhalf") << false << true << false
        << 200 << QByteArray("half");
    // The status is known as soon as its line is complete, even though the header after it never
    // is.
    QTest::newRow("closed mid headers")
        << QByteArray("HTTP/1.0 200 OK\r\nServ") << false << true << false << 200 << QByteArray();
    QTest::newRow("closed without answer")
        << QByteArray() << false << true << false << 0 << QByteArray();
    QTest::newRow("not http") << QByteArray("<html>hi</html>\r\n") << false << false << false << 0
                              << QByteArray();
    // A negative length is refused: the bytes after the headers do not reach the body, while the
    // status stays readable.
    QTest::newRow("bad length") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: -3\r\n\r\nabc")
                                << false << false << false << 200 << QByteArray();
    QTest::newRow("bad chunk size")
        << QByteArray("HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false
        << false << false << 200 << QByteArray();
    // After the two bytes announced, an X stands where the line end belongs. The chunk's data was
    // already taken, so ab remains in the body of an answer that is not done.
    QTest::newRow("chunk without its line end")
        << QByteArray("HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n") << false
        << false << false << 200 << QByteArray("ab");
}

// Each response is fed whole and one byte at a time: the reader must not care where reads end.
void TestHttp::parser()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, head);
    QFETCH(bool, closes);
    QFETCH(bool, done);
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    for (const bool bytewise : {false, true}) {
        http::ResponseParser parser(head);
        if (bytewise) {
            // The view points at the loop's own copy of one byte, which is gone after the call, so
            // the parser has to copy whatever it wants to keep.
            for (const char c : std::as_const(response))
                parser.feed(QByteArrayView(&c, 1));
        } else {
            parser.feed(response);
        }
        // This must follow the last feed, as the close is what completes a body that has no
        // length.
        if (closes)
            parser.finish();
        QCOMPARE(parser.isDone(), done);
        QCOMPARE(parser.statusCode(), code);
        QCOMPARE(parser.body(), body);
    }
}

// Header names match in any case, and of two Content-Type lines the first wins. extraHeaders()
// leaves out that first one, Date and Content-Length, but keeps the second Content-Type in its
// place. The folded line is joined with a single space, giving "X-Long: a b".
void TestHttp::headerSplit()
{
    http::ResponseParser parser;
    parser.feed("HTTP/1.0 200 OK\r\nCache-Control: private\r\ncontent-type: text/html\r\n"
                "Set-Cookie: SID=ab12; path=/\r\nContent-Type: text/plain\r\nX-Long: a\r\n b\r\n"
                "Date: today\r\nContent-Length: 0\r\n\r\n");
    QVERIFY(parser.isDone());
    QCOMPARE(parser.header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(parser.header("date"), QByteArray("today"));
    QCOMPARE(parser.extraHeaders(),
             (QList<QByteArray>{"Cache-Control: private", "Set-Cookie: SID=ab12; path=/",
                                "Content-Type: text/plain", "X-Long: a b"}));
}

void TestHttp::bodyCap()
{
    http::ResponseParser parser(false, 8);
    // Five bytes are under the cap of 8, and with no length given more may follow, so the parser
    // is not finished.
    parser.feed("HTTP/1.0 200 OK\r\n\r\n12345");
    QVERIFY(!parser.isFinished());
    // Now 5 + 4 = 9 bytes exceed 8: the parser keeps the first eight, fails, and ignores what is
    // fed later.
    parser.feed("6789");
    QVERIFY(parser.hasFailed());
    QCOMPARE(parser.body(), QByteArray("12345678"));
    parser.feed("more");
    QCOMPARE(parser.body(), QByteArray("12345678"));

    // The cap is inclusive: a body of exactly 4 bytes under a cap of 4 succeeds.
    http::ResponseParser exact(false, 4);
    exact.feed("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nabcd");
    QVERIFY(exact.isDone());
}

void TestHttp::headerCap_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("fails");
    // Stops right after the zero chunk's size line, so whatever is appended is read as trailers.
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n";
    // Every line is short, 9 bytes, but they all fold into one header of about 180000 bytes. A
    // limit on the length of single lines would not stop this.
    QTest::newRow("endless folded header")
        << "HTTP/1.0 200 OK\r\nX-A: a\r\n" + QByteArray(" bbbbbb\r\n").repeated(20000) << true;
    QTest::newRow("endless header lines")
        << "HTTP/1.0 200 OK\r\n" +
               QByteArray("X-Long: bbbbbbbbbbbbbbbbbbbbbbbbbbbb\r\n").repeated(4000)
        << true;
    // Trailers count too: 20000 lines of 6 bytes come to 120000 bytes after a body of just one.
    QTest::newRow("endless trailers") << chunked + QByteArray("T: t\r\n").repeated(20000) << true;
    // Guards the other side: a single value of 60000 bytes is still accepted, so the limits cannot
    // be lowered beneath that.
    QTest::newRow("large headers within the cap")
        << "HTTP/1.0 200 OK\r\nX-A: " + QByteArray(60000, 'b') + "\r\nContent-Length: 0\r\n\r\n"
        << false;
}

// A server that never ends its header lines must not make the reader grow or wait for more.
void TestHttp::headerCap()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, fails);
    http::ResponseParser parser;
    // Feeding goes on after a failure, so the size check below also shows that a failed parser
    // stops storing input. The last slice is shortened because sliced() must not reach past the
    // end.
    for (qsizetype at = 0; at < response.size(); at += 1000)
        parser.feed(
            QByteArrayView(response).sliced(at, qMin<qsizetype>(1000, response.size() - at)));
    QCOMPARE(parser.hasFailed(), fails);
    QCOMPARE(parser.isDone(), !fails);
    QVERIFY(parser.bufferedSize() <= http::maxHeaderSize + 2 * http::maxHeaderLine);
}

void TestHttp::client_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("response");
    // The first cut falls inside a header name, the second inside the body; 5 + 6 bytes make up
    // the 11 announced.
    QTest::newRow("content length")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Le", "ngth: 11\r\n\r\nhello", " world"}
        << true << QByteArray("hello world");
    QTest::newRow("chunked")
        << QList<QByteArray>{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
                             "2\r\nde\r\n0\r\n\r\n"}
        << true << QByteArray("abcde");
    QTest::newRow("close delimited") << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\nfirst ", "second"}
                                     << true << QByteArray("first second");
    // 500 KiB need many reads, and the close may be noticed while data is still unread; none of it
    // may be lost.
    QTest::newRow("many reads, then closed")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n" + QByteArray(300 * 1024, 'b'),
                             QByteArray(200 * 1024, 'c')}
        << true << QByteArray(300 * 1024, 'b') + QByteArray(200 * 1024, 'c');
    // A status of 404 makes the call throw, yet the body is still handed over, so callers can look
    // at it.
    QTest::newRow("not found")
        << QList<QByteArray>{"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}
        << false << QByteArray("not found");
    // The redirect counts as a failure and its own body is returned; the target in Location is not
    // requested.
    QTest::newRow("redirect not followed")
        << QList<QByteArray>{"HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/\r\n"
                             "Content-Length: 5\r\n\r\nmoved"}
        << false << QByteArray("moved");
    QTest::newRow("closed mid body")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npartial"} << false
        << QByteArray("partial");
}

void TestHttp::client()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, ok);
    QFETCH(QByteArray, response);
    LoopbackServer server;
    server.pieces = pieces;
    HttpClient client;
    // The text already in the buffer shows that post() appends to it and does not clear it,
    // whether the request succeeds or throws.
    QByteArray buffer = "before|";
    bool threw = false;
    try {
        client.post(server.host(), "/x", "a=1", buffer);
    } catch (const HttpError &) {
        threw = true;
    }
    QCOMPARE(!threw, ok);
    QCOMPARE(buffer, "before|" + response);
    // One request in all: a failure is not tried again.
    QCOMPARE(server.requests.size(), 1);
}

void TestHttp::clientSendsExactBytes()
{
    LoopbackServer server;
    server.pieces = {"HTTP/1.0 200 OK\r\nCache-Control: no\r\nSet-Cookie: A=1\r\n\r\n"};
    HttpClient client;
    // Set once, these headers go out with both requests below, so they belong to the client and
    // not to one call.
    client.extraHeaders() = {"Cookie: SID=1", "Host: second"};
    client.head(server.host(), "/sms/sms.asp");
    QCOMPARE(
        server.requests.value(0),
        "HEAD /sms/sms.asp HTTP/1.0\r\nHost: " + server.host() +
            "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nCookie: SID=1\r\nHost: second\r\n\r\n");
    // Read before the next request, since these values describe the latest answer.
    QCOMPARE(client.responseExtraHeaders(),
             (QList<QByteArray>{"Cache-Control: no", "Set-Cookie: A=1"}));
    QCOMPARE(client.responseCode(), 200);

    QByteArray buffer;
    // The line break inside the body is sent as it is and counts as two of the 30 bytes.
    client.post(server.host(), "/f", "numer=48601&tekst=Ala ma\r\nkota", buffer);
    QCOMPARE(server.requests.value(1),
             "POST /f HTTP/1.0\r\nHost: " + server.host() +
                 "\r\nAccept: text/html\r\nUser-Agent: Zorbix\r\nContent-Length: 30\r\n"
                 "Cookie: SID=1\r\nHost: second\r\n\r\nnumer=48601&tekst=Ala ma\r\nkota");
}

void TestHttp::statusNotifications()
{
    LoopbackServer server;
    server.pieces = {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"};
    HttpClient client;
    QStringList seen;
    connect(&client, &HttpClient::status, this, [&](const QString &text) { seen.append(text); });
    QByteArray buffer;
    // A name, not an address, so that the client has to look it up and say so.
    const QByteArray named = "localhost:" + QByteArray::number(server.port());
    client.post(named, "/", "x", buffer);
    QCOMPARE(seen.first(), u"Resolving hostname localhost."_s);
    QVERIFY(seen.contains(u"Connecting to localhost."_s));
    // indexOf() gives -1 for a missing text. The check above rules that out for "Connecting", so a
    // missing "Connected." fails here too.
    QVERIFY(seen.indexOf(u"Connected."_s) > seen.indexOf(u"Connecting to localhost."_s));
    QCOMPARE(buffer, QByteArray("ok"));

    seen.clear();
    client.post(server.host(), "/", "x", buffer);
    // The list's own contains() matches whole entries; joining them allows a search for part of a
    // text.
    QVERIFY2(!seen.join(u'|').contains(u"Resolving"_s), "an address needs no lookup");
    QVERIFY(seen.contains(u"Connected."_s));
}

void TestHttp::connectionRefused()
{
    quint16 port = 0;
    {
        // The system picks a free port for the probe. Leaving the block closes it, so nothing
        // listens there when the client connects.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    HttpClient client;
    QByteArray buffer;
    QVERIFY_THROWS_EXCEPTION(
        HttpError, client.post("127.0.0.1:" + QByteArray::number(port), "/", "x", buffer));
    QVERIFY(buffer.isEmpty());
}

void TestHttp::silentServerTimesOut()
{
    LoopbackServer server;
    server.silent = true;
    HttpClient client;
    client.setSilenceTimeout(std::chrono::milliseconds(200));
    QByteArray buffer;
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(HttpError, client.post(server.host(), "/", "x", buffer));
    // A loose limit that leaves room for slow machines while still showing that the wait of 200 ms
    // was used.
    QVERIFY(timer.elapsed() < 5000);
    // The request did arrive, so the time ran out while waiting for the answer and not while
    // connecting.
    QCOMPARE(server.requests.size(), 1);
}

void TestHttp::endlessBodyStopsAtCap()
{
    LoopbackServer server;
    server.closeAfter = false; // the server would go on; the client must stop reading itself
    server.pieces = {"HTTP/1.0 200 OK\r\n\r\n"};
    // Twelve pieces of 128 KiB make 1.5 MiB, which has to stay above maxBodySize for the cap to be
    // reached.
    for (int i = 0; i < 12; ++i)
        server.pieces.append(QByteArray(128 * 1024, 'a'));
    HttpClient client;
    QByteArray buffer;
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(HttpError, client.post(server.host(), "/", "x", buffer));
    QVERIFY2(timer.elapsed() < 30000, "stopped by the cap, not by the silence time-out");
    // The buffer is filled exactly to the cap even though the call throws.
    QCOMPARE(buffer.size(), http::maxBodySize);
    // The lower bound shows that the counter really counts; a counter stuck at zero would pass the
    // check below.
    QVERIFY(client.peakHeldBytes() > http::maxBodySize / 2);
    // At most one read may be held beyond the cap, plus a few bytes for the short header.
    QVERIFY(client.peakHeldBytes() <= http::maxBodySize + HttpClient::readChunk + 64);
}

void TestHttp::largeAnswers_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("body"); // what arrives whole
    QTest::addColumn<QString>("reason");  // %1 the host; empty when the request succeeds
    const QString tooLarge = u"Odpowiedź serwera %1 jest za duża."_s;
    // The sizes lie just beside 64 KiB and 1 MiB, where an off-by-one in a read size or a cap
    // would show, with some in between.
    for (const qsizetype size :
         {64 * 1024 - 1, 64 * 1024 + 1, 128 * 1024, 200 * 1000, 1024 * 1024 - 1, 1024 * 1024 + 1}) {
        QByteArray body(size, 'b');
        // A different last byte makes a lost or misplaced end visible. It needs a body that is not
        // empty, which these sizes ensure.
        body.back() = 'e';
        const bool fits = size <= http::maxBodySize;
        const QByteArray kept = fits ? body : QByteArray();
        const QString reason = fits ? QString() : tooLarge;
        QTest::addRow("length %lld", qlonglong(size))
            << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(size) +
                                 "\r\n\r\n" + body}
            << false << kept << reason;
        // A body of 65537 bytes goes out as chunks of 50000 and 15537. The server stays open, so
        // the zero chunk alone must end the answer.
        QTest::addRow("chunked %lld", qlonglong(size))
            << QList<QByteArray>{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                 chunkedBody(body, 50000)}
            << false << kept << reason;
        // Here the close is the only sign of the end, so this framing needs closes to be true.
        QTest::addRow("close %lld", qlonglong(size))
            << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n" + body} << true << kept << reason;
    }
    QList<QByteArray> endless{"HTTP/1.0 200 OK\r\n\r\n"};
    for (int i = 0; i < 12; ++i)
        endless.append(QByteArray(128 * 1024, 'a'));
    QTest::newRow("endless body") << endless << false << QByteArray() << tooLarge;
    // Too much header is reported in a different sentence from too much body, though nothing else
    // about the request differs.
    QTest::newRow("1 MiB header line")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\nX-Long: " + QByteArray(1024 * 1024, 'h') +
                             "\r\n\r\n"}
        << false << QByteArray() << u"Nagłówki odpowiedzi serwera %1 są za duże."_s;
}

// A fast server fills the socket faster than one read takes it, while the notification
// handlers run the event loop: every answer still ends as it should, not at the silence.
void TestHttp::largeAnswers()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, closes);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    LoopbackServer server;
    server.pieces = pieces;
    server.closeAfter = closes;
    HttpClient client;
    client.setSilenceTimeout(std::chrono::seconds(10));
    pumpOnNotifications(client);
    QByteArray buffer;
    QString error;
    try {
        client.post(server.host(), "/", "x", buffer);
    } catch (const HttpError &e) {
        error = e.message();
    }
    const QString expected =
        reason.isEmpty() ? QString() : reason.arg(QString::fromLatin1(server.host()));
    QCOMPARE(error, expected);
    QCOMPARE(client.failureReason(), expected);
    // The body is compared on success alone: a request stopped by the cap leaves part of it in the
    // buffer, which the table does not describe.
    if (expected.isEmpty())
        QVERIFY(buffer == body);
    QVERIFY(client.peakHeldBytes() <=
            http::maxBodySize + 2 * http::maxHeaderLine + HttpClient::readChunk);
}

void TestHttp::failureReasons_data()
{
    // The host: "server" the loopback server, "silent" the same never answering, "refused" a
    // port nobody listens on, anything else as it is.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QString>("reason"); // %1 the host
    // The server keeps sending single bytes without announcing an end, so the silence time-out
    // keeps starting anew and the overall deadline has to stop the request.
    QList<QByteArray> trickle{"HTTP/1.0 200 OK\r\n\r\n"};
    for (int i = 0; i < 600; ++i)
        trickle.append("x");
    // Names under .invalid are reserved and never resolve.
    QTest::newRow("unknown host") << QByteArray("nonexistent.invalid") << QList<QByteArray>()
                                  << u"Nie znaleziono serwera %1."_s;
    QTest::newRow("refused") << QByteArray("refused") << QList<QByteArray>()
                             << u"Serwer %1 odmówił połączenia."_s;
    QTest::newRow("silent") << QByteArray("silent") << QList<QByteArray>()
                            << u"Serwer %1 nie odpowiedział w czasie."_s;
    QTest::newRow("not http") << QByteArray("server")
                              << QList<QByteArray>{"<html>Wiadomość</html>\r\n"}
                              << u"Odpowiedź serwera %1 nie jest odpowiedzią HTTP."_s;
    QTest::newRow("status 500")
        << QByteArray("server")
        << QList<QByteArray>{"HTTP/1.0 500 Internal Server Error\r\nContent-Length: 2\r\n\r\nno"}
        << u"Serwer %1 odpowiedział kodem HTTP 500."_s;
    QTest::newRow("trickling past the deadline")
        << QByteArray("server") << trickle
        << u"Serwer %1 nie przesłał całej odpowiedzi w ciągu 1 s."_s;
    // No pieces means a close before the first byte, which is told apart from a close in the
    // middle of the body in the next row.
    QTest::newRow("closed without answer") << QByteArray("server") << QList<QByteArray>()
                                           << u"Serwer %1 zamknął połączenie bez odpowiedzi."_s;
    QTest::newRow("closed mid body")
        << QByteArray("server")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhalf"}
        << u"Serwer %1 zamknął połączenie przed końcem odpowiedzi."_s;
    QTest::newRow("bad chunk size")
        << QByteArray("server")
        << QList<QByteArray>{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"}
        << u"Odpowiedź serwera %1 jest uszkodzona."_s;
    // Ports end at 65535. The sentence repeats the host as it was passed in, port included.
    QTest::newRow("bad port") << QByteArray("127.0.0.1:99999") << QList<QByteArray>()
                              << u"Adres serwera %1 ma błędny numer portu."_s;
}

// Each failure names its host in one sentence, in the error and on the client, and the next
// request that succeeds clears it.
void TestHttp::failureReasons()
{
    QFETCH(QByteArray, host);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QString, reason);
    LoopbackServer server;
    server.pieces = pieces;
    // Must come before host is overwritten below, as it still holds the keyword from the table.
    server.silent = host == "silent";
    if (host == "server" || host == "silent") {
        host = server.host();
    } else if (host == "refused") {
        // The probe lives until the end of this branch, so its port is closed again by the time of
        // the request.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        host = "127.0.0.1:" + QByteArray::number(probe.serverPort());
    }
    HttpClient client;
    // Half the deadline, so a silent server is reported as silent and a trickling one as late.
    client.setSilenceTimeout(std::chrono::milliseconds(500));
    client.setDeadline(std::chrono::seconds(1));
    QByteArray buffer;
    QString error;
    try {
        client.post(host, "/", "x", buffer);
    } catch (const HttpError &e) {
        error = e.message();
    }
    QCOMPARE(error, reason.arg(QString::fromLatin1(host)));
    QCOMPARE(client.failureReason(), error);

    // The same client is used again: the reason must go away because of a success, not because the
    // client is new.
    LoopbackServer good;
    good.pieces = {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"};
    client.head(good.host(), "/");
    QCOMPARE(client.failureReason(), QString());
}

void TestHttp::abortEndsWaitAndLaterRequests()
{
    LoopbackServer server;
    server.silent = true;
    HttpClient client;
    // Fires while post() is waiting, which works because that wait runs the event loop.
    QTimer::singleShot(50, &client, [&client] { client.abort(); });
    QByteArray buffer;
    QVERIFY_THROWS_EXCEPTION(HttpError, client.post(server.host(), "/", "x", buffer));
    // The abort lasts: a later request throws as well, and the count below shows that it never
    // reached the server.
    QVERIFY_THROWS_EXCEPTION(HttpError, client.head(server.host(), "/"));
    QCOMPARE(server.requests.size(), 1);
}

void TestHttp::hostPort_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("port");
    // Without a port in the text, 80 is used.
    QTest::newRow("name only") << QByteArray("gateway.test") << u"gateway.test"_s << 80;
    QTest::newRow("name and port") << QByteArray("localhost:8080") << u"localhost"_s << 8080;
    // The brackets keep the colons of the address apart from the one before the port, and are not
    // part of the name.
    QTest::newRow("ipv6") << QByteArray("[::1]:81") << u"::1"_s << 81;
    // A port of -1 marks a row that must throw; its name is not looked at.
    QTest::newRow("bad port") << QByteArray("localhost:99999") << QString() << -1;
}

void TestHttp::hostPort()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, name);
    QFETCH(int, port);
    if (port < 0) {
        QVERIFY_THROWS_EXCEPTION(HttpError, parseHostPort(host));
        // Going on would parse the same text again, this time with nothing to catch the error.
        return;
    }
    const HostPort parsed = parseHostPort(host);
    QCOMPARE(parsed.name, name);
    QCOMPARE(int(parsed.port), port);
}

// Creates a QCoreApplication, which the sockets and timers need, without requiring a display. The
// moc file follows because the class is defined in this source file.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
