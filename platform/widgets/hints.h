// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace platform {

// A control's hint: shown as its tool tip and given to screen readers as its description. A
// control without a caption of its own (an edit field, a picture, a button with only an icon)
// also takes the hint's first line as its accessible name, so every control can be named.
void setHint(QWidget *control, const QString &hint);

} // namespace platform
