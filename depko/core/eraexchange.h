// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"

#include <optional>

// The Era gateway: a cookie from its entry page, a one-time code from its send page, then the
// filled-in form.
namespace depko {

inline constexpr QByteArrayView eraEntryPath = "/sms/sms.asp";
inline constexpr QByteArrayView eraSendPath = "/sms/sendsms.asp";

// "Cookie: " + the value of the first Set-Cookie header, whole; nothing without one.
std::optional<QByteArray> eraCookieLine(const QList<QByteArray> &responseHeaders);
// The up to 4 characters after the code marker, cut before a double quote.
std::optional<QByteArray> scrapeEraCode(QByteArrayView page);
QByteArray eraBody(const SendFields &fields, QByteArrayView code);
// The lines added after the cookie line for the form post.
QList<QByteArray> eraFormHeaders(QByteArrayView eraPageHost);
QByteArray classifyEra(QByteArrayView answer);

// Returns the status line text. Only the answer to the form post is classified.
QByteArray runEraExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                          QByteArray &body, QByteArray &response, QString *why = nullptr);

} // namespace depko
