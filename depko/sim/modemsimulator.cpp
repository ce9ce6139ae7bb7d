// SPDX-License-Identifier: MIT
#include "modemsimulator.h"

#include "modem3gppadaptor.h"
#include "modemmessagingadaptor.h"
#include "modemobjectsadaptor.h"
#include "modemsmsadaptor.h"
#include "modemstateadaptor.h"

#include <ModemManager.h>

#include <QDBusConnectionInterface>
#include <QMetaProperty>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace depko::sim {
namespace {

// A sending modem reports the message sent this long after the send call has returned.
constexpr int sendingTime = 150;

// Takes the property names from the adaptor's own class, starting after the inherited ones, and
// reads each value by that name from the object behind it. The object must therefore have
// properties named as the adaptor's are.
QVariantMap propertiesOf(const QObject *adaptor, const QObject *object)
{
    QVariantMap values;
    const QMetaObject *meta = adaptor->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const char *name = meta->property(i).name();
        values.insert(QString::fromLatin1(name), object->property(name));
    }
    return values;
}

} // namespace

ModemSimulator::ModemSimulator(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    // Done before anything is exported, so the custom D-Bus types are known when the first call
    // comes in.
    registerModemTypes();
    // The adaptor becomes a child of this object, which is where ExportAdaptors looks for it and
    // what deletes it.
    new ObjectManagerAdaptor(this);
}

// Takes all paths off the bus while the messages and modems still exist to name them.
ModemSimulator::~ModemSimulator()
{
    for (const auto &sms : m_sms)
        m_bus.unregisterObject(sms->path());
    for (const auto &modem : m_modems)
        m_bus.unregisterObject(modem->path());
    m_bus.unregisterObject(QStringLiteral(MM_DBUS_PATH));
}

// The object goes on the bus before the service name, so a client that sees the name appear can
// already call it. If the first step fails, the name is not requested.
bool ModemSimulator::start()
{
    return m_bus.registerObject(QStringLiteral(MM_DBUS_PATH), this,
                                QDBusConnection::ExportAdaptors) &&
           m_bus.registerService(QStringLiteral(MM_DBUS_SERVICE));
}

QString ModemSimulator::addModem(ModemBehaviour behaviour, const QString &equipmentIdentifier)
{
    // The number only counts up, so the path of a removed modem is not given to a later one.
    const QString path =
        QStringLiteral(MM_DBUS_MODEM_PREFIX) + u'/' + QString::number(m_nextModem++);
    auto modem = std::make_unique<SimulatedModem>(this, behaviour, path, equipmentIdentifier);
    m_bus.registerObject(path, modem.get(), QDBusConnection::ExportAdaptors);
    m_modems.push_back(std::move(modem));
    return path;
}

// Counts the message objects still on the bus. Deleting one lowers this, while its record in
// m_messages stays.
int ModemSimulator::storedMessages() const
{
    return int(m_sms.size());
}

// Lists the modems only; a client learns a message's path from the answer to Create. The
// properties are read at each call, so they show the present state.
ManagedObjects ModemSimulator::GetManagedObjects()
{
    ManagedObjects objects;
    for (const auto &modem : m_modems)
        objects.insert(QDBusObjectPath(modem->path()), modem->interfaces());
    return objects;
}

// Creating a message only stores it: the record starts as not sent, and SimulatedSms::Send changes
// that.
QString ModemSimulator::addSms(SimulatedModem *modem, const QVariantMap &properties)
{
    m_messages.append({modem->path(), properties.value(u"number"_s).toString(),
                       properties.value(u"text"_s).toString(), false});
    const QString path = QStringLiteral(MM_DBUS_SMS_PREFIX) + u'/' + QString::number(m_nextSms++);
    // The message keeps its record's index rather than a pointer, because the list may move its
    // records as it grows.
    auto sms = std::make_unique<SimulatedSms>(this, modem, m_messages.size() - 1, path);
    m_bus.registerObject(path, sms.get(), QDBusConnection::ExportAdaptors);
    m_sms.push_back(std::move(sms));
    return path;
}

// An unknown path is ignored without an error.
void ModemSimulator::removeSms(const QString &path)
{
    const auto found = std::find_if(m_sms.begin(), m_sms.end(),
                                    [&path](const auto &sms) { return sms->path() == path; });
    if (found == m_sms.end())
        return;
    m_bus.unregisterObject(path);
    // A call may still be running on it: it goes when the event loop next turns.
    found->release()->deleteLater();
    // The pointer was released above, so erasing drops only the empty slot.
    m_sms.erase(found);
}

// Expects a modem that this simulator owns. Its messages go first, as each of them points to it.
void ModemSimulator::removeModem(SimulatedModem *modem)
{
    // The paths are collected beforehand because removeSms() erases from the list being walked.
    QStringList messages;
    for (const auto &sms : m_sms) {
        if (sms->modem() == modem)
            messages.append(sms->path());
    }
    for (const QString &path : messages)
        removeSms(path);
    const auto found = std::find_if(m_modems.begin(), m_modems.end(),
                                    [modem](const auto &owned) { return owned.get() == modem; });
    m_bus.unregisterObject(modem->path());
    // Deleted later, since a message's Send may be the caller and still be running.
    found->release()->deleteLater();
    m_modems.erase(found);
}

SimulatedModem::SimulatedModem(ModemSimulator *simulator, ModemBehaviour behaviour, QString path,
                               QString equipmentIdentifier)
    : m_simulator(simulator), m_behaviour(behaviour), m_path(std::move(path)),
      m_equipmentIdentifier(std::move(equipmentIdentifier))
{
    // Each adaptor offers one D-Bus interface; as children they are exported with the modem and
    // found again by interfaces().
    new ModemStateAdaptor(this);
    new Modem3gppAdaptor(this);
    new ModemMessagingAdaptor(this);
}

uint SimulatedModem::unlockRequired() const
{
    return m_behaviour == ModemBehaviour::Locked ? MM_MODEM_LOCK_SIM_PIN : MM_MODEM_LOCK_NONE;
}

// Modems that fail, hang or vanish look registered like a sending one, so the difference shows
// only on Send.
int SimulatedModem::state() const
{
    switch (m_behaviour) {
    case ModemBehaviour::Locked:
        return MM_MODEM_STATE_LOCKED;
    case ModemBehaviour::Unregistered:
        return MM_MODEM_STATE_ENABLED;
    default:
        return MM_MODEM_STATE_REGISTERED;
    }
}

// Agrees with state(): a locked modem knows no network, an unregistered one is searching and the
// others are on their home network.
uint SimulatedModem::registrationState() const
{
    switch (m_behaviour) {
    case ModemBehaviour::Locked:
        return MM_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;
    case ModemBehaviour::Unregistered:
        return MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING;
    default:
        return MM_MODEM_3GPP_REGISTRATION_STATE_HOME;
    }
}

// Builds the interface map from the adaptors among the children, each under the interface name in
// its class info. A further adaptor made in the constructor appears here without a change.
InterfaceProperties SimulatedModem::interfaces() const
{
    InterfaceProperties interfaces;
    for (const QObject *child : children()) {
        const auto *adaptor = qobject_cast<const QDBusAbstractAdaptor *>(child);
        if (!adaptor)
            continue;
        const QMetaObject *meta = adaptor->metaObject();
        const int info = meta->indexOfClassInfo("D-Bus Interface");
        interfaces.insert(QString::fromLatin1(meta->classInfo(info).value()),
                          propertiesOf(adaptor, this));
    }
    return interfaces;
}

QDBusObjectPath SimulatedModem::Create(const QVariantMap &properties)
{
    // Only the presence of both keys is checked; an empty text is accepted.
    if (!properties.contains(u"number"_s) || !properties.contains(u"text"_s)) {
        sendErrorReply(u"org.freedesktop.ModemManager1.Error.Core.InvalidArgs"_s,
                       u"Missing number or text"_s);
        // The error reply already answers the call, so this value is not sent.
        return {};
    }
    return QDBusObjectPath(m_simulator->addSms(this, properties));
}

void SimulatedModem::Delete(const QDBusObjectPath &path)
{
    m_simulator->removeSms(path.path());
}

SimulatedSms::SimulatedSms(ModemSimulator *simulator, SimulatedModem *modem, qsizetype record,
                           QString path)
    : m_simulator(simulator), m_modem(modem), m_record(record), m_path(std::move(path)),
      m_state(MM_SMS_STATE_STORED)
{
    new ModemSmsAdaptor(this);
}

QString SimulatedSms::number() const
{
    return m_simulator->m_messages.at(m_record).number;
}

QString SimulatedSms::text() const
{
    return m_simulator->m_messages.at(m_record).text;
}

// Records the attempt, then acts out the modem's behaviour. The record is marked sent and reported
// through onSend before the outcome is decided, so refused and hanging messages count as well.
void SimulatedSms::Send()
{
    RecordedMessage &record = m_simulator->m_messages[m_record];
    record.sent = true;
    if (m_simulator->onSend)
        m_simulator->onSend(record);
    switch (m_modem->behaviour()) {
    case ModemBehaviour::Sends:
        m_state = MM_SMS_STATE_SENDING;
        // With this object as the timer's context, a message deleted before the time is up is not
        // touched.
        QTimer::singleShot(sendingTime, this, [this] { m_state = MM_SMS_STATE_SENT; });
        return;
    case ModemBehaviour::Fails:
        sendErrorReply(u"org.freedesktop.ModemManager1.Error.MessageError.NetworkFailure"_s,
                       u"Network failure: message refused (cause 38)"_s);
        return;
    case ModemBehaviour::Hangs:
        m_state = MM_SMS_STATE_SENDING;
        // Stops Qt from replying on return, so the caller is left waiting and the state stays at
        // sending.
        setDelayedReply(true);
        m_pending = message();
        return;
    case ModemBehaviour::Vanishes: {
        // Gone before the answer leaves, as when the modem is pulled out mid-send.
        sendErrorReply(u"org.freedesktop.ModemManager1.Error.Core.Aborted"_s, u"Modem removed"_s);
        // This removes the current message too. Both objects live until the event loop runs again,
        // so returning from here is still valid.
        m_simulator->removeModem(m_modem);
        return;
    }
    case ModemBehaviour::Locked:
    case ModemBehaviour::Unregistered:
        sendErrorReply(u"org.freedesktop.ModemManager1.Error.Core.WrongState"_s,
                       u"Modem not registered"_s);
        return;
    }
}

} // namespace depko::sim
