// SPDX-License-Identifier: MIT
#pragma once

#include "platform/commandline.h"

#include <QIcon>

namespace sygnaturki {

// The command line of Dorezeduva: its name and version, its menu entry's id, its per-user
// folder (--user-folder) and what --help says about the files.
platform::CommandLine programCommandLine();

// The window icon, 16 to 64 pixels, drawn from dist/org.narzedzia.Dorezeduva.svg beforehand and
// kept as raw RGBA pixels: decoding the SVG or a PNG at start would load every image format
// plugin, which costs start-up time and memory.
QIcon programIcon();

} // namespace sygnaturki
