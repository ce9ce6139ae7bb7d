// SPDX-License-Identifier: MIT
#include "pushbutton.h"

#include <QKeyEvent>

namespace depko {

// Clicks once for each press of Return or Enter, the keypad's included, and swallows auto-repeat;
// with Shift, Ctrl or Alt the key goes to QPushButton.
void PushButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace depko
