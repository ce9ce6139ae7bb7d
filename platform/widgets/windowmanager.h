// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

class QWidget;

namespace platform {

// Whether the window manager offers to minimise `window`, as it lists the actions it allows on
// it (_NET_WM_ALLOWED_ACTIONS on X11). A window that asked for no minimise button and is offered
// minimising anyway has a title bar with buttons it did not ask for. Empty where the platform
// does not tell (Wayland, no window manager, a window not yet managed).
std::optional<bool> windowManagerOffersMinimise(const QWidget *window);

} // namespace platform
