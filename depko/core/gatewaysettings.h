// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The gateways are built in; a settings file may point them elsewhere at start.
namespace depko {

// The gateways the program was built with.
Gateways builtInGateways();

// $XDG_CONFIG_HOME/kalwex/Depko.conf (by default ~/.config/kalwex/Depko.conf).
QString gatewaySettingsPath();

// "name" or "name:port": a DNS name or IPv4 address, or an IPv6 address in brackets; the port
// 1 to 65535. Nothing else, since the value goes on the Host line as it is.
bool isValidGatewayHost(QByteArrayView host);
// A plain address (local part "@" domain) with nothing that could break the form it goes in.
bool isValidMailAddress(QByteArrayView address);

// The [gateways] group of the INI file at `path` (keys plus, era_page, era_send, idea,
// plus_mail) laid over `defaults`. A missing file or key keeps the default; a value that is not
// valid keeps it too and adds one Polish line naming the file, key and value to `problems`.
Gateways readGatewaySettings(const QString &path, Gateways defaults, QStringList *problems);

} // namespace depko
