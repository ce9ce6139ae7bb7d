// SPDX-License-Identifier: MIT
#include "httpclient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Sends HTTP requests over TCP and makes each one look like a blocking call. head and post fill in
// a request, and perform runs it in a Transfer, whose own event loop turns until stop is called.
// Bytes from the socket feed the response parser, and progress is queued as notices that become
// the client's signals. The outcome carries a reason text, empty on success, which throwOnFailure
// turns into an HttpError. Since events are handled during the call, a listener can act in the
// middle of a request and even abort it.
QString abortedReason(const QString &host)
{
    return u"Przerwano połączenie z serwerem %1."_s.arg(host);
}

QString socketReason(const QString &host, QAbstractSocket::SocketError code,
                     const QString &errorText)
{
    switch (code) {
    case QAbstractSocket::HostNotFoundError:
        return u"Nie znaleziono serwera %1."_s.arg(host);
    case QAbstractSocket::ConnectionRefusedError:
        return u"Serwer %1 odmówił połączenia."_s.arg(host);
    case QAbstractSocket::SocketTimeoutError:
        return u"Serwer %1 nie odpowiedział w czasie."_s.arg(host);
    default:
        return u"Połączenie z serwerem %1 nie powiodło się (%2)."_s.arg(host, errorText);
    }
}

QString responseReason(const QString &host, const http::ResponseParser &response)
{
    using Failure = http::ResponseParser::Failure;
    // A parser without a failure gives an empty text, which the callers take as success.
    switch (response.failure()) {
    case Failure::None:
        break;
    case Failure::NotHttp:
        return u"Odpowiedź serwera %1 nie jest odpowiedzią HTTP."_s.arg(host);
    case Failure::NoResponse:
        return u"Serwer %1 zamknął połączenie bez odpowiedzi."_s.arg(host);
    case Failure::ClosedEarly:
        return u"Serwer %1 zamknął połączenie przed końcem odpowiedzi."_s.arg(host);
    case Failure::BodyTooLarge:
        return u"Odpowiedź serwera %1 jest za duża."_s.arg(host);
    case Failure::HeadersTooLarge:
        return u"Nagłówki odpowiedzi serwera %1 są za duże."_s.arg(host);
    case Failure::Malformed:
        return u"Odpowiedź serwera %1 jest uszkodzona."_s.arg(host);
    }
    return {};
}

} // namespace

HostPort parseHostPort(const QByteArray &host)
{
    HostPort result;
    QByteArray name = host;
    QByteArray port;
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        // Without a closing bracket the length is -1, which makes mid take the rest of the text;
        // no port is read then.
        name = host.mid(1, close < 0 ? -1 : close - 1);
        if (close >= 0 && host.mid(close + 1).startsWith(':'))
            port = host.mid(close + 2);
    } else if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0) {
        name = host.left(colon);
        port = host.mid(colon + 1);
    }
    // Null means that no port was written, and the default of HostPort stays. "name:" leaves a
    // port that is empty but not null, which fails the conversion and throws.
    if (!port.isNull()) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
        // The range is checked before the cast, which would wrap silently: 65616 would become port
        // 80.
        if (!ok || value == 0 || value > 65535)
            throw HttpError(
                u"Adres serwera %1 ma błędny numer portu."_s.arg(QString::fromLatin1(host)));
        result.port = quint16(value);
    }
    result.name = QString::fromLatin1(name);
    return result;
}

HttpClient::HttpClient(QObject *parent) : QObject(parent) {}

HttpClient::~HttpClient()
{
    abort();
}

void HttpClient::abort()
{
    // The flag outlasts the running request: while it is set, perform turns down new ones before
    // they touch the network.
    m_aborted = true;
    if (m_stop)
        m_stop();
}

// A broken exchange, and any status but 2xx (redirects included, which are not followed).
void HttpClient::throwOnFailure(const http::Request &request, const Outcome &outcome)
{
    m_failureReason = outcome.reason;
    // A reason from the connection comes before the status code. The division keeps the first
    // digit, so 204 passes as 2 and 302 fails as 3.
    if (m_failureReason.isEmpty() && outcome.response.statusCode() / 100 != 2)
        m_failureReason = u"Serwer %1 odpowiedział kodem HTTP %2."_s.arg(
            QString::fromLatin1(request.host), QString::number(outcome.response.statusCode()));
    if (!m_failureReason.isEmpty())
        throw HttpError(m_failureReason);
}

void HttpClient::head(const QByteArray &host, const QByteArray &path)
{
    http::Request request;
    request.method = "HEAD";
    request.path = path;
    request.host = host;
    request.extraHeaders = m_extraHeaders;
    const Outcome outcome = perform(request);
    throwOnFailure(request, outcome);
}

void HttpClient::post(const QByteArray &host, const QByteArray &path, const QByteArray &body,
                      QByteArray &response)
{
    http::Request request;
    request.method = "POST";
    request.path = path;
    request.host = host;
    request.extraHeaders = m_extraHeaders;
    request.body = body;
    const Outcome outcome = perform(request);
    // The body is appended before the check may throw, so the caller also gets the page of an
    // error status or the part of a broken answer that arrived. What response held before stays in
    // front.
    response += outcome.response.body();
    throwOnFailure(request, outcome);
}

// One request on its own connection, for as long as it waits: the socket, its timers and the
// notices it owes the client's listeners.
class HttpClient::Transfer
{
public:
    // The client is kept by reference and must outlive the transfer; the request is turned into
    // bytes and the target copied.
    Transfer(HttpClient &client, const http::Request &request, const HostPort &target);
    Q_DISABLE_COPY_MOVE(Transfer)
    ~Transfer() = default;

    // Connects, sends and waits for the whole response or the end of the request.
    Outcome run();

private:
    enum class Notice
    {
        Connecting,
        Connected,
        Work
    };

    void stop(const QString &why);
    void close();
    void hostFound();
    void connected();
    void bytesWritten();
    void readyRead();
    void readAvailable();
    void closedByServer();
    void socketError(QAbstractSocket::SocketError code);
    void silent();
    void overdue();
    void notice(Notice what);
    void noticeWork();
    void deliver();
    void send(Notice what);

    HttpClient &m_client;
    const QString m_host;
    const HostPort m_target;
    const QByteArray m_bytes;
    http::ResponseParser m_parser;
    QString m_reason; // empty when the response arrived whole
    // Set by stop or not at all; from then on no more bytes are read and later reasons are
    // dropped.
    bool m_finished = false;
    // Also the context of the connections made in the constructor, so close can cut off the
    // socket's handlers by naming it. Being declared before the timers and the socket, it is
    // destroyed after them.
    QEventLoop m_loop;
    // Started anew at each sign of life from the connection, while m_deadline runs through from
    // the start and limits the request as a whole.
    QTimer m_silence;
    QTimer m_deadline;
    QTcpSocket m_socket;
    QList<Notice> m_notices;
    bool m_workNoticed = false; // a work notice waits in m_notices
    // Keeps a listener that runs its own event loop from starting a second delivery inside the
    // first.
    bool m_delivering = false;
    QTimer m_delivery;
};

HttpClient::Outcome HttpClient::perform(const http::Request &request)
{
    // The results of the previous request go first, so a request that is turned down below does
    // not appear to have its headers or status code.
    m_responseExtraHeaders.clear();
    m_responseCode = 0;
    m_peakHeldBytes = 0;
    m_failureReason.clear();
    const QString host = QString::fromLatin1(request.host);
    if (m_aborted)
        return {http::ResponseParser(request.method == "HEAD"), abortedReason(host)};
    HostPort target;
    try {
        target = parseHostPort(request.host);
    } catch (const HttpError &error) {
        // The bad address is handed back as an outcome, so it reaches throwOnFailure and
        // m_failureReason like any other failure.
        return {http::ResponseParser(request.method == "HEAD"), error.message()};
    }
    Transfer transfer(*this, request, target);
    return transfer.run();
}

HttpClient::Transfer::Transfer(HttpClient &client, const http::Request &request,
                               const HostPort &target)
    : m_client(client), m_host(QString::fromLatin1(request.host)), m_target(target),
      m_bytes(http::requestBytes(request)), m_parser(request.method == "HEAD")
{
    m_silence.setSingleShot(true);
    m_silence.setInterval(client.m_silenceTimeout);
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(client.m_deadline);
    m_delivery.setSingleShot(true);
    // A zero timer fires once control is back in the event loop, which is after the socket handler
    // that started it has returned.
    m_delivery.setInterval(0);
    // The socket stops taking in data when this much lies unread, so a fast server is held back
    // instead of filling memory.
    m_socket.setReadBufferSize(readChunk);

    connect(&m_delivery, &QTimer::timeout, &m_loop, [this] { deliver(); });
    connect(&m_socket, &QTcpSocket::hostFound, &m_loop, [this] { hostFound(); });
    connect(&m_socket, &QTcpSocket::connected, &m_loop, [this] { connected(); });
    connect(&m_socket, &QTcpSocket::bytesWritten, &m_loop, [this] { bytesWritten(); });
    connect(&m_socket, &QTcpSocket::readyRead, &m_loop, [this] { readyRead(); });
    connect(&m_socket, &QTcpSocket::disconnected, &m_loop, [this] { closedByServer(); });
    connect(&m_socket, &QTcpSocket::errorOccurred, &m_loop,
            [this](QAbstractSocket::SocketError code) { socketError(code); });
    connect(&m_silence, &QTimer::timeout, &m_loop, [this] { silent(); });
    connect(&m_deadline, &QTimer::timeout, &m_loop, [this] { overdue(); });
}

HttpClient::Outcome HttpClient::Transfer::run()
{
    // This is how HttpClient::abort reaches the running transfer. It has to be reset after the
    // loop, since it captures an object that is gone once perform returns.
    m_client.m_stop = [this] { stop(abortedReason(m_host)); };
    if (QHostAddress literal; !literal.setAddress(m_target.name))
        emit m_client.status(u"Resolving hostname %1."_s.arg(m_target.name));
    m_silence.start();
    m_deadline.start();
    // A handler of any notice may have ended the request already (the program closing).
    if (!m_finished) {
        m_socket.connectToHost(m_target.name, m_target.port);
        // The connection may fail inside connectToHost. A quit before exec has no effect, and stop
        // does nothing the second time, so entering the loop then would leave nothing to end it.
        if (!m_finished)
            m_loop.exec();
    }
    m_client.m_stop = nullptr;
    // The application may end every event loop at once (its last window closed).
    if (!m_finished) {
        // With the flag set, the next request of the same exchange is turned down too, instead of
        // opening a new loop while the program closes.
        m_client.m_aborted = true;
        m_reason = abortedReason(m_host);
    }
    close();
    // Read after close, whose last delivery can still feed the parser when the loop was ended from
    // outside.
    m_client.m_responseExtraHeaders = m_parser.extraHeaders();
    m_client.m_responseCode = m_parser.statusCode();
    if (m_reason.isEmpty() && !m_parser.isDone())
        m_reason = responseReason(m_host, m_parser);
    return {m_parser, m_reason};
}

// The notices still owed go out, then the connection closes if the server has not closed it.
void HttpClient::Transfer::close()
{
    // Comes first so that the abort below does not return as a close by the server or a socket
    // error.
    QObject::disconnect(&m_socket, nullptr, &m_loop, nullptr);
    m_delivery.stop();
    deliver();
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        emit m_client.status(u"Disconnecting from %1."_s.arg(m_target.name));
        m_socket.abort();
        emit m_client.disconnected();
    }
}

void HttpClient::Transfer::stop(const QString &why)
{
    if (m_finished)
        return;
    // Set before the loop is told to quit, and only by the first caller: a timeout that follows an
    // abort does not replace its reason.
    m_finished = true;
    m_reason = why;
    m_loop.quit();
}

void HttpClient::Transfer::hostFound()
{
    m_silence.start();
    notice(Notice::Connecting);
}

void HttpClient::Transfer::connected()
{
    m_silence.start();
    m_socket.write(m_bytes);
    notice(Notice::Connected);
}

void HttpClient::Transfer::bytesWritten()
{
    m_silence.start();
    noticeWork();
}

void HttpClient::Transfer::readyRead()
{
    m_silence.start();
    readAvailable();
    noticeWork();
}

// Everything the socket holds is read at once: a notification that arrives while a handler runs
// an event loop is not repeated, and what it left would wait for the silence.
void HttpClient::Transfer::readAvailable()
{
    while (!m_finished && m_socket.bytesAvailable() > 0) {
        // Measured before the read, when the bytes still in the socket and those kept by the
        // parser are held together.
        m_client.m_peakHeldBytes =
            qMax(m_client.m_peakHeldBytes, m_socket.bytesAvailable() + m_parser.bufferedSize());
        m_parser.feed(m_socket.read(readChunk));
        if (m_parser.isFinished())
            stop(responseReason(m_host, m_parser));
    }
}

void HttpClient::Transfer::closedByServer()
{
    // Bytes can still lie in the socket when the close is noticed. The parser needs them before
    // finish, or an answer that came whole could be judged as cut short.
    readAvailable();
    m_parser.finish();
    stop(responseReason(m_host, m_parser));
}

void HttpClient::Transfer::socketError(QAbstractSocket::SocketError code)
{
    // A close by the server can be the regular end of a response, so the parser judges it. The
    // disconnected signal leads to the same handler, where the second stop has no effect.
    if (code == QAbstractSocket::RemoteHostClosedError)
        closedByServer();
    else
        stop(socketReason(m_host, code, m_socket.errorString()));
}

void HttpClient::Transfer::silent()
{
    stop(u"Serwer %1 nie odpowiedział w czasie."_s.arg(m_host));
}

void HttpClient::Transfer::overdue()
{
    // Rounded up, so 1500 ms is reported as 2 s and 200 ms as 1 s rather than 0.
    const auto seconds = qint64(std::ceil(double(m_client.m_deadline.count()) / 1000));
    stop(u"Serwer %1 nie przesłał całej odpowiedzi w ciągu %2 s."_s.arg(m_host).arg(seconds));
}

// Notices wait here until the socket's handler has returned; the loop delivers them in order, one
// delivery at a time, and reads whatever a listener's event loop left behind.
void HttpClient::Transfer::notice(Notice what)
{
    m_notices.append(what);
    // During a delivery the timer is not needed, as the loop in deliver finds the new notice by
    // itself.
    if (!m_delivering)
        m_delivery.start();
}

// One work notice at a time waits, however many writes and reads come before it goes out.
void HttpClient::Transfer::noticeWork()
{
    // exchange sets the flag and returns its old value, so only the first call since the last work
    // signal adds a notice.
    if (!std::exchange(m_workNoticed, true))
        notice(Notice::Work);
}

void HttpClient::Transfer::deliver()
{
    if (m_delivering)
        return;
    m_delivering = true;
    // The queue is tested anew on each turn because a listener, or the read after it, can add to
    // it.
    while (!m_notices.isEmpty()) {
        send(m_notices.takeFirst());
        readAvailable();
    }
    m_delivering = false;
}

void HttpClient::Transfer::send(Notice what)
{
    switch (what) {
    case Notice::Connecting:
        emit m_client.status(u"Connecting to %1."_s.arg(m_target.name));
        break;
    case Notice::Connected:
        emit m_client.status(u"Connected."_s);
        emit m_client.connected();
        break;
    case Notice::Work:
        // Cleared before the signal, so data that arrives while a listener is running gets a
        // notice of its own.
        m_workNoticed = false;
        emit m_client.work();
        break;
    }
}

} // namespace depko
