// SPDX-License-Identifier: MIT
#pragma once

#include "gatewaysettings.h"

#include <QCommandLineOption>
#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QIODevice;

// `Depko --send NUMBER [--from NAME] [TEXT]`: one message without a window, through the route
// the settings choose, under the rules the window applies.
namespace depko {

// --send, --from and --route, as --help lists them.
QList<QCommandLineOption> sendOptions();
// Whether the arguments ask for a send without a window.
bool isSendCommand(const QStringList &arguments);

struct SendCommandEnvironment
{
    Settings settings;
    QString bookPath;
    // The machine's primary local IPv4 address, as the window's connection watch reads it.
    std::function<std::optional<QString>()> localAddress;
    std::function<QDBusConnection()> modemBus;
    std::chrono::milliseconds modemDeadline{120'000};
};

// Runs the command line `arguments` (the first is the program). The text comes from the last
// argument, or from `input` when there is none or it is "-". Prints one line with the result on
// `out` and the reason of a failure on `err`. Returns 0 when the message went, 1 when it did
// not, 2 on bad usage.
int runSendCommand(const QStringList &arguments, QIODevice &input, QString &out, QString &err,
                   const SendCommandEnvironment &environment);

} // namespace depko
