// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include <thread>

namespace platform {

// The windows' own font: MS Sans Serif at 11 pixels, or the nearest narrow face at hand, so
// captions fit the controls' design sizes.
QFont windowFont();

// The font with only those of its families that are installed, when any is: a missing family
// sends the look-up through the system's fallback search, which costs start-up time and memory,
// while the first installed family is the one chosen either way.
QFont withInstalledFamilies(QFont font);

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
