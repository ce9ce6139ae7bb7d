// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Starting the program at login: a desktop entry in the user's autostart folder.
namespace alert {

// Where the entry lives: $XDG_CONFIG_HOME/autostart/<desktop id>.desktop.
QString autostartPath(const QString &desktopId);

// The entry that starts `program --user-folder` at login, in UTF-8, with the menu entry's icon.
QByteArray autostartEntry(const QString &desktopId, const QString &program);

// The program file as the Exec key of a desktop entry writes it: quoted where it holds a
// character the key reserves, with '%' doubled and backslashes escaped as the file's strings
// need.
QString execArgument(const QString &program);

// Writes the entry (making the folder) or removes it. Returns an empty text when done, otherwise
// one line saying why not.
QString setAutostart(bool on, const QString &desktopId, const QString &program);

} // namespace alert
