// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include <thread>

namespace platform {

// The windows' own font: MS Sans Serif at 11 pixels, or the nearest narrow face at hand, so
// captions fit the controls' design sizes. It names only the face it is drawn in
// (withFirstInstalledFamily), so the application must exist.
QFont windowFont();

// The font naming only the first of its families that is installed, or the font as it was when
// none is (for the system to find a near face). That family is the one drawn either way, but a
// missing family sends the look-up through the system's alias search, and a second family makes
// Qt build the fallback list for missing letters at once: both cost start-up time and memory.
// A family installed by several foundries counts whatever foundry Qt lists it under.
QFont withFirstInstalledFamily(QFont font);

// Reads the system's font configuration on a thread of its own while the program connects to
// the display and builds its windows' frames, so that the first font look-up finds it done.
// Create it before the QApplication and call wait() once the QApplication exists, before any
// font is used: the system's font library is safe to share between threads, but two threads
// reading the configuration at once would both do the whole work.
class FontConfigurationLoader
{
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader &) = delete;
    FontConfigurationLoader &operator=(const FontConfigurationLoader &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
