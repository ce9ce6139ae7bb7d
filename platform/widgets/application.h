// SPDX-License-Identifier: MIT
#pragma once

#include "platform/commandline.h"

namespace platform {

// What every program does once its application object exists: names itself (its name is the X11
// window class, which menu entries give as StartupWMClass; the menu entry's id is the Wayland app
// id), speaks Polish in Qt's own dialogs and menus, and with --user-folder works in the user's own
// folder. Returns false after
// one line on standard error when that folder can't be had; the program then ends with status 1.
bool startApplication(const CommandLine &commandLine);

// Ends the program with `status` once its event loop is over and its windows are gone (their
// destructors have run). Under Wayland, Qt 6.4's client can hang for good while it stops its event
// threads at exit, when the compositor sends something just then (a key's release after the key
// that closed the last window): one thread waits for a read that another has abandoned. There the
// process ends without tearing the connection down, after flushing its standard streams; the
// compositor cleans up after a client that leaves. Elsewhere it returns `status`.
int leaveApplication(int status);

// Loads Qt's Polish texts for its own dialogs, buttons and context menus.
void installPolishTranslations();

} // namespace platform
