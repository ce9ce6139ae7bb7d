// SPDX-License-Identifier: MIT
#pragma once

#include "platform/commandline.h"

namespace sygnaturki {

// The command line of Dorezeduva: its name and version, its menu entry's id, its per-user
// folder (--user-folder) and what --help says about the files.
platform::CommandLine programCommandLine();

} // namespace sygnaturki
