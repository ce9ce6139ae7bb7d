// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"

// The Plus gateway: one form posted to its mail-to-SMS script.
namespace depko {

inline constexpr QByteArrayView plusPath = "/cgi-bin/mail2sms.pl";

QByteArray plusBody(const SendFields &fields, QByteArrayView mail, const SendSchedule &schedule);
QByteArray classifyPlus(QByteArrayView response);

// Returns the status line text.
QByteArray runPlusExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                           const SendSchedule &schedule, QByteArray &body, QByteArray &response,
                           QString *why = nullptr);

} // namespace depko
