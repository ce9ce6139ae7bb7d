// SPDX-License-Identifier: MIT
#include "httpclient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace depko {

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
            throw HttpError(u"Invalid port in "_s + QString::fromLatin1(host));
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
        m_stop(u"Request aborted"_s);
}

// A broken exchange, and any status but 2xx (redirects included, which are not followed).
void HttpClient::throwOnFailure(const Outcome &outcome)
{
    if (!outcome.error.isEmpty())
        throw HttpError(outcome.error);
    if (outcome.response.statusCode() / 100 != 2)
        throw HttpError(QString::fromLatin1(outcome.response.statusLine()));
}

void HttpClient::head(const QByteArray &host, const QByteArray &path)
{
    http::Request request;
    request.method = "HEAD";
    request.path = path;
    request.host = host;
    request.extraHeaders = m_extraHeaders;
    const Outcome outcome = perform(request);
    throwOnFailure(outcome);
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
    throwOnFailure(outcome);
}

HttpClient::Outcome HttpClient::perform(const http::Request &request)
{
    m_responseExtraHeaders.clear();
    m_responseCode = 0;
    m_peakHeldBytes = 0;
    http::ResponseParser parser(request.method == "HEAD");
    if (m_aborted)
        return {parser, u"Request aborted"_s};
    const HostPort target = parseHostPort(request.host);
    const QByteArray bytes = http::requestBytes(request);

    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(m_silenceTimeout);
    QString error;
    bool finished = false;
    const auto stop = [&](const QString &why) {
        if (finished)
            return;
        finished = true;
        error = why;
        loop.quit();
    };

    QTcpSocket socket;
    socket.setReadBufferSize(readChunk);
    const auto readAvailable = [&] {
        m_peakHeldBytes = qMax(m_peakHeldBytes, socket.bytesAvailable() + parser.bufferedSize());
        parser.feed(socket.readAll());
        if (parser.isFinished())
            stop(parser.errorText());
    };
    const auto closedByServer = [&] {
        readAvailable();
        parser.finish();
        stop(parser.errorText());
    };
    connect(&socket, &QTcpSocket::hostFound, &loop, [&] {
        silence.start();
        emit status(u"Connecting to %1."_s.arg(target.name));
    });
    connect(&socket, &QTcpSocket::connected, &loop, [&] {
        silence.start();
        emit status(u"Connected."_s);
        emit connected();
        socket.write(bytes);
    });
    connect(&socket, &QTcpSocket::bytesWritten, &loop, [&] {
        silence.start();
        emit work();
    });
    connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        silence.start();
        readAvailable();
        emit work();
    });
    connect(&socket, &QTcpSocket::disconnected, &loop, closedByServer);
    connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError code) {
        if (code == QAbstractSocket::RemoteHostClosedError)
            closedByServer();
        else
            stop(socket.errorString());
    });
    connect(&silence, &QTimer::timeout, &loop, [&] { stop(u"Read timed out"_s); });

    m_stop = stop;
    if (QHostAddress literal; !literal.setAddress(target.name))
        emit status(u"Resolving hostname %1."_s.arg(target.name));
    silence.start();
    if (!finished) {
        socket.connectToHost(target.name, target.port);
        if (!finished)
            loop.exec();
    }
    m_stop = nullptr;
    // The application may end every event loop at once (its last window closed).
    if (!finished) {
        m_aborted = true;
        error = u"Request aborted"_s;
    }

    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        emit status(u"Disconnecting from %1."_s.arg(target.name));
        socket.abort();
        emit disconnected();
    }
    m_responseExtraHeaders = parser.extraHeaders();
    m_responseCode = parser.statusCode();
    if (error.isEmpty() && !parser.isDone())
        error = parser.errorText();
    return {parser, error};
}

} // namespace depko
