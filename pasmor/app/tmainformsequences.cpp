// SPDX-License-Identifier: MIT
// Showing a pattern of the keyboard order, and the two sequences that run on their own: the
// dead-pixel cycle and the moving bar.
#include "tmainform.h"

#include "controlpictureview.h"
#include "core/colours.h"
#include "core/patterns.h"
#include "motionview.h"

#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace pasmor {

int TMainForm::currentPattern() const
{
    if (ImageKontr->isVisible())
        return 0;
    return std::max(0, sequenceIndex(lastPattern()));
}

void TMainForm::stepPattern(int delta)
{
    showPattern(steppedIndex(currentPattern(), delta));
}

void TMainForm::showPattern(int index)
{
    const QList<PatternEntry> &sequence = patternSequence();
    if (index < 0 || index >= sequence.size())
        return;
    showEntry(sequence[index]);
}

void TMainForm::showEntry(const PatternEntry &entry)
{
    switch (entry.kind) {
    case PatternKind::ControlPicture:
        ToolButKontrClick();
        break;
    case PatternKind::Bars:
        ToolButKolorClick();
        break;
    case PatternKind::GreySteps:
        ToolButGrayClick();
        break;
    case PatternKind::Raster: {
        // As the panel would draw it: its orientation and spacing buttons pressed.
        QToolButton *orientation = entry.orientation == Grid              ? SpeedGrid
                                   : entry.orientation == HorizontalLines ? SpeedHorizontal
                                                                          : SpeedVertical;
        orientation->setChecked(true);
        const QList<QToolButton *> spacings{SpeedButton1, SpeedButton2,  SpeedButton3,
                                            SpeedButton6, SpeedButton20, SpeedButton50};
        const auto *step = std::find(std::begin(RasterSteps), std::end(RasterSteps), entry.value);
        if (step != std::end(RasterSteps))
            spacings[step - std::begin(RasterSteps)]->click();
        break;
    }
    case PatternKind::ColourField:
        Kolor(quint8(entry.value));
        break;
    case PatternKind::Ramp:
        Ramp(QRgb(entry.value));
        break;
    case PatternKind::Steps:
        Steps(entry.value);
        break;
    case PatternKind::Checkerboard:
        Checkerboard();
        break;
    case PatternKind::WhiteRaster:
        WhiteRaster(entry.orientation, qint8(entry.value));
        break;
    case PatternKind::Uniform:
        Uniform(entry.value);
        break;
    case PatternKind::DeadPixels:
        startDeadPixels();
        break;
    case PatternKind::MovingBar:
        startMovingBar();
        break;
    case PatternKind::Gamma:
        Gamma();
        break;
    case PatternKind::Levels:
        Levels(entry.value);
        break;
    case PatternKind::Bars75:
        Bars75();
        break;
    case PatternKind::Subpixels:
        Subpixels(entry.orientation == HorizontalLines);
        break;
    case PatternKind::Geometry:
        Geometry();
        break;
    case PatternKind::Overscan:
        Overscan();
        break;
    case PatternKind::ZonePlate:
        ZonePlate();
        break;
    case PatternKind::AnyColour:
        // From the keyboard, the colour chosen last; the menu item opens the dialog.
        AnyColour(anyColour());
        break;
    }
}

void TMainForm::stopSequences()
{
    m_deadPixels->stop();
    m_deadPixelsPaused = false;
    m_movingBar = false;
    m_barPaused = false;
    if (m_motion) {
        m_motion->setRunning(false);
        m_motion->hide();
    }
}

bool TMainForm::deadPixelsRunning() const
{
    return m_deadPixels->isActive();
}

void TMainForm::setDeadPixelPeriod(int milliseconds)
{
    m_deadPixels->setInterval(milliseconds);
}

void TMainForm::startDeadPixels()
{
    startPattern();
    m_lastPattern = {PatternKind::DeadPixels};
    showDeadPixelPhase(0);
    m_deadPixels->start();
}

void TMainForm::deadPixelTick()
{
    showDeadPixelPhase(m_deadPixelPhase + 1);
}

void TMainForm::showDeadPixelPhase(int phase)
{
    m_deadPixelPhase = (phase % DeadPixelPhases + DeadPixelPhases) % DeadPixelPhases;
    const QRgb colour = deadPixelColour(m_deadPixelPhase);
    drawPattern(colour, [colour](Surface surface) { fillSurface(surface, colour); });
}

void TMainForm::startMovingBar()
{
    startPattern();
    m_lastPattern = {PatternKind::MovingBar};
    m_barPosition = 0;
    m_barFrames = 0;
    m_barPaused = false;
    m_clock.restart();
    m_clock.setReportedRate(m_reportedRate.value_or(0));
    // Frames wait for the display only through OpenGL, and only where the display says how
    // often it refreshes (a virtual X server does not, and does not wait either).
    m_clock.setSynchronised(m_motion && m_reportedRate.has_value());
    drawPattern(colours::Black, [](Surface surface) { paintMovingBar(surface, 0); });
    m_movingBar = true;
    if (m_motion) {
        m_motion->setGeometry(rect());
        m_motion->lower();
        m_motion->show();
        m_motion->setPacing(m_clock.synchronised(), double(m_clock.interval()) / 1e6);
        drawBar();
        m_motion->setRunning(true);
    } else if (QWindow *window = windowHandle()) {
        window->requestUpdate();
    }
    refreshInfo();
}

void TMainForm::pauseBar(bool paused)
{
    m_barPaused = paused;
    if (m_motion && m_motion->isVisible()) {
        m_motion->setRunning(!paused);
    } else if (!paused) {
        m_clock.restart(); // the pause is no late frame
        if (QWindow *window = windowHandle())
            window->requestUpdate();
    }
    refreshInfo();
}

void TMainForm::drawBar()
{
    const int width = deviceSize().width();
    if (m_motion && m_motion->isVisible()) {
        m_motion->showBar(m_barPosition, movingBarWidth(width));
        return;
    }
    const int position = m_barPosition;
    drawPattern(colours::Black, [position](Surface surface) { paintMovingBar(surface, position); });
}

void TMainForm::advanceBar()
{
    const int width = deviceSize().width();
    if (!m_movingBar || m_barPaused || width <= 0)
        return;
    const int from = m_barPosition;
    m_barPosition = (m_barPosition + m_clock.presented()) % width;
    ++m_barFrames;
    if (m_motion && m_motion->isVisible()) {
        // A display that says it refreshes but presents far faster does not wait for it: the
        // frames then come from a timer at its rate.
        if (m_clock.synchronised() && m_clock.measured() && m_reportedRate &&
            double(m_clock.interval()) * *m_reportedRate < 0.6e9) {
            m_clock.setSynchronised(false);
            m_motion->setPacing(false, 1000.0 / *m_reportedRate);
        }
        drawBar();
        refreshInfo();
        return;
    }
    if (!m_patternShown || m_pattern.size() != deviceSize()) {
        // Repainted meanwhile (the panel hidden, a new size): the bar is drawn afresh.
        drawBar();
    } else {
        moveBar(surfaceOf(m_pattern), from, m_barPosition);
        // Only the columns of the old and the new bar change.
        const qreal ratio = m_pattern.devicePixelRatio();
        const int bar = movingBarWidth(width);
        for (int start : {from, m_barPosition}) {
            const int left = qFloor(start / ratio);
            const int right = qCeil((start + bar) / ratio);
            update(QRect(left, 0, right - left + 1, height()));
            if (start + bar > width) // wraps round to the left edge
                update(QRect(0, 0, qCeil((start + bar - width) / ratio) + 1, height()));
        }
        refreshInfo();
    }
    if (QWindow *window = windowHandle())
        window->requestUpdate();
}

} // namespace pasmor
