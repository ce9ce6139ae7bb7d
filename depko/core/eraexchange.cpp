// SPDX-License-Identifier: MIT
#include "eraexchange.h"

#include "formescape.h"
#include "httpclient.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Sends one message in three requests that build on each other: a HEAD that yields a cookie, an
// empty POST whose page holds a code, and a POST of the form that carries both. runEraExchange
// drives them on one HttpClient, whose extra headers take the cookie along to the two posts. The
// helpers cut the cookie and the code out of the answers, build the form and map the last answer
// to a status.
constexpr QByteArrayView codeMarker = "\"code\" value=\"";
constexpr qsizetype codeLength = 4;

} // namespace

std::optional<QByteArray> eraCookieLine(const QList<QByteArray> &responseHeaders)
{
    for (const QByteArray &line : responseHeaders) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && QByteArrayView(line).first(colon).trimmed().compare(
                             "Set-Cookie", Qt::CaseInsensitive) == 0)
            return "Cookie: " + line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QByteArray> scrapeEraCode(QByteArrayView page)
{
    const qsizetype at = page.indexOf(codeMarker);
    if (at < 0)
        return std::nullopt;
    QByteArrayView code = page.sliced(at + codeMarker.size());
    // The page may end right after the marker, so the length is capped by what is left. If 12" and
    // a space follow the marker, four bytes are taken and the cut at the quote leaves 12.
    code = code.first(qMin(codeLength, code.size()));
    if (const qsizetype quote = code.indexOf('"'); quote >= 0)
        code = code.first(quote);
    return code.toByteArray();
}

QByteArray eraBody(const SendFields &fields, QByteArrayView code)
{
    QByteArray body = "bookopen=&numer=" + escapeFormValue(fields.number) +
                      "&message=" + escapeFormValue(fields.message) +
                      "&podpis=" + escapeFormValue(fields.senderTag) +
                      "&kontakt=&code=" + code.toByteArray() + "&Nadaj=Nadaj";
    // By now a typed "+" is already "%2B", so the "+" put in for a space cannot be mistaken for
    // it.
    body.replace(' ', '+');
    return body;
}

QList<QByteArray> eraFormHeaders(QByteArrayView eraPageHost)
{
    const QByteArray host = eraPageHost.toByteArray();
    return {"Referer: http://" + host + eraSendPath.toByteArray(), "User-Agent: Zorbix",
            "Host: " + host, "Content-type: application/x-www-form-urlencoded"};
}

QByteArray classifyEra(QByteArrayView answer)
{
    const auto cp = [](const QString &text) { return platform::toCp1250(text); };
    // The refusal contains the success phrase "została wysłana" within it, so it must be tried
    // first, or a refused message would be reported as sent.
    return classify(answer, {
                                {cp(u"nie została wysłana"_s), unknownErrorStatus()},
                                {cp(u"spoza sieci"_s), cp(u"Zły Numer Telefonu !"_s)},
                                {cp(u"została wysłana"_s), cp(u"Wiadomość SMS Wysłana !"_s)},
                                {cp(u"Na ten numer wysłano dziś"_s),
                                 cp(u"Przekroczony Limit Wiadomości !!!"_s)},
                            });
}

QByteArray runEraExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                          QByteArray &body, QByteArray &response, QString *why)
{
    QString failure;
    // The client may have served an earlier exchange, whose cookie would otherwise go out again.
    client.extraHeaders().clear();
    ignoringErrors(
        [&] {
            client.head(gateways.eraPageHost, eraEntryPath.toByteArray());
            const std::optional<QByteArray> cookie = eraCookieLine(client.responseExtraHeaders());
            // Throwing here skips the POST for the code and leaves the reason in failure, as a
            // failed request would.
            if (!cookie)
                throw HttpError(u"Serwer %1 nie przysłał ciasteczka sesji."_s.arg(
                    QString::fromLatin1(gateways.eraPageHost)));
            client.extraHeaders().append(*cookie);
            client.post(gateways.eraSendHost, eraSendPath.toByteArray(), {}, response);
        },
        failure);
    const std::optional<QByteArray> code = scrapeEraCode(response);
    if (!code) {
        explainStatus(unknownErrorStatus(), failure, gateways.eraSendHost, why);
        return unknownErrorStatus();
    }

    body = eraBody(read(), *code);
    client.extraHeaders() += eraFormHeaders(gateways.eraPageHost);
    // post appends to response, which still begins with the page that held the code; this offset
    // keeps that page out of the classification.
    const qsizetype answerStart = response.size();
    ignoringErrors(
        [&] { client.post(gateways.eraSendHost, eraSendPath.toByteArray(), body, response); },
        failure);
    const QByteArrayView answer = QByteArrayView(response).sliced(answerStart);
    const QByteArray status = classifyEra(answer);
    // A refusal shares its status with an unknown answer, for which explainStatus would say that
    // no known phrase was found, so the reason is set here unless a request has already left one.
    if (failure.isEmpty() && answer.contains(platform::toCp1250(u"nie została wysłana"_s)))
        failure = u"Bramka %1 odpowiedziała, że wiadomość nie została wysłana."_s.arg(
            QString::fromLatin1(gateways.eraSendHost));
    explainStatus(status, failure, gateways.eraSendHost, why);
    return status;
}

} // namespace depko
