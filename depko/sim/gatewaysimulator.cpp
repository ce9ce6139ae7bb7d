// SPDX-License-Identifier: MIT
#include "gatewaysimulator.h"

#include "platform/cp1250.h"

#include <QHostAddress>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Gathers the bytes of each connection until a whole HTTP request has arrived, then answers it by
// method and path as one of three SMS gateways. The choice of answer works on plain bytes, while
// the socket code adds the status line and headers and closes the connection. Sessions and their
// codes outlive a connection: a HEAD creates a pair, an empty POST with the cookie shows the code,
// and a filled form must bring back both.
struct ParsedRequest
{
    QByteArray method;
    QByteArray path;
    QList<QByteArray> headerLines;
    QByteArray body;
};

// The request, or nothing while it is still incomplete.
std::optional<ParsedRequest> parseRequest(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    ParsedRequest request;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    // A malformed request line gives empty strings here rather than an out-of-range access, and
    // ends as an unknown page.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        request.headerLines.append(line);
        // "content-length:" is 15 characters long. Without the header, or with a value that is not
        // a number, the length is 0 and the request is complete at the blank line.
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". Bytes beyond the announced length are left out of the
    // body.
    if (bytes.size() < end + 4 + length)
        return std::nullopt;
    request.body = bytes.mid(end + 4, length);
    return request;
}

// The value of the first header with this name, in any letter case, or empty when there is none.
QByteArray headerValue(const ParsedRequest &request, QByteArrayView name)
{
    for (const QByteArray &line : request.headerLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && QByteArrayView(line).first(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Form decoding: "+" is a blank and %XX a byte.
QHash<QByteArray, QByteArray> parseForm(const QByteArray &body)
{
    QHash<QByteArray, QByteArray> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Blanks are restored before the percent decoding, so an encoded plus, "%2B", stays a
        // plus.
        value.replace('+', ' ');
        // Names are kept undecoded, a pair without "=" gets an empty value, and the last of
        // several equal names wins.
        fields.insert(eq < 0 ? pair : pair.left(eq), QByteArray::fromPercentEncoding(value));
    }
    return fields;
}

bool isDigits(const QByteArray &text, qsizetype size)
{
    return text.size() == size &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text is encoded to match the charset named both here and in the Content-Type header that
// serve() writes.
QByteArray page(const QString &text)
{
    return "<html><head><meta charset=\"windows-1250\"></head><body><p>" +
           platform::toCp1250(text) + "</p></body></html>\r\n";
}

} // namespace

GatewaySimulator::GatewaySimulator(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, since several may be queued when the signal is handled.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool GatewaySimulator::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void GatewaySimulator::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // A request may arrive in several reads, so the bytes so far are kept as a property on the
        // socket itself and go away with it.
        QByteArray bytes = socket->property("received").toByteArray() + socket->readAll();
        socket->setProperty("received", bytes);
        // One answer per connection: bytes arriving after it are neither recorded nor answered.
        if (!parseRequest(bytes) || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        m_requests.append(bytes);
        emit requestReceived(bytes);
        const Answer reply = answer(bytes);
        QByteArray out = "HTTP/1.0 " + QByteArray::number(reply.status) +
                         (reply.status == 200 ? " OK" : " Not Found") + "\r\n";
        out += "Server: gateway-sim\r\nContent-Type: text/html; charset=windows-1250\r\n";
        for (const QByteArray &line : reply.headers)
            out += line + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        // A HEAD reply announces the body's length but carries no body.
        if (!parseRequest(bytes)->method.startsWith("HEAD"))
            out += reply.body;
        socket->write(out);
        // Qt closes the socket only after the pending output has been written.
        socket->disconnectFromHost();
    });
}

// Refusals by a gateway still have status 200 and are told apart by the page text alone. Status
// 404 is for incomplete requests and unknown pages.
GatewaySimulator::Answer GatewaySimulator::answer(const QByteArray &bytes)
{
    const std::optional<ParsedRequest> parsed = parseRequest(bytes);
    Answer reply;
    if (!parsed) {
        reply.status = 404;
        return reply;
    }
    const ParsedRequest &request = *parsed;
    const QHash<QByteArray, QByteArray> form = parseForm(request.body);

    if (request.method == "POST" && request.path == "/cgi-bin/mail2sms.pl") {
        const QByteArray number = form.value("numer");
        // The country prefix and nine digits: "48601000111" passes, "601000111" does not.
        if (!number.startsWith("48") || !isDigits(number.mid(2), 9))
            reply.body = page(u"Podany numer telefonu jest niepoprawny."_s);
        else if (form.value("tekst").isEmpty())
            reply.body = page(u"Brak treści wiadomości."_s);
        else if (form.value("termin") == "ON")
            reply.body = page(u"SMS został przyjęty i zostanie wysłany w podanym terminie."_s);
        else
            reply.body = page(u"Wiadomość została wysłana."_s);
    } else if (request.method == "HEAD" && request.path == "/sms/sms.asp") {
        // The counter ahead of the "x" makes each session name different even when two requests
        // hash alike.
        const QByteArray session = "SID" + QByteArray::number(++m_sessions) + "x" +
                                   QByteArray::number(qHash(bytes) % 100000);
        // The remainder is 0 to 8999, so the code has four digits, 1000 to 9999.
        m_codes.insert(session, QByteArray::number(1000 + (qHash(session) % 9000)));
        // Another header ahead of the cookie, as real servers send them.
        reply.headers = {"Cache-Control: private", "Set-Cookie: SESSION=" + session + "; path=/"};
    } else if (request.method == "POST" && request.path == "/sms/sendsms.asp") {
        const QByteArray cookie = headerValue(request, "Cookie");
        // Skips the eight characters of "SESSION=" and stops at a ";" if there is one.
        const QByteArray session =
            cookie.startsWith("SESSION=") ? cookie.mid(8, cookie.indexOf(';') - 8) : QByteArray();
        const QByteArray code = m_codes.value(session);
        // A missing cookie, an unknown session and a used-up code all end here, because the lookup
        // gives an empty code for each.
        if (code.isEmpty()) {
            // An empty body asks for the send page. Showing it leaves the code valid, so it can be
            // fetched again.
            reply.body = page(u"Sesja wygasła, otwórz stronę ponownie."_s);
        } else if (request.body.isEmpty()) {
            reply.body = "<html><body><form method=\"post\" action=\"sendsms.asp\">"
                         "<input type=\"hidden\" name=\"code\" value=\"" +
                         code +
                         "\"><input name=\"numer\"><textarea name=\"message\">"
                         "</textarea></form></body></html>\r\n";
        } else if (form.value("code") != code || !isDigits(form.value("numer"), 9) ||
                   form.value("message").isEmpty()) {
            // A refused form keeps the session's code, so a corrected one can follow.
            reply.body = page(u"Wiadomość nie została wysłana."_s);
        } else {
            // The code works for one accepted message; the same cookie afterwards gets the
            // expired-session page.
            m_codes.remove(session);
            reply.body = page(u"Wiadomość została wysłana."_s);
        }
    } else if (request.method == "POST" &&
               request.path == "/servlet/cmg.vasp.smlp.ShortMessageLaunchPad") {
        const QByteArray recipient = form.value("RECIPIENT");
        // Nine digits without a country prefix, starting with 50.
        if (!isDigits(recipient, 9) || !recipient.startsWith("50"))
            reply.body = page(u"Odbiorca nieznany."_s);
        else if (form.value("SHORT_MESSAGE").isEmpty())
            reply.body = page(u"Brak treści wiadomości."_s);
        else
            reply.body = page(u"Wiadomość została wysłana."_s);
    } else {
        reply.status = 404;
        reply.body = page(u"Nie ma takiej strony."_s);
    }
    return reply;
}

} // namespace depko
