// SPDX-License-Identifier: MIT
#include "exchange.h"

#include "httpclient.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {

QByteArray unknownErrorStatus()
{
    return platform::toCp1250(u"Nieznany Błąd !!!"_s);
}

QByteArray classify(QByteArrayView response, const QList<Phrase> &table)
{
    for (const Phrase &phrase : table) {
        if (response.contains(phrase.text))
            return phrase.status;
    }
    return unknownErrorStatus();
}

void ignoringErrors(const std::function<void()> &request)
{
    try {
        request();
    } catch (const HttpError &) {
        // The answer, or its absence, is judged by the classification.
    }
}

} // namespace depko
