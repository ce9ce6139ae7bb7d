// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The gateways are built in; a settings file may point them elsewhere at start.
namespace depko {

// The gateways the program was built with.
Gateways builtInGateways();

// Which way a message leaves: the network's web gateway, or a modem of the system's modem service.
enum class SendRoute
{
    Gateways,
    Modem
};
std::optional<SendRoute> parseRoute(QStringView name); // "gateways" or "modem"

struct SendSettings
{
    SendRoute route = SendRoute::Gateways;
    QString modem; // equipment identifier or D-Bus path; empty: the first modem with messaging
};

struct Settings
{
    Gateways gateways;
    SendSettings send;
};

// $XDG_CONFIG_HOME/kalwex/Depko.conf (by default ~/.config/kalwex/Depko.conf).
QString gatewaySettingsPath();

// "name" or "name:port": a DNS name or IPv4 address, or an IPv6 address in brackets; the port
// 1 to 65535. Nothing else, since the value goes on the Host line as it is. Split by the HTTP
// client's own parseHostPort, so the settings accept only what the client reads the same way.
bool isValidGatewayHost(QByteArrayView host);
// A plain address (local part "@" domain) with nothing that could break the form it goes in.
bool isValidMailAddress(QByteArrayView address);

// An equipment identifier (letters, digits, ".", "_", ":" and "-") or a D-Bus object path.
bool isValidModemName(QStringView modem);

// The whole file laid over `defaults`: [gateways] as below, and [send] with route (gateways or
// modem) and modem. A bad value keeps the default; it, and every group or key the program does
// not know, adds one Polish line naming the file to `problems`.
Settings readSettings(const QString &path, Settings defaults, QStringList *problems);

// The [gateways] group of the INI file at `path` (keys plus, era_page, era_send, idea,
// plus_mail) laid over `defaults`. A missing file or key keeps the default; a value that is not
// valid keeps it too and adds one Polish line naming the file, key and value to `problems`.
Gateways readGatewaySettings(const QString &path, Gateways defaults, QStringList *problems);

} // namespace depko
