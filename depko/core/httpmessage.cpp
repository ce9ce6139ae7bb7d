// SPDX-License-Identifier: MIT
#include "httpmessage.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace depko::http {
namespace {

// Builds the bytes of an HTTP/1.0 request and reads a response piece by piece as a state machine.
// feed() runs the current state until the bytes are used up or the response is Done or Failed;
// line states go through takeLine(), which keeps a partial line between calls, while body states
// copy bytes straight on. Header lines are gathered raw and sorted at the blank line, where
// endOfHeaders() also decides how the body is delimited. The owner has to call finish() when the
// connection closes, because a body without a length has no other end. The first failure is final.
constexpr std::array<QByteArrayView, 14> takenOutNames = {"Location",
                                                          "Server",
                                                          "Connection",
                                                          "Content-Version",
                                                          "WWWAuthenticate",
                                                          "Content-Encoding",
                                                          "Content-Language",
                                                          "Content-Type",
                                                          "Content-Length",
                                                          "Content-Range",
                                                          "Date",
                                                          "Last-Modified",
                                                          "Expires",
                                                          "Proxy-Authenticate"};

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray requestBytes(const Request &request)
{
    QByteArray bytes;
    bytes += request.method + ' ' + request.path + " HTTP/1.0\r\n";
    bytes += "Host: " + request.host + "\r\n";
    bytes += "Accept: " + request.accept + "\r\n";
    bytes += "User-Agent: " + request.userAgent + "\r\n";
    if (!request.body.isEmpty())
        bytes += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    // Nothing is merged with the lines above: a list with its own Host or User-Agent puts that
    // header in the request twice. Each entry must come without a line end, which is added here.
    for (const QByteArray &line : request.extraHeaders)
        bytes += line + "\r\n";
    bytes += "\r\n";
    bytes += request.body;
    return bytes;
}

bool isTakenOutHeader(QByteArrayView name)
{
    for (const QByteArrayView known : takenOutNames) {
        if (sameName(name, known))
            return true;
    }
    return false;
}

ResponseParser::ResponseParser(bool headRequest, qsizetype bodyLimit)
    : m_head(headRequest), m_bodyLimit(bodyLimit)
{}

// Searches only the taken-out headers, so a name outside that list gives a null result even if the
// server sent it. endOfHeaders() relies on null meaning absent.
QByteArray ResponseParser::header(QByteArrayView name) const
{
    for (const auto &[headerName, value] : m_headers) {
        if (sameName(headerName, name))
            return value;
    }
    return {};
}

// Drops only the unfinished line; the headers and body read so far stay available to the caller.
void ResponseParser::fail(Failure failure, const QString &error)
{
    m_state = State::Failed;
    m_failure = failure;
    m_error = error;
    m_line.clear();
}

// Collects one line (ended by LF, an optional CR before it dropped) across feeds.
bool ResponseParser::takeLine(QByteArrayView &bytes, QByteArray &line)
{
    const qsizetype lf = bytes.indexOf('\n');
    const QByteArrayView part = lf < 0 ? bytes : bytes.first(lf);
    // Checked before appending, so a peer that never sends LF cannot grow m_line past the cap. The
    // bytes are left unconsumed, but feed() still stops because the state is now Failed.
    if (m_line.size() + part.size() > maxHeaderLine) {
        // An overlong first line is no status line; an overlong chunk line no chunk.
        if (m_state == State::StatusLine)
            fail(Failure::NotHttp, u"Response status line too long"_s);
        else if (m_state == State::Headers || m_state == State::Trailers)
            fail(Failure::HeadersTooLarge, u"Response header line too long"_s);
        else
            fail(Failure::Malformed, u"Response chunk line too long"_s);
        return false;
    }
    m_line += part;
    if (lf < 0) {
        bytes = {};
        return false;
    }
    bytes = bytes.sliced(lf + 1);
    // Tested on the joined line, since the CR may have come in an earlier feed: "A: 1\r" and then
    // "\n" still gives "A: 1".
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    line = std::exchange(m_line, {});
    return true;
}

void ResponseParser::feed(QByteArrayView bytes)
{
    // Each pass must consume a byte or finish, or this would spin. That holds because zero lengths
    // never enter Body or ChunkData.
    while (!bytes.isEmpty() && !isFinished()) {
        QByteArray line;
        switch (m_state) {
        case State::StatusLine:
            if (takeLine(bytes, line))
                parseStatusLine(line);
            break;
        case State::Headers:
            if (takeLine(bytes, line) && countHeaderBytes(line)) {
                if (line.isEmpty())
                    endOfHeaders();
                else
                    addHeaderLine(line);
            }
            break;
        case State::Body:
        case State::ChunkData: {
            // With m_left at 10 and 25 bytes at hand, 10 are taken; in ChunkData the other 15 go
            // on to ChunkEnd in the next pass.
            const qsizetype take =
                m_left < 0 ? bytes.size() : qsizetype(qMin<qint64>(m_left, bytes.size()));
            appendBody(bytes.first(take));
            bytes = bytes.sliced(take);
            if (m_left >= 0) {
                m_left -= take;
                // appendBody() may just have failed on the limit; without the isFinished() test,
                // Failed would be overwritten with ChunkEnd and reading would go on.
                if (m_left == 0 && !isFinished())
                    m_state = m_state == State::Body ? State::Done : State::ChunkEnd;
            }
            break;
        }
        case State::ChunkSize:
            if (takeLine(bytes, line))
                parseChunkSize(line);
            break;
        case State::ChunkEnd:
            if (takeLine(bytes, line)) {
                if (line.isEmpty())
                    m_state = State::ChunkSize;
                else
                    fail(Failure::Malformed, u"Malformed chunk"_s);
            }
            break;
        case State::Trailers:
            // Trailers use up the header budget but are not stored; the empty line ends the
            // response.
            if (takeLine(bytes, line) && countHeaderBytes(line) && line.isEmpty())
                m_state = State::Done;
            break;
        case State::Done:
        case State::Failed:
            break;
        }
    }
}

// A partial status line such as "HTTP" counts as ClosedEarly, not NoResponse, because m_line is no
// longer empty. After Done or Failed this changes nothing.
void ResponseParser::finish()
{
    if (m_state == State::Body && m_left < 0)
        m_state = State::Done;
    else if (m_state == State::StatusLine && m_line.isEmpty())
        fail(Failure::NoResponse, u"Connection closed without a response"_s);
    else if (!isFinished())
        fail(Failure::ClosedEarly, u"Connection closed before the response ended"_s);
}

// Header and trailer lines count against one budget, so a server that never ends them (or
// folds one header forever) neither grows the reader nor keeps it reading.
bool ResponseParser::countHeaderBytes(const QByteArray &line)
{
    // The 2 stands for the line end, so even empty lines use up the budget. A single 65534-byte
    // line just fits, and the blank line after it then fails.
    m_headerBytes += line.size() + 2;
    if (m_headerBytes <= maxHeaderSize)
        return true;
    fail(Failure::HeadersTooLarge, u"Response headers too large"_s);
    return false;
}

qsizetype ResponseParser::bufferedSize() const
{
    // m_headerBytes is capped because the line that broke the budget was counted but never kept.
    return m_statusLine.size() + qMin(m_headerBytes, maxHeaderSize) + m_line.size() + m_body.size();
}

void ResponseParser::parseStatusLine(const QByteArray &line)
{
    // "HTTP/1.x NNN reason"; a status line of any other shape is not HTTP.
    const QList<QByteArray> parts = line.split(' ');
    bool ok = false;
    // With fewer than two parts ok stays false, so the test below stops before it reads parts[1].
    // The size and range checks together reject "20", "099" and "+99".
    const int code = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    if (!line.startsWith("HTTP/") || !ok || parts[1].size() != 3 || code < 100) {
        fail(Failure::NotHttp, u"Malformed status line"_s);
        return;
    }
    m_statusCode = code;
    m_statusLine = line;
    m_state = State::Headers;
}

void ResponseParser::addHeaderLine(const QByteArray &line)
{
    // "A: x" followed by "\ty" is stored as "A: x y". Continuations add no list entry, so the byte
    // budget, not the limit of 1000, bounds them.
    if ((line.startsWith(' ') || line.startsWith('\t')) && !m_rawHeaders.isEmpty()) {
        m_rawHeaders.last() += ' ' + line.trimmed();
        return;
    }
    if (m_rawHeaders.size() >= 1000) {
        fail(Failure::HeadersTooLarge, u"Too many response headers"_s);
        return;
    }
    m_rawHeaders.append(line);
}

void ResponseParser::endOfHeaders()
{
    bool chunked = false;
    for (const QByteArray &line : std::as_const(m_rawHeaders)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView name = QByteArrayView(line).first(colon < 0 ? 0 : colon).trimmed();
        const QByteArrayView value =
            colon < 0 ? QByteArrayView() : QByteArrayView(line).sliced(colon + 1).trimmed();
        // A second "Date" line fails the none_of test and stays in m_extraHeaders, as do lines
        // with no colon or no name.
        if (colon > 0 && isTakenOutHeader(name) &&
            std::none_of(m_headers.cbegin(), m_headers.cend(),
                         [&](const auto &h) { return sameName(h.first, name); })) {
            m_headers.append({name.toByteArray(), value.toByteArray()});
            continue;
        }
        m_extraHeaders.append(line);
        // Reached only because Transfer-Encoding is not in takenOutNames; adding it there would
        // skip this test and chunked bodies would be read raw.
        if (colon > 0 && sameName(name, "Transfer-Encoding") &&
            value.toByteArray().toLower().contains("chunked"))
            chunked = true;
    }
    m_rawHeaders.clear();

    // These responses have no body whatever their headers say, so this comes first: a HEAD answer
    // with "Content-Length: 500" would otherwise wait for 500 bytes. Chunked is tested next and so
    // wins over a Content-Length.
    if (m_head || m_statusCode < 200 || m_statusCode == 204 || m_statusCode == 304) {
        m_state = State::Done;
    } else if (chunked) {
        m_state = State::ChunkSize;
    } else if (const QByteArray length = header("Content-Length"); !length.isNull()) {
        bool ok = false;
        const qint64 size = length.toLongLong(&ok);
        if (!ok || size < 0) {
            fail(Failure::Malformed, u"Malformed Content-Length"_s);
            return;
        }
        m_left = size;
        // An empty body finishes at once, since Body is left only when more bytes arrive or the
        // connection closes.
        m_state = size == 0 ? State::Done : State::Body;
    } else {
        m_left = -1;
        m_state = State::Body;
    }
}

// The size is hexadecimal and anything after a semicolon is dropped: "1A;x=y" gives 26. Signs are
// refused separately because toLongLong() would accept "+5" or "-0". Size 0 marks the last chunk.
void ResponseParser::parseChunkSize(const QByteArray &line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = (semicolon < 0 ? line : line.first(semicolon)).trimmed();
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok, 16);
    if (!ok || size < 0 || digits.startsWith('-') || digits.startsWith('+')) {
        fail(Failure::Malformed, u"Malformed chunk size"_s);
        return;
    }
    m_left = size;
    m_state = size == 0 ? State::Trailers : State::ChunkData;
}

// Keeps what fits before failing: with a limit of 10 and 8 bytes held, 5 more leave 10 and
// BodyTooLarge. Filling the limit exactly is no failure.
void ResponseParser::appendBody(QByteArrayView bytes)
{
    const qsizetype room = m_bodyLimit - m_body.size();
    m_body += bytes.first(qMin(room, bytes.size()));
    if (bytes.size() > room)
        fail(Failure::BodyTooLarge, u"Response body too large"_s);
}

} // namespace depko::http
