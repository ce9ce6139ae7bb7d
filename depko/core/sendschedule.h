// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

// The delivery schedule and sender tag one send works out before it talks to a gateway.
namespace depko {

struct SendSchedule
{
    quint16 day = 0;
    quint16 month = 0;
    quint16 year = 0;
    quint16 hour = 0;
    quint16 minute = 0;
    double deliveryMillis = 0; // whole seconds in milliseconds; 0 when sent at once
    QByteArray plusDayText = "dzisiaj";
};

// All moments here are local wall-clock values; no zone or daylight-saving arithmetic is done.
// `chosenDate` is invalid when the date edit's text cannot be read: today is used then.
SendSchedule makeSendSchedule(const QDateTime &now, QDate chosenDate, QTime chosenTime,
                              bool scheduled);

// Milliseconds from 1970-01-01 02:00:00 to the moment, cut to whole seconds.
double deliveryMillis(const QDateTime &moment);

// Empty, or "(Od:" + sender + ") ".
QByteArray senderTag(QByteArrayView sender);

// The bring-forward rule: whether now is later than the time picker's full value.
bool needsBringForward(const QDateTime &now, const QDateTime &picker);

} // namespace depko
