// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"

// The Idea gateway: one form posted to its short-message servlet, with header lines of its own.
namespace depko {

inline constexpr QByteArrayView ideaPath = "/servlet/cmg.vasp.smlp.ShortMessageLaunchPad";

QList<QByteArray> ideaHeaders(QByteArrayView ideaHost);
// The SMS count the window's label shows for the same text: (used - 1) div 160 + 1 with
// used = 640 - remaining.
int ideaPartsCount(int remaining);
QByteArray ideaBody(const SendFields &fields, const SendSchedule &schedule);
QByteArray classifyIdea(QByteArrayView response);

// Returns the status line text.
QByteArray runIdeaExchange(HttpClient &client, const Gateways &gateways, const FieldReader &read,
                           const SendSchedule &schedule, QByteArray &body, QByteArray &response,
                           QString *why = nullptr);

} // namespace depko
