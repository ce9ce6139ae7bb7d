// SPDX-License-Identifier: MIT
// The keys of the pattern window.
#include "tmainform.h"

#include "controlpanel.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

namespace pasmor {

// A key patternKey does not know goes to QWidget, which ignores it and so lets it travel on.
void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (!patternKey(event))
        QWidget::keyPressEvent(event);
}

// The order of the checks decides what a key means. A dead-pixel cycle or a moving bar claims
// Space, and the arrows while held, before the arrows are read as steps through the sequence.
bool TMainForm::patternKey(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is dropped, so digits, + and - work from there too.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // + and - change the moving bar's speed; + takes Shift on many layouts.
    const bool speedKey = key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus;
    if (modifiers != Qt::NoModifier && !(speedKey && modifiers == Qt::ShiftModifier))
        return false;
    const bool deadPixels = m_lastPattern.kind == PatternKind::DeadPixels &&
                            (deadPixelsRunning() || m_deadPixelsPaused);
    const bool stepKey = key == Qt::Key_Right || key == Qt::Key_Left;
    const int direction = key == Qt::Key_Right ? 1 : -1;
    if (deadPixels && key == Qt::Key_Space) {
        m_deadPixelsPaused = !m_deadPixelsPaused;
        if (m_deadPixelsPaused)
            m_deadPixels->stop();
        else
            m_deadPixels->start();
        return true;
    }
    if (deadPixels && m_deadPixelsPaused && stepKey) {
        showDeadPixelPhase(m_deadPixelPhase + direction);
        return true;
    }
    if (m_movingBar && key == Qt::Key_Space) {
        pauseBar(!m_barPaused);
        return true;
    }
    if (m_movingBar && m_barPaused && stepKey) {
        const int width = std::max(1, deviceSize().width());
        // C++ keeps the sign of a remainder, hence the second round: from position 3, a step of 8
        // to the left at width 1920 gives -5, then 1915.
        m_barPosition = ((m_barPosition + direction * m_clock.step()) % width + width) % width;
        drawBar();
        refreshInfo();
        return true;
    }
    // Any other key ends the dead-pixel cycle on the colour it shows.
    m_deadPixels->stop();
    m_deadPixelsPaused = false;
    // In the order of the digit keys, so the index is the key's distance from Key_1: key 4 presses
    // SpeedButton6.
    const QList<QToolButton *> spacings{SpeedButton1, SpeedButton2,  SpeedButton3,
                                        SpeedButton6, SpeedButton20, SpeedButton50};
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        stepPattern(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        stepPattern(-1);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
        // Going through the button sets its down state and runs its command, just as the mouse
        // would.
        spacings[key - Qt::Key_1]->click();
        return true;
    case Qt::Key_H:
        if (CoolBar1->isHidden())
            SpeedButShowClick();
        else
            ToolButHideClick();
        return true;
    case Qt::Key_I:
        toggleInfoLine();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // The speed can be changed at any time, also before the bar is started.
        m_clock.faster();
        refreshInfo();
        return true;
    case Qt::Key_Minus:
        m_clock.slower();
        refreshInfo();
        return true;
    default:
        return false;
    }
}

} // namespace pasmor
