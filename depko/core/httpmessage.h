// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The bytes of one HTTP/1.0 exchange: the request as the gateways expect it, and a response
// reader that is fed whatever arrives, in pieces of any size.
namespace depko::http {

inline constexpr qsizetype maxBodySize = 1024 * 1024;
inline constexpr qsizetype maxHeaderLine = 64 * 1024;
// All header lines of one response together, folded continuations and trailers included.
inline constexpr qsizetype maxHeaderSize = 64 * 1024;

struct Request
{
    QByteArray method; // "HEAD" or "POST"
    QByteArray path;
    QByteArray host; // as given: "name" or "name:port"
    QByteArray accept = "text/html";
    QByteArray userAgent = "Zorbix";
    QList<QByteArray> extraHeaders; // sent verbatim, in order, duplicates and all
    QByteArray body;
};

QByteArray requestBytes(const Request &request);

// Whether a response header is one the client takes out of the extra header list (the first
// of each such name only).
bool isTakenOutHeader(QByteArrayView name);

class ResponseParser
{
public:
    enum class State
    {
        StatusLine,
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        Done,
        Failed
    };

    // What went wrong with a response that failed.
    enum class Failure
    {
        None,
        NotHttp,         // the first line is no HTTP status line
        NoResponse,      // the server closed without sending a byte
        ClosedEarly,     // the server closed before the response ended
        BodyTooLarge,    // more body than the limit
        HeadersTooLarge, // a header line, or all of them, over their caps
        Malformed        // a bad length, chunk size or chunk end
    };

    explicit ResponseParser(bool headRequest = false, qsizetype bodyLimit = maxBodySize);

    // Takes the next bytes from the connection; bytes after the end of the response are ignored.
    void feed(QByteArrayView bytes);
    // The server closed the connection: a body delimited by the close ends here, anything
    // else unfinished fails.
    void finish();

    State state() const { return m_state; }
    bool isDone() const { return m_state == State::Done; }
    bool hasFailed() const { return m_state == State::Failed; }
    bool isFinished() const { return isDone() || hasFailed(); }
    const QString &errorText() const { return m_error; }
    Failure failure() const { return m_failure; }

    int statusCode() const { return m_statusCode; }
    const QByteArray &statusLine() const { return m_statusLine; }
    // The taken-out headers as name and value, and every other line as received.
    const QList<std::pair<QByteArray, QByteArray>> &headers() const { return m_headers; }
    QByteArray header(QByteArrayView name) const;
    const QList<QByteArray> &extraHeaders() const { return m_extraHeaders; }
    const QByteArray &body() const { return m_body; }
    // The response bytes the reader holds: the status line, header lines, an unfinished line
    // and the body. Never more than the body limit, maxHeaderSize and two maxHeaderLine.
    qsizetype bufferedSize() const;

private:
    bool takeLine(QByteArrayView &bytes, QByteArray &line);
    void parseStatusLine(const QByteArray &line);
    void addHeaderLine(const QByteArray &line);
    void endOfHeaders();
    void parseChunkSize(const QByteArray &line);
    bool countHeaderBytes(const QByteArray &line);
    void appendBody(QByteArrayView bytes);
    void fail(Failure failure, const QString &error);

    bool m_head;
    qsizetype m_bodyLimit;
    State m_state = State::StatusLine;
    QString m_error;
    Failure m_failure = Failure::None;
    QByteArray m_line; // the unfinished line of the line-based states
    int m_statusCode = 0;
    QByteArray m_statusLine;
    QList<QByteArray> m_rawHeaders; // header lines with folded continuations joined
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QList<QByteArray> m_extraHeaders;
    QByteArray m_body;
    qint64 m_left = -1; // body or chunk bytes still expected; -1 until the close
    qsizetype m_headerBytes = 0;
};

} // namespace depko::http
