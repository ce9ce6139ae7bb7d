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
        name = host.mid(1, close < 0 ? -1 : close - 1);
        if (close >= 0 && host.mid(close + 1).startsWith(':'))
            port = host.mid(close + 2);
    } else if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0) {
        name = host.left(colon);
        port = host.mid(colon + 1);
    }
    if (!port.isNull()) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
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
    m_aborted = true;
    if (m_stop)
        m_stop();
}

// A broken exchange, and any status but 2xx (redirects included, which are not followed).
void HttpClient::throwOnFailure(const http::Request &request, const Outcome &outcome)
{
    m_failureReason = outcome.reason;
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
    response += outcome.response.body();
    throwOnFailure(request, outcome);
}

HttpClient::Outcome HttpClient::perform(const http::Request &request)
{
    m_responseExtraHeaders.clear();
    m_responseCode = 0;
    m_peakHeldBytes = 0;
    m_failureReason.clear();
    const QString host = QString::fromLatin1(request.host);
    http::ResponseParser parser(request.method == "HEAD");
    if (m_aborted)
        return {parser, abortedReason(host)};
    HostPort target;
    try {
        target = parseHostPort(request.host);
    } catch (const HttpError &error) {
        return {parser, error.message()};
    }
    const QByteArray bytes = http::requestBytes(request);

    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(m_silenceTimeout);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(m_deadline);
    QString reason;
    bool finished = false;
    const auto stop = [&](const QString &why) {
        if (finished)
            return;
        finished = true;
        reason = why;
        loop.quit();
    };

    QTcpSocket socket;
    socket.setReadBufferSize(readChunk);
    // Everything the socket holds is read at once: a notification that arrives while a
    // handler runs an event loop is not repeated, and what it left would wait for the silence.
    const auto readAvailable = [&] {
        while (!finished && socket.bytesAvailable() > 0) {
            m_peakHeldBytes =
                qMax(m_peakHeldBytes, socket.bytesAvailable() + parser.bufferedSize());
            parser.feed(socket.read(readChunk));
            if (parser.isFinished())
                stop(responseReason(host, parser));
        }
    };
    const auto closedByServer = [&] {
        readAvailable();
        parser.finish();
        stop(responseReason(host, parser));
    };

    // Notifications wait here until the socket's handler has returned; the loop delivers them
    // in order, one delivery at a time, and reads whatever a handler's event loop left behind.
    QList<std::function<void()>> notices;
    bool workNoticed = false;
    bool delivering = false;
    QTimer delivery;
    delivery.setSingleShot(true);
    delivery.setInterval(0);
    const auto notice = [&](std::function<void()> what) {
        notices.append(std::move(what));
        if (!delivering)
            delivery.start();
    };
    const auto noticeWork = [&] {
        if (!std::exchange(workNoticed, true))
            notice([&] {
                workNoticed = false;
                emit work();
            });
    };
    const auto deliver = [&] {
        if (delivering)
            return;
        delivering = true;
        while (!notices.isEmpty()) {
            notices.takeFirst()();
            readAvailable();
        }
        delivering = false;
    };
    connect(&delivery, &QTimer::timeout, &loop, deliver);

    connect(&socket, &QTcpSocket::hostFound, &loop, [&] {
        silence.start();
        notice([&, name = target.name] { emit status(u"Connecting to %1."_s.arg(name)); });
    });
    connect(&socket, &QTcpSocket::connected, &loop, [&] {
        silence.start();
        socket.write(bytes);
        notice([&] {
            emit status(u"Connected."_s);
            emit connected();
        });
    });
    connect(&socket, &QTcpSocket::bytesWritten, &loop, [&] {
        silence.start();
        noticeWork();
    });
    connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        silence.start();
        readAvailable();
        noticeWork();
    });
    connect(&socket, &QTcpSocket::disconnected, &loop, closedByServer);
    connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError code) {
        if (code == QAbstractSocket::RemoteHostClosedError)
            closedByServer();
        else
            stop(socketReason(host, code, socket.errorString()));
    });
    connect(&silence, &QTimer::timeout, &loop,
            [&] { stop(u"Serwer %1 nie odpowiedział w czasie."_s.arg(host)); });
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        const auto seconds = qint64(std::ceil(double(m_deadline.count()) / 1000));
        stop(u"Serwer %1 nie przesłał całej odpowiedzi w ciągu %2 s."_s.arg(host).arg(seconds));
    });

    m_stop = [&] { stop(abortedReason(host)); };
    if (QHostAddress literal; !literal.setAddress(target.name))
        emit status(u"Resolving hostname %1."_s.arg(target.name));
    silence.start();
    deadline.start();
    if (!finished) {
        socket.connectToHost(target.name, target.port);
        if (!finished)
            loop.exec();
    }
    m_stop = nullptr;
    // The application may end every event loop at once (its last window closed).
    if (!finished) {
        m_aborted = true;
        reason = abortedReason(host);
    }

    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    delivery.stop();
    deliver();
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        emit status(u"Disconnecting from %1."_s.arg(target.name));
        socket.abort();
        emit disconnected();
    }
    m_responseExtraHeaders = parser.extraHeaders();
    m_responseCode = parser.statusCode();
    if (reason.isEmpty() && !parser.isDone())
        reason = responseReason(host, parser);
    return {parser, reason};
}

} // namespace depko
