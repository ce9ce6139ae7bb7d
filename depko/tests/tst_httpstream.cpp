// SPDX-License-Identifier: MIT
// Answers of every framing and size, sent by an in-process server in pieces of random sizes and
// random delays, must end exactly as when the server sends each one whole: the client may
// depend neither on where the reads end nor on its handlers running the event loop.
#include "core/httpclient.h"
#include "core/httpmessage.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace depko;

namespace {

// Posts each generated answer twice through one client, first as a single piece and then cut up,
// and takes the first ending as the expectation for the second. Answers are built with their
// framing, sometimes damaged, and stored as table rows; the test then puts them into the server's
// script before each request. One generator with a fixed seed is passed by reference through the
// builders, so the order of the draws decides what every row contains. Each row also carries its
// own seed for the cutting, which lets a single row be repeated alone.
struct Piece
{
    QByteArray bytes;
    int delayMs = 0; // before this piece
};

// Answers every complete request with the pieces of `script`, then closes when asked.
class StreamServer : public QObject
{
public:
    // Read when a request is complete, so it has to be set before the client posts; the test
    // replaces it between its two requests.
    QList<Piece> script;
    bool closeAfter = true;

    StreamServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive over several reads. Keeping the text on the socket
                    // gives each connection its own.
                    QByteArray request = socket->property("request").toByteArray();
                    request += socket->readAll();
                    socket->setProperty("request", request);
                    // The client's requests here carry the one-byte body "x".
                    if (request.endsWith("\r\n\r\nx") && !socket->property("answering").toBool()) {
                        // Set before sending, so that a later read on this connection cannot start
                        // a second answer in the middle of the first.
                        socket->setProperty("answering", true);
                        send(socket, script, closeAfter, 0, false);
                    }
                });
            }
        });
    }

    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server.serverPort()); }

private:
    // Writes pieces until one has a delay, then returns and lets a timer call it again at the same
    // index with waited set, so the delay is not taken twice. For delays 0, 2, 0 it writes the
    // first, pauses 2 ms, then writes the second and third in one go.
    static void send(QTcpSocket *socket, const QList<Piece> &script, bool closeAfter,
                     qsizetype index, bool waited)
    {
        for (; index < script.size(); ++index, waited = false) {
            if (script[index].delayMs > 0 && !waited) {
                // The timer belongs to the socket, so it is dropped if the client hangs up during
                // the pause. The lambda holds its own copy of the script, which keeps later
                // changes out of a running answer.
                QTimer::singleShot(script[index].delayMs, socket,
                                   [=] { send(socket, script, closeAfter, index, true); });
                return;
            }
            socket->write(script[index].bytes);
        }
        // disconnectFromHost() first sends what is still waiting to be written, so the last piece
        // is not lost.
        if (closeAfter)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

// The bytes and the way they end belong together: without a length or chunks, the close is the
// sole end of the body.
struct Answer
{
    QByteArray bytes;
    bool closes = true;
};

enum class Framing
{
    Length,
    Chunked,
    Close
};

// Any byte value can occur, including CR and LF, so a body may contain what looks like a line end
// or a chunk size. The memory can start uninitialized because the loop writes every byte.
QByteArray bodyOf(qsizetype size, QRandomGenerator &random)
{
    QByteArray body(size, Qt::Uninitialized);
    for (char &c : body)
        c = char(random.bounded(256));
    return body;
}

QByteArray chunked(const QByteArray &body, QRandomGenerator &random)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < body.size();) {
        // Adding 1 keeps a chunk from being empty, which would end the body early and stop the
        // loop from advancing.
        const qsizetype size = qMin<qsizetype>(body.size() - at, 1 + random.bounded(70000));
        bytes += QByteArray::number(size, 16) + (random.bounded(4) == 0 ? ";x=y" : "") + "\r\n" +
                 body.mid(at, size) + "\r\n";
        at += size;
    }
    // Half of the answers carry a trailer. An empty body consists of this ending alone.
    return bytes + "0\r\n" + (random.bounded(2) ? "Trailer: t\r\n" : "") + "\r\n";
}

Answer makeAnswer(Framing framing, qsizetype size, int code, QRandomGenerator &random)
{
    const QByteArray body = bodyOf(size, random);
    const QByteArray status = "HTTP/1.1 " + QByteArray::number(code) + " Reason\r\n";
    switch (framing) {
    case Framing::Length:
        return {status + "Content-Length: " + QByteArray::number(size) + "\r\n\r\n" + body,
                random.bounded(2) == 0};
    case Framing::Chunked:
        // Braces evaluate from left to right, so the chunks are drawn before the close. In a plain
        // function call the order would be open and the rows could differ between compilers.
        return {status + "Transfer-Encoding: chunked\r\n\r\n" + chunked(body, random),
                random.bounded(2) == 0};
    case Framing::Close:
        break;
    }
    // Always closes. The Server line stands where the other framings announce their end.
    return {status + "Server: s\r\n\r\n" + body, true};
}

// Cuts `bytes` into pieces: runs of single bytes, small and large pieces, most sent at once,
// some after a short pause.
QList<Piece> cut(const QByteArray &bytes, QRandomGenerator &random)
{
    QList<Piece> pieces;
    for (qsizetype at = 0; at < bytes.size();) {
        const int kind = random.bounded(10);
        // Two in ten pieces are one byte, four are up to 2000 bytes and four up to 200000, so cuts
        // fall inside header lines and chunk sizes as well as inside large bodies.
        const qsizetype most = kind < 2 ? 1 : kind < 6 ? 2000 : 200000;
        const qsizetype size = qMin<qsizetype>(bytes.size() - at, 1 + random.bounded(most));
        const int delay = random.bounded(8) == 0 ? 1 + random.bounded(3) : 0;
        pieces.append({bytes.mid(at, size), delay});
        at += size;
    }
    return pieces;
}

// Everything a caller can observe after a request. An empty reason means success.
struct Ending
{
    QString reason;
    int code = 0;
    QByteArray body;
    QList<QByteArray> extraHeaders;
};

// The window's own handlers run the event loop on every notification; so does this client's.
Ending fetch(StreamServer &server, HttpClient &client)
{
    Ending ending;
    try {
        client.post(server.host(), "/", "x", ending.body);
    } catch (const HttpError &error) {
        ending.reason = error.message();
    }
    // Read after failures too, since a broken answer must leave the same status and headers
    // however it was cut.
    ending.code = client.responseCode();
    ending.extraHeaders = client.responseExtraHeaders();
    return ending;
}

} // namespace

class TestHttpStream : public QObject
{
    Q_OBJECT

private slots:
    void piecesEndAsWhole_data();
    void piecesEndAsWhole();
};

void TestHttpStream::piecesEndAsWhole_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<quint32>("seed");

    // The fixed seed gives the same rows on every run, so a failing row can be found again by its
    // name.
    QRandomGenerator random(20001);
    const QList<qsizetype> named{0,      1,          64 * 1024 - 1,   64 * 1024 + 1,
                                 131072, 200 * 1000, 1024 * 1024 - 1, 1024 * 1024 + 1};
    const QList<std::pair<Framing, const char *>> framings{
        {Framing::Length, "length"}, {Framing::Chunked, "chunked"}, {Framing::Close, "close"}};
    int row = 0;
    const auto add = [&](const QByteArray &name, const Answer &answer) {
        // The number keeps names apart when random rows share framing, size and status. The row's
        // seed is drawn here, after its answer has been built.
        QTest::addRow("%d %s", row, name.constData())
            << answer.bytes << answer.closes << quint32(random.generate());
        ++row;
    };
    for (const auto &[framing, name] : framings) {
        for (const qsizetype size : named)
            add(name + QByteArray(" ") + QByteArray::number(size),
                makeAnswer(framing, size, 200, random));
    }
    // Random sizes and statuses, some answers cut short, a few not HTTP at all.
    for (int i = 0; i < 300; ++i) {
        const auto &[framing, name] = framings[random.bounded(3)];
        // One in four is up to 1100 KiB, which lets some bodies pass 1 MiB; the rest stay under
        // 5000 bytes and keep the run short.
        const qsizetype size =
            random.bounded(4) == 0 ? random.bounded(1100 * 1024) : random.bounded(5000);
        const int code = QList<int>{200, 200, 200, 204, 302, 404, 500}[random.bounded(7)];
        Answer answer = makeAnswer(framing, size, code, random);
        QByteArray what =
            name + QByteArray(" ") + QByteArray::number(size) + ' ' + QByteArray::number(code);
        // Three of the twelve values damage the answer, so about a quarter of the rows are
        // affected.
        switch (random.bounded(12)) {
        case 0:
            // The cut may leave nothing or the whole answer. Closing is forced, because an answer
            // cut short on an open connection would end at the silence time-out.
            answer = {answer.bytes.left(random.bounded(answer.bytes.size() + 1)), true};
            what += " cut short";
            break;
        case 1:
            answer.bytes.replace(0, 4, "<htm");
            what += " not http";
            break;
        case 2:
            // Goes in right after the status line, so the status is read before the long header
            // arrives.
            answer.bytes.insert(answer.bytes.indexOf("\r\n") + 2,
                                "X-Long: " + QByteArray(70 * 1024, 'h') + "\r\n");
            what += " long header";
            break;
        default:
            break;
        }
        add(what, answer);
    }
}

void TestHttpStream::piecesEndAsWhole()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(quint32, seed);
    // Both requests share this server and the client below, so anything the first leaves behind in
    // the client would show up as a difference in the second.
    StreamServer server;
    server.closeAfter = closes;
    HttpClient client;
    // Long enough never to end a loopback answer that keeps coming, short enough to show one
    // that stalled.
    client.setSilenceTimeout(std::chrono::seconds(5));
    const auto pump = [] { QCoreApplication::processEvents(); };
    connect(&client, &HttpClient::status, this, pump);
    connect(&client, &HttpClient::connected, this, pump);
    connect(&client, &HttpClient::disconnected, this, pump);
    connect(&client, &HttpClient::work, this, pump);

    server.script = {{answer, 0}};
    const Ending whole = fetch(server, client);
    // These words belong to the silence time-out. If both deliveries stalled they would compare
    // equal, so a stall has to be ruled out here.
    QVERIFY2(!whole.reason.contains(u"w czasie"_s), qPrintable(whole.reason));

    QRandomGenerator random(seed);
    server.script = cut(answer, random);
    const Ending pieces = fetch(server, client);
    QCOMPARE(pieces.reason, whole.reason);
    QCOMPARE(pieces.code, whole.code);
    QCOMPARE(pieces.extraHeaders, whole.extraHeaders);
    QVERIFY(pieces.body == whole.body);
    // The limit adds the largest body and header, two header lines and one read: small pieces must
    // not make the client hold more than that.
    QVERIFY2(client.peakHeldBytes() <= http::maxBodySize + http::maxHeaderSize +
                                           2 * http::maxHeaderLine + HttpClient::readChunk,
             QByteArray::number(client.peakHeldBytes()));
}

QTEST_GUILESS_MAIN(TestHttpStream)
#include "tst_httpstream.moc"
