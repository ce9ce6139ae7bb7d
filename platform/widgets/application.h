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

// Loads Qt's Polish texts for its own dialogs, buttons and context menus.
void installPolishTranslations();

} // namespace platform
