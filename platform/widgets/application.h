// SPDX-License-Identifier: MIT
#pragma once

#include "platform/commandline.h"

namespace platform {

// What every program does once its application object exists: names itself (version, the menu
// entry's id, which the window system shows as the window class), speaks Polish in Qt's own
// dialogs and menus, and with --user-folder works in the user's own folder. Returns false after
// one line on standard error when that folder can't be had; the program then ends with status 1.
bool startApplication(const CommandLine &commandLine);

// Loads Qt's Polish texts for its own dialogs, buttons and context menus.
void installPolishTranslations();

} // namespace platform
