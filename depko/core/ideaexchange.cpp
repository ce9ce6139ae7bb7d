// SPDX-License-Identifier: MIT
#include "ideaexchange.h"

#include "formescape.h"
#include "httpclient.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Sends one form POST to the host in gateways.ideaHost and turns the reply into a short Polish
// message. runIdeaExchange() sets the client's extra headers, builds the body from freshly read
// fields, and passes both on with classifyIdea() as the callback that judges the reply.
constexpr int ideaBudget = 640;

} // namespace

// Host, User-Agent and Accept go out in addition to the client's own standard lines, not in their
// place.
QList<QByteArray> ideaHeaders(QByteArrayView ideaHost)
{
    const QByteArray host = ideaHost.toByteArray();
    return {"Referer: http://" + host,
            "Proxy-Connection: Keep-Alive",
            "User-Agent: Kalwex Tools",
            "Host: " + host,
            "Accept: */*",
            "Content-type: application/x-www-form-urlencoded"};
}

int ideaPartsCount(int remaining)
{
    // Rounds up to blocks of 160: remaining 480 gives 159 / 160 + 1 = 1, 479 gives 2 and 0 gives
    // 4. At 640 the division of -1 truncates to 0, so the result is still 1.
    return (ideaBudget - remaining - 1) / 160 + 1;
}

// Sender, number and message are escaped because a raw "&" or "=" in them would break up the form;
// the other values are plain numbers.
QByteArray ideaBody(const SendFields &fields, const SendSchedule &schedule)
{
    const auto number = [](auto value) { return QByteArray::number(value); };
    return "LANGUAGE=pl&NETWORK=smsc1&DELIVERY_TIME=" + number(qint64(schedule.deliveryMillis)) +
           "&NOTIFICATION_ADDRESS=&SENDER=" + escapeFormValue(fields.sender) +
           "&RECIPIENT=" + escapeFormValue(fields.number) + "&VALIDITY_PERIOD=72&" +
           "DELIVERY_DATE=" + number(schedule.day) + "&DELIVERY_MONTH=" + number(schedule.month) +
           "&DELIVERY_YEAR=" + number(schedule.year) + "&DELIVERY_HOUR=" + number(schedule.hour) +
           "&DELIVERY_MIN=" + number(schedule.minute) +
           "&NOTIFICATION_FLAG=false&NOTIFICATION_ADDRESS_VISIBLE=&ILE_SMSOW=" +
           number(ideaPartsCount(fields.remaining)) + "&ILE_ZNAKOW=" + number(fields.remaining) +
           "&SHORT_MESSAGE=" + escapeFormValue(fields.message);
}

QByteArray classifyIdea(QByteArrayView response)
{
    // Both texts of each pair become CP1250 bytes, as the response is passed on undecoded.
    const auto cp = [](const QString &text) { return platform::toCp1250(text); };
    return classify(
        response,
        {
            {cp(u"nie ma aktywnej"_s), cp(u"Odbiorca Nie Ma Aktywnej Usługi IDEA-mail !!!"_s)},
            {cp(u"Odbiorca nieznany"_s), cp(u"Zły Numer Telefonu !"_s)},
            {cp(u"została wysłana"_s), cp(u"Wiadomość SMS Wysłana !"_s)},
            {cp(u"został wyczerpany"_s), cp(u"Limit Wiadomości na Dziś Wyczerpany !!!"_s)},
        });
}

QByteArray runIdeaExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                           const SendSchedule &schedule, QByteArray &body, QByteArray &response,
                           QString *why)
{
    // Assigning replaces the whole list, so no lines from an earlier exchange are sent again.
    client.extraHeaders() = ideaHeaders(gateways.ideaHost);
    body = ideaBody(read(), schedule);
    return postAndClassify(client, gateways.ideaHost, ideaPath, body, response, classifyIdea, why);
}

} // namespace depko
