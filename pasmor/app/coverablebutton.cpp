// SPDX-License-Identifier: MIT
#include "coverablebutton.h"

namespace pasmor {

// A change of the covered flag requests a repaint, and paintEvent then draws the button or
// nothing.
void CoverableButton::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    update();
}

void CoverableButton::paintEvent(QPaintEvent *event)
{
    if (!m_covered)
        QToolButton::paintEvent(event);
}

} // namespace pasmor
