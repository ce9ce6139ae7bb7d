// SPDX-License-Identifier: MIT
#include "exchange.h"

#include "httpclient.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {

// Turns a gateway's answer into one status text and, for the unknown status, a sentence that says
// why. postAndClassify shows the order: run the request under ignoringErrors, classify the bytes
// that came, then let explainStatus choose between the failure's reason and a general one.
QByteArray unknownErrorStatus()
{
    return platform::toCp1250(u"Nieznany Błąd !!!"_s);
}

QByteArray classify(QByteArrayView response, const QList<Phrase> &table)
{
    // The first hit wins, so a phrase that is part of a longer one has to stand after it in the
    // table.
    for (const Phrase &phrase : table) {
        if (response.contains(phrase.text))
            return phrase.status;
    }
    return unknownErrorStatus();
}

void ignoringErrors(const std::function<void()> &request, QString &failure)
{
    // Success leaves failure as it was, so the caller starts a series of requests with it empty.
    try {
        request();
    } catch (const HttpError &error) {
        // The answer, or its absence, is judged by the classification; the reason explains it.
        failure = error.message();
    }
}

void explainStatus(QByteArrayView status, const QString &failure, QByteArrayView host, QString *why)
{
    if (!why)
        return;
    why->clear();
    if (status != unknownErrorStatus())
        return;
    *why = !failure.isEmpty() ? failure
                              : u"Odpowiedź serwera %1 nie zawiera żadnego znanego zwrotu."_s.arg(
                                    QString::fromLatin1(host));
}

QByteArray postAndClassify(HttpClient &client, const QByteArray &host, QByteArrayView path,
                           const QByteArray &body, QByteArray &response,
                           QByteArray (*classify)(QByteArrayView response), QString *why)
{
    QString failure;
    ignoringErrors([&] { client.post(host, path.toByteArray(), body, response); }, failure);
    const QByteArray status = classify(response);
    explainStatus(status, failure, host, why);
    return status;
}

} // namespace depko
