// SPDX-License-Identifier: MIT
#pragma once

namespace depko {

// Screen readers see the banner and the credits panel as the buttons they act as, with a press
// action that clicks them. Call once the application exists; repeated calls do nothing.
void installAccessibility();

} // namespace depko
