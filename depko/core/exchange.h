// SPDX-License-Identifier: MIT
#pragma once

#include "sendschedule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// What every gateway exchange shares: where the gateways are, the window fields it reads, and
// the way an answer page is turned into one status text.
namespace depko {

class HttpClient;

// Each host is "name" or "name:port"; the Host line carries it as given.
struct Gateways
{
    QByteArray plusHost;
    QByteArray eraPageHost;
    QByteArray eraSendHost;
    QByteArray ideaHost;
    QByteArray plusMail; // PlusMailAddress
};

// The window's fields as Windows-1250 text, the message with CR LF line breaks.
struct SendFields
{
    QByteArray number;
    QByteArray message;
    QByteArray sender;
    QByteArray senderTag;
    int remaining = 0; // the counter label's caption read as a number
};

// Fields are read when the request that uses them is built, not when the send starts.
using FieldReader = std::function<SendFields()>;

struct Phrase
{
    QByteArray text;   // searched for, case-sensitively, as Windows-1250 bytes
    QByteArray status; // the status line text when it is found
};

// The status of the first phrase found, in table order; "Nieznany Błąd !!!" when none is.
QByteArray classify(QByteArrayView response, const QList<Phrase> &table);
QByteArray unknownErrorStatus();

// Runs one request under the exchanges' rule: any client error is ignored, its reason kept in
// `failure` (the last one wins).
void ignoringErrors(const std::function<void()> &request, QString &failure);

// Why an exchange ended in "Nieznany Błąd !!!", one Polish sentence naming the host: the last
// failed request's reason, or else that the answer of `host` held no phrase the exchange knows.
// Stored in `why` (when given) only for that status; other statuses leave it empty.
void explainStatus(QByteArrayView status, const QString &failure, QByteArrayView host,
                   QString *why);

// The one-post exchange of Plus and Idea: posts `body` to `path` on `host` under the errors rule,
// classifies the answer (as far as it came) and explains an unknown error in `why`.
QByteArray postAndClassify(HttpClient &client, const QByteArray &host, QByteArrayView path,
                           const QByteArray &body, QByteArray &response,
                           QByteArray (*classify)(QByteArrayView response), QString *why);

} // namespace depko
