// SPDX-License-Identifier: MIT
#include "privatebus.h"

using namespace Qt::StringLiterals;

namespace depko::sim {

// Runs a dbus-daemon as a child process. start() launches it and blocks until its address is read;
// the destructor asks it to end, and kills it when five seconds were not enough.
PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

bool PrivateBus::start(const QString &configFile, QString *error)
{
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon.start(u"dbus-daemon"_s,
                   {u"--config-file="_s + configFile, u"--nofork"_s, u"--print-address=1"_s});
    if (!m_daemon.waitForStarted(10000)) {
        *error = u"dbus-daemon does not start: "_s + m_daemon.errorString();
        return false;
    }
    // The address is the first line the daemon prints. It may arrive in parts, so the loop waits
    // for a whole line.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(10000)) {
            *error = u"dbus-daemon printed no address: "_s +
                     QString::fromLocal8Bit(m_daemon.readAllStandardError());
            return false;
        }
    }
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    return !m_address.isEmpty();
}

} // namespace depko::sim
