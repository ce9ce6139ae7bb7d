// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

// A dbus-daemon of the tests' own, used in place of the system bus.
namespace depko::sim {

class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Starts the daemon with `configFile`; false, with `error` set, when it cannot run here.
    bool start(const QString &configFile, QString *error);
    // The address to connect to, also what DBUS_SYSTEM_BUS_ADDRESS takes.
    const QString &address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace depko::sim
