// SPDX-License-Identifier: MIT
#pragma once

#include "core/dbustypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// A stand-in for the system's modem service: the object list, modems with messaging, and the
// messages they are asked to send, each modem behaving as it was told to. It serves on any
// connection, so a test can run it on a private bus in its own process.
namespace depko::sim {

enum class ModemBehaviour
{
    Sends,        // sends every message, reporting it sent shortly after the send call
    Fails,        // the network refuses every message
    Hangs,        // a send never finishes
    Vanishes,     // the modem goes away during a send
    Locked,       // the SIM card waits for its PIN
    Unregistered, // enabled, but not on a network
};

struct RecordedMessage
{
    QString modem; // the modem's path
    QString number;
    QString text;
    bool sent = false; // whether the send was asked for
};

class SimulatedModem;
class SimulatedSms;

class ModemSimulator : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    explicit ModemSimulator(const QDBusConnection &bus, QObject *parent = nullptr);
    ~ModemSimulator() override;

    // Exports the object list and takes the service's name; false when the name is taken.
    bool start();
    // Adds a modem; returns its path.
    QString addModem(ModemBehaviour behaviour, const QString &equipmentIdentifier);

    // Every message created, in order, and how many are still in the modems' storage.
    const QList<RecordedMessage> &messages() const { return m_messages; }
    int storedMessages() const;
    // Called with each message whose send is asked for.
    std::function<void(const RecordedMessage &)> onSend;

public Q_SLOTS:
    depko::ManagedObjects GetManagedObjects();

private:
    friend class SimulatedModem;
    friend class SimulatedSms;
    QString addSms(SimulatedModem *modem, const QVariantMap &properties);
    void removeSms(const QString &path);
    void removeModem(SimulatedModem *modem);

    QDBusConnection m_bus;
    std::vector<std::unique_ptr<SimulatedModem>> m_modems;
    std::vector<std::unique_ptr<SimulatedSms>> m_sms;
    QList<RecordedMessage> m_messages;
    int m_nextModem = 0;
    int m_nextSms = 0;
};

// One modem: its state properties, its network registration and its messaging calls.
class SimulatedModem : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_PROPERTY(QString EquipmentIdentifier READ equipmentIdentifier)
    Q_PROPERTY(uint UnlockRequired READ unlockRequired)
    Q_PROPERTY(int State READ state)
    Q_PROPERTY(uint StateFailedReason READ stateFailedReason)
    Q_PROPERTY(uint RegistrationState READ registrationState)
    Q_PROPERTY(QString OperatorName READ operatorName)
public:
    SimulatedModem(ModemSimulator *simulator, ModemBehaviour behaviour, QString path,
                   QString equipmentIdentifier);

    QString equipmentIdentifier() const { return m_equipmentIdentifier; }
    uint unlockRequired() const;
    int state() const;
    uint stateFailedReason() const { return 0; }
    uint registrationState() const;
    QString operatorName() const { return QStringLiteral("Symulator"); }

    ModemBehaviour behaviour() const { return m_behaviour; }
    const QString &path() const { return m_path; }
    // The modem's properties by interface, as the object list shows them.
    depko::InterfaceProperties interfaces() const;

public Q_SLOTS:
    QDBusObjectPath Create(const QVariantMap &properties);
    void Delete(const QDBusObjectPath &path);

private:
    ModemSimulator *m_simulator;
    ModemBehaviour m_behaviour;
    QString m_path;
    QString m_equipmentIdentifier;
};

// One message in a modem's storage.
class SimulatedSms : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(QString Number READ number)
    Q_PROPERTY(QString Text READ text)
public:
    SimulatedSms(ModemSimulator *simulator, SimulatedModem *modem, qsizetype record, QString path);

    uint state() const { return m_state; }
    QString number() const;
    QString text() const;
    const QString &path() const { return m_path; }
    SimulatedModem *modem() const { return m_modem; }

public Q_SLOTS:
    void Send();

private:
    ModemSimulator *m_simulator;
    SimulatedModem *m_modem;
    qsizetype m_record;
    QString m_path;
    uint m_state;
    QDBusMessage m_pending; // a send that is never answered
};

} // namespace depko::sim
