// SPDX-License-Identifier: MIT
#include "modemroute.h"

#include "dbustypes.h"
#include "modem3gpp.h"
#include "modemmessaging.h"
#include "modemobjects.h"
#include "modemproperties.h"
#include "modemsms.h"
#include "modemstate.h"

#include "platform/cp1250.h"

#include <ModemManager.h>

#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace depko {
namespace {

// Drives one SMS through ModemManager with asynchronous D-Bus calls that send runs one after
// another. Each pending reply goes to wait, which runs a nested event loop until the reply, the
// deadline or abort ends it. The steps share m_end (the common deadline), m_aborted and m_loop
// (the running loop, for abort to quit), so one object carries one send at a time. The modem is
// judged from a single snapshot of its properties; once a message exists, deliver and the cleanup
// work on that message's path.
const QString service = QStringLiteral(MM_DBUS_SERVICE);
const QString root = QStringLiteral(MM_DBUS_PATH);

// Clearing the modem's storage after the send has this long even when the send used up its time.
constexpr std::chrono::milliseconds cleanupTime = 5s;

ModemOutcome fail(ModemResult result, const QString &reason)
{
    return {result, reason};
}

// The call's own time limit, which is the time left of the send, ran out before its answer.
bool isTimeout(const QDBusError &error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

// Tells a modem or service that went away from one that answered with a refusal: the object,
// interface, method or bus name of the call no longer exists. Callers turn this into Vanished
// instead of Refused.
bool isGone(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
        return true;
    default:
        return error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s;
    }
}

QString errorText(const QDBusError &error)
{
    return error.message().isEmpty() ? error.name() : error.message();
}

// Expects a state below enabled that is not a SIM lock, since send handles locks first. A missing
// State property reads as 0 and lands in the default branch.
QString notReadyText(int state, uint failedReason)
{
    switch (state) {
    case MM_MODEM_STATE_FAILED:
        return failedReason == MM_MODEM_STATE_FAILED_REASON_SIM_MISSING ? u"brak karty SIM"_s
                                                                        : u"modem zgłasza awarię"_s;
    case MM_MODEM_STATE_DISABLED:
    case MM_MODEM_STATE_DISABLING:
        return u"modem jest wyłączony"_s;
    case MM_MODEM_STATE_ENABLING:
        return u"modem dopiero się włącza"_s;
    default:
        return u"modem jeszcze się uruchamia"_s;
    }
}

// The modem states are ordered, so registered and the connection states above it pass at once.
// Below that the 3GPP registration decides, which lets SMS-only registrations through. A missing
// RegistrationState reads as 0, which matches none of the accepted cases.
bool isRegistered(int state, const InterfaceProperties &interfaces)
{
    if (state >= MM_MODEM_STATE_REGISTERED)
        return true;
    const auto network =
        interfaces.constFind(QString::fromLatin1(Modem3gppProxy::staticInterfaceName()));
    if (network == interfaces.cend())
        return false;
    switch (network->value(u"RegistrationState"_s).toUInt()) {
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED:
        return true;
    default:
        return false;
    }
}

} // namespace

// The D-Bus types must be registered before the reply of GetManagedObjects can be read into
// ManagedObjects. The static initializer runs once, so calling this for every send costs nothing.
void registerModemTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<InterfaceProperties>();
        qDBusRegisterMetaType<ManagedObjects>();
        return true;
    }();
    Q_UNUSED(registered);
}

std::optional<QString> modemNumber(QByteArrayView field)
{
    if (field.size() != 9 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return u"+48"_s + QString::fromLatin1(field);
}

QString modemText(QByteArrayView senderTag, QByteArrayView message)
{
    QString text = platform::fromCp1250(senderTag.toByteArray() + message.toByteArray());
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

QByteArray modemStatus(ModemResult result)
{
    return platform::toCp1250(result == ModemResult::Sent ? u"Wiadomość SMS Wysłana !"_s
                                                          : u"Nieznany Błąd !!!"_s);
}

ModemRoute::ModemRoute(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

// Never negative: a deadline already passed gives 0, which wait and pause treat as no time left.
std::chrono::milliseconds ModemRoute::left() const
{
    return std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(
                             m_end - std::chrono::steady_clock::now()));
}

// Returns true only when the call has finished and nobody aborted; an error reply counts as
// finished, so callers must still check isError. An answer that arrives after an abort is ignored.
bool ModemRoute::wait(const QDBusPendingCall &call)
{
    QDBusPendingCallWatcher watcher(call);
    // The loop is skipped for a call that is already finished, since there is nothing left to wait
    // for, and after an abort or the deadline, so that later steps fall through quickly.
    if (!watcher.isFinished() && !m_aborted && left() > 0ms) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(left());
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    return watcher.isFinished() && !m_aborted;
}

// Refuses to start a pause that would use up the remaining time: with 200 ms left and an interval
// of 250 ms it returns false at once instead of sleeping past the deadline.
bool ModemRoute::pause(std::chrono::milliseconds interval)
{
    if (m_aborted || left() <= interval)
        return false;
    QEventLoop loop;
    QTimer::singleShot(interval, &loop, &QEventLoop::quit);
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    return !m_aborted;
}

// Meant to be called while send is inside one of its nested loops, from an event handled there.
// The flag outlasts the loop, so the waits that follow fail too until send clears it.
void ModemRoute::abort()
{
    m_aborted = true;
    if (m_loop)
        m_loop->quit();
}

ModemOutcome ModemRoute::send(const QString &number, const QString &text)
{
    registerModemTypes();
    m_aborted = false;
    // Every later step measures its time from this one end point, so slow early calls shorten what
    // is left for the later ones.
    m_end = std::chrono::steady_clock::now() + m_deadline;
    // Polish number format: 1500 ms is shown as 1,5 and the default 120000 ms as 120.
    const QString seconds = QLocale(QLocale::Polish).toString(double(m_deadline.count()) / 1000);
    const auto timedOut = [seconds](const QString &what) {
        return fail(ModemResult::TimedOut,
                    u"%1 w wyznaczonym czasie (%2 s); wysyłanie przerwane."_s.arg(what, seconds));
    };

    if (!m_bus.isConnected()) {
        return fail(ModemResult::ServiceMissing,
                    u"Usługa ModemManager nie działa: brak systemowej magistrali D-Bus (%1)."_s.arg(
                        errorText(m_bus.lastError())));
    }

    ObjectManagerProxy objects(service, root, m_bus);
    objects.setTimeout(int(left().count()));
    const QDBusPendingReply<ManagedObjects> listed = objects.GetManagedObjects();
    // Two clocks may end the call first, the timer in wait or the proxy's own timeout, which
    // arrives as an error reply. Both are reported as a time-out.
    if (!wait(listed) || (listed.isError() && isTimeout(listed.error())))
        return timedOut(u"Usługa ModemManager nie odpowiedziała"_s);
    if (listed.isError()) {
        return fail(ModemResult::ServiceMissing,
                    u"Usługa ModemManager nie działa (%1)."_s.arg(errorText(listed.error())));
    }

    const QString modemInterface = QString::fromLatin1(ModemStateProxy::staticInterfaceName());
    const QString messagingInterface =
        QString::fromLatin1(ModemMessagingProxy::staticInterfaceName());
    const ManagedObjects modems = listed.value();
    auto chosen = modems.cend();
    for (auto it = modems.cbegin(); it != modems.cend(); ++it) {
        const auto modem = it->constFind(modemInterface);
        if (modem == it->cend())
            continue;
        // A modem asked for by name is taken even without messaging, so that the check after the
        // loop can say it does not support SMS instead of claiming there is no such modem.
        const bool named = m_modem.isEmpty()
                               ? it->contains(messagingInterface)
                               : it.key().path() == m_modem ||
                                     modem->value(u"EquipmentIdentifier"_s).toString() == m_modem;
        if (named) {
            chosen = it;
            break;
        }
    }
    if (chosen == modems.cend()) {
        return fail(
            ModemResult::NoModem,
            m_modem.isEmpty()
                ? u"Brak modemu: usługa ModemManager nie widzi żadnego modemu z obsługą SMS."_s
                : u"Brak modemu „%1” w usłudze ModemManager."_s.arg(m_modem));
    }
    const QString modemPath = chosen.key().path();
    if (!chosen->contains(messagingInterface)) {
        return fail(ModemResult::NoModem, u"Modem %1 nie obsługuje SMS."_s.arg(modemPath));
    }
    const QVariantMap modem = chosen->value(modemInterface);
    const int state = modem.value(u"State"_s).toInt();
    const uint lock = modem.value(u"UnlockRequired"_s).toUInt();
    // UnlockRequired counts only below the enabled state: a lock that an enabled modem still
    // reports does not stop the send. Values up to MM_MODEM_LOCK_NONE, including the 0 of a
    // missing property, mean no known lock.
    if (state == MM_MODEM_STATE_LOCKED ||
        (lock > MM_MODEM_LOCK_NONE && state < MM_MODEM_STATE_ENABLED)) {
        return fail(
            ModemResult::NotReady,
            u"Modem nie jest gotowy: karta SIM jest zablokowana (potrzebny kod PIN lub PUK)."_s);
    }
    if (state < MM_MODEM_STATE_ENABLED) {
        return fail(ModemResult::NotReady,
                    u"Modem nie jest gotowy: %1."_s.arg(
                        notReadyText(state, modem.value(u"StateFailedReason"_s).toUInt())));
    }
    if (!isRegistered(state, *chosen))
        return fail(ModemResult::NotRegistered,
                    u"Modem nie jest zalogowany do sieci komórkowej."_s);

    ModemMessagingProxy messaging(service, modemPath, m_bus);
    messaging.setTimeout(int(left().count()));
    const QDBusPendingReply<QDBusObjectPath> created =
        messaging.Create({{u"number"_s, number}, {u"text"_s, text}});
    if (!wait(created) || (created.isError() && isTimeout(created.error())))
        return timedOut(u"Modem nie przyjął wiadomości"_s);
    if (created.isError()) {
        if (isGone(created.error()))
            return fail(ModemResult::Vanished, u"Modem zniknął w trakcie wysyłania."_s);
        return fail(ModemResult::Refused,
                    u"Modem odrzucił wiadomość: %1"_s.arg(errorText(created.error())));
    }
    const QString smsPath = created.value().path();

    ModemOutcome outcome = deliver(smsPath);
    // deliver leaves the reason of a time-out empty; the sentence with the time limit is filled in
    // here.
    if (outcome.result == ModemResult::TimedOut)
        outcome = timedOut(u"Modem nie wysłał wiadomości"_s);

    // Nothing is left behind in the modem's storage, whatever became of the message.
    m_aborted = false;
    // The flag is cleared above because wait would otherwise give up on the deletion after an
    // abort. The end only moves later: with 1 s left it becomes 5 s from now, with 60 s left it
    // stays.
    m_end = std::max(m_end, std::chrono::steady_clock::now() + cleanupTime);
    messaging.setTimeout(int(left().count()));
    // The result is ignored on purpose: a failed deletion does not change whether the message was
    // sent.
    wait(messaging.Delete(QDBusObjectPath(smsPath)));
    return outcome;
}

// Sends the created message and polls its State property. A default outcome means sent; a time-out
// or an abort both come back as TimedOut.
ModemOutcome ModemRoute::deliver(const QString &smsPath)
{
    ModemSmsProxy sms(service, smsPath, m_bus);
    sms.setTimeout(int(left().count()));
    const QDBusPendingReply<> sent = sms.Send();
    if (!wait(sent) || (sent.isError() && isTimeout(sent.error())))
        return fail(ModemResult::TimedOut, QString());

    // The message's own state says whether it went out; while the modem is still at it, it is
    // read again until the time is up.
    ModemPropertiesProxy properties(service, smsPath, m_bus);
    while (true) {
        properties.setTimeout(int(left().count()));
        const QDBusPendingReply<QDBusVariant> read =
            properties.Get(QString::fromLatin1(ModemSmsProxy::staticInterfaceName()), u"State"_s);
        if (!wait(read) || (read.isError() && isTimeout(read.error())))
            return fail(ModemResult::TimedOut, QString());
        if (read.isError()) {
            if (isGone(read.error()))
                return fail(ModemResult::Vanished, u"Modem zniknął w trakcie wysyłania."_s);
            return fail(ModemResult::Refused,
                        u"Modem nie podał stanu wiadomości: %1"_s.arg(errorText(read.error())));
        }
        // The error of Send is looked at only after the state was read. If the modem disappeared,
        // that read fails first and gives Vanished; if the message can still be read, the error
        // was a refusal.
        if (sent.isError()) {
            return fail(ModemResult::Refused,
                        u"Sieć odrzuciła wiadomość: %1"_s.arg(errorText(sent.error())));
        }
        if (read.value().variant().toUInt() == MM_SMS_STATE_SENT)
            return {};
        if (!pause(m_pollInterval))
            return fail(ModemResult::TimedOut, QString());
    }
}

} // namespace depko
