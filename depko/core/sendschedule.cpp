// SPDX-License-Identifier: MIT
#include "sendschedule.h"

namespace depko {
namespace {

// Wall-clock values compared and subtracted as if they were UTC, so no zone rule applies.
QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime &moment)
{
    return wallClock(moment.date(), moment.time());
}

} // namespace

double deliveryMillis(const QDateTime &moment)
{
    // The count starts at 02:00 by the clock, so 1970-01-01 03:00:01.500 is 3601500 ms from it and
    // comes back as 3601000, whole seconds only.
    const QDateTime reference = wallClock(QDate(1970, 1, 1), QTime(2, 0));
    const qint64 millis = reference.msecsTo(wallClock(moment));
    return double(millis / 1000 * 1000);
}

SendSchedule makeSendSchedule(const QDateTime &now, QDate chosenDate, QTime chosenTime,
                              bool scheduled)
{
    SendSchedule schedule;
    if (!chosenDate.isValid())
        chosenDate = now.date();
    const QDateTime chosen(chosenDate, chosenTime);
    // Equal moments still count as ahead, milliseconds included; a time already past falls back to
    // now, with the delivery fields left at their defaults.
    const bool ahead = scheduled && !(wallClock(now) > wallClock(chosenDate, chosenTime));
    const QDateTime &moment = ahead ? chosen : now;
    schedule.day = quint16(moment.date().day());
    schedule.month = quint16(moment.date().month());
    schedule.year = quint16(moment.date().year());
    schedule.hour = quint16(moment.time().hour());
    schedule.minute = quint16(moment.time().minute());
    if (ahead) {
        schedule.deliveryMillis = deliveryMillis(chosen);
        // Day and month carry no leading zero, as in "5.3.2030&termin=ON". The text brings a
        // second form field with it, so passing it through escapeFormValue would break that field.
        schedule.plusDayText = QByteArray::number(schedule.day) + '.' +
                               QByteArray::number(schedule.month) + '.' +
                               QByteArray::number(schedule.year) + "&termin=ON";
    }
    return schedule;
}

QByteArray senderTag(QByteArrayView sender)
{
    // Without this an empty sender would still put "(Od:) " before the message.
    if (sender.isEmpty())
        return {};
    return "(Od:" + sender.toByteArray() + ") ";
}

bool needsBringForward(const QDateTime &now, const QDateTime &picker)
{
    // Strict like the test in makeSendSchedule: a picker equal to now gives false.
    return wallClock(now) > wallClock(picker);
}

} // namespace depko
