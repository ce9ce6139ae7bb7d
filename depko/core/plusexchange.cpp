// SPDX-License-Identifier: MIT
#include "plusexchange.h"

#include "formescape.h"
#include "httpclient.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {

// Builds the Plus form, posts it and turns the reply into a status line. plusBody escapes the
// number, mail, sender tag and message, while plusDayText goes in as it stands; tag and message
// are joined in one field. runPlusExchange leaves the form and the reply in the caller's body and
// response.
QByteArray plusBody(const SendFields &fields, QByteArrayView mail, const SendSchedule &schedule)
{
    return "numer=48" + escapeFormValue(fields.number) + "&mail=" + escapeFormValue(mail) +
           "&tekst=" + escapeFormValue(fields.senderTag) + escapeFormValue(fields.message) +
           "&potwierdzenie=OFF&dzien=" + schedule.plusDayText +
           "&godz=" + QByteArray::number(schedule.hour) +
           "&min=" + QByteArray::number(schedule.minute);
}

// Phrases and results are converted to Windows-1250 because the reply is handled as raw bytes.
QByteArray classifyPlus(QByteArrayView response)
{
    const auto cp = [](const QString &text) { return platform::toCp1250(text); };
    const QByteArray sent = cp(u"Wiadomość SMS Wysłana !"_s);
    return classify(response,
                    {
                        {cp(u"została wysłana"_s), sent},
                        {cp(u"otrzymasz potwierdzenie"_s), sent},
                        {cp(u"numer telefonu jest niepoprawny"_s), cp(u"Zły Numer Telefonu !"_s)},
                        {cp(u"został przyjęty"_s), cp(u"Wiadomość SMS Przyjęta !"_s)},
                    });
}

QByteArray runPlusExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                           const SendSchedule &schedule, QByteArray &body, QByteArray &response,
                           QString *why)
{
    // The client may be reused, so headers set earlier must not go out with this form.
    client.extraHeaders().clear();
    body = plusBody(read(), gateways.plusMail, schedule);
    return postAndClassify(client, gateways.plusHost, plusPath, body, response, classifyPlus, why);
}

} // namespace depko
