// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QDBusPendingCall;
class QEventLoop;

// The second way out: a modem driven by the system's modem service over D-Bus. The window and
// the command line hand it a number and a text; it picks the modem, creates the message, sends
// it, waits for the modem to report it sent and deletes it from the modem's storage again.
namespace depko {

enum class ModemResult
{
    Sent,
    ServiceMissing, // the modem service is not running
    NoModem,
    NotReady,      // disabled, still starting, failed, or the SIM card is locked
    NotRegistered, // not on a network
    Refused,       // the service or the network refused the message
    TimedOut,
    Vanished, // the modem went away during the send
};

struct ModemOutcome
{
    ModemResult result = ModemResult::Sent;
    QString reason; // one Polish sentence; empty when sent
};

// The field's number as the modem dials it: exactly nine digits become "+48" and the digits.
std::optional<QString> modemNumber(QByteArrayView field);
// The sender tag and the memo (Windows-1250, CR LF) as the Unicode text of the SMS, line breaks
// as single LFs.
QString modemText(QByteArrayView senderTag, QByteArrayView message);
// The status line text of an outcome: the gateways' success text, else "Nieznany Błąd !!!".
QByteArray modemStatus(ModemResult result);

class ModemRoute : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDeadline{120'000};

    explicit ModemRoute(const QDBusConnection &bus, QObject *parent = nullptr);

    // The modem to use: its equipment identifier or D-Bus path; empty takes the first modem
    // that offers messaging.
    void setModem(const QString &modem) { m_modem = modem; }
    // The longest a whole send may take; every wait inside it is bounded by what is left.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    // How often the message's state is read while the modem is still sending.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

    // Sends one message; pending events are processed meanwhile, so a window stays responsive.
    ModemOutcome send(const QString &number, const QString &text);
    // Ends the wait under way; the send reports a time-out.
    void abort();

private:
    ModemOutcome deliver(const QString &smsPath);
    bool wait(const QDBusPendingCall &call);
    bool pause(std::chrono::milliseconds interval);
    std::chrono::milliseconds left() const;

    QDBusConnection m_bus;
    QString m_modem;
    std::chrono::milliseconds m_deadline = defaultDeadline;
    std::chrono::milliseconds m_pollInterval{250};
    std::chrono::steady_clock::time_point m_end;
    QEventLoop *m_loop = nullptr;
    bool m_aborted = false;
};

} // namespace depko
