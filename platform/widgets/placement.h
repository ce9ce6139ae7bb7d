// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

class QWidget;

namespace platform {

// Puts a top-level window, already at its size, with its frame's top-left corner at `position`,
// or at the nearest place where the whole window is inside the available area of the screen
// there (platform::placeInside), guessing the frame the window manager will draw. Once the
// window has first been shown with its real frame, a window still partly off the screen is
// moved in.
void placeOnScreen(QWidget *window, QPoint position);

// Puts a top-level window, already at its size, with its frame in the middle of the available
// area of the screen it is on (placeOnScreen, the frame guessed the same way).
void centreOnScreen(QWidget *window);

} // namespace platform
