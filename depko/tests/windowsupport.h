// SPDX-License-Identifier: MIT
#pragma once

#include "app/tform1.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace testsupport {

// A window that reaches nothing: gateways on a closed local port, a fixed local address, every
// question answered yes, no modem bus, and the contact book at bookPath.
inline depko::TForm1::Environment offlineEnvironment(const QString &bookPath)
{
    using namespace Qt::StringLiterals;
    depko::TForm1::Environment env;
    env.gateways = {"127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "a@b.pl"};
    env.localAddress = [] { return std::optional<QString>(u"192.168.0.5"_s); };
    env.confirm = [](const QString &) { return true; };
    env.bookPath = bookPath;
    env.modemBus = [] { return QDBusConnection(u"none"_s); };
    return env;
}

} // namespace testsupport
