// SPDX-License-Identifier: MIT
#pragma once

#include "httpmessage.h"

#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace depko {

// A failed request: no name lookup, no connection, a time-out, a broken or non-2xx response.
// Its message is one Polish sentence naming the host, as HttpClient::failureReason() gives it.
class HttpError : public platform::Error
{
public:
    using platform::Error::Error;
};

// "name" or "name:port" (port 80 when absent); "[::1]:8080" for an IPv6 address.
struct HostPort
{
    QString name;
    quint16 port = 80;
};
HostPort parseHostPort(const QByteArray &host); // throws HttpError for a bad port

// A blocking HTTP/1.0 client: each request waits in a local event loop, so the window goes on
// repainting and taking input meanwhile. One connection per request, closed at its end.
// The notifications are sent from that loop, never from inside the socket's own, so a handler
// may process pending events without holding up the reading.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultSilenceTimeout{60000};
    static constexpr std::chrono::milliseconds defaultDeadline{120000};
    // The most unread bytes the socket keeps; a fast server waits for the reader.
    static constexpr qsizetype readChunk = 64 * 1024;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // Lines sent after the standard ones; each exchange empties and fills it.
    QList<QByteArray> &extraHeaders() { return m_extraHeaders; }
    // The response header lines the client did not take out, in the order received.
    const QList<QByteArray> &responseExtraHeaders() const { return m_responseExtraHeaders; }
    int responseCode() const { return m_responseCode; }
    // The most response bytes the last request held at once: unread socket data and what the
    // response reader kept.
    qsizetype peakHeldBytes() const { return m_peakHeldBytes; }
    // Why the last request failed, one Polish sentence naming the host ("Serwer
    // 127.0.0.1:8080 odmówił połączenia."); empty when it succeeded.
    const QString &failureReason() const { return m_failureReason; }

    // A request that receives nothing for this long ends with an error.
    void setSilenceTimeout(std::chrono::milliseconds timeout) { m_silenceTimeout = timeout; }
    // A request not answered whole this long after it starts connecting ends with an error,
    // however steadily the bytes trickle in.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    // Each throws HttpError when the request fails. A POST appends whatever body arrived to
    // `response`, also when it then throws.
    void head(const QByteArray &host, const QByteArray &path);
    void post(const QByteArray &host, const QByteArray &path, const QByteArray &body,
              QByteArray &response);

    // Ends the waiting request and fails every later one: the program is closing.
    void abort();

signals:
    // "Resolving hostname %s.", "Connecting to %s.", "Connected.", "Disconnecting from %s."
    void status(const QString &text);
    void connected();
    void disconnected();
    void work();

private:
    struct Outcome
    {
        http::ResponseParser response;
        QString reason; // empty when the response arrived whole
    };
    class Transfer;
    Outcome perform(const http::Request &request);
    void throwOnFailure(const http::Request &request, const Outcome &outcome);

    QList<QByteArray> m_extraHeaders;
    QList<QByteArray> m_responseExtraHeaders;
    int m_responseCode = 0;
    qsizetype m_peakHeldBytes = 0;
    QString m_failureReason;
    std::chrono::milliseconds m_silenceTimeout = defaultSilenceTimeout;
    std::chrono::milliseconds m_deadline = defaultDeadline;
    bool m_aborted = false;
    std::function<void()> m_stop; // ends the running request's wait
};

} // namespace depko
