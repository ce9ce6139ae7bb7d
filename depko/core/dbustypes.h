// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusObjectPath>
#include <QMap>
#include <QString>
#include <QVariantMap>

// The D-Bus types of the modem service that Qt does not know by itself.
namespace depko {

// Each object's interfaces with their properties, as the service's object list gives them.
using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;

// Makes the types above known to Qt's D-Bus marshalling; call before the first call that uses
// them (repeated calls do nothing).
void registerModemTypes();

} // namespace depko
