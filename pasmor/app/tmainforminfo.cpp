// SPDX-License-Identifier: MIT
// The info line: screen, pixels, scale, refresh, pattern and the moving bar's pace.
#include "tmainform.h"

#include "refreshrate.h"

#include <QLabel>
#include <QLocale>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace pasmor {

// The visibility changes first, because refreshInfo returns at once while the line is hidden; in
// the other order it would appear with old text.
void TMainForm::toggleInfoLine()
{
    m_info->setVisible(m_info->isHidden());
    refreshInfo();
}

QString TMainForm::infoText() const
{
    const QScreen *display = screen();
    const QSize pixels = deviceSize();
    QString text = u"%1  %2×%3  skala %4  %5  %6"_s.arg(display ? display->name() : QString())
                       .arg(pixels.width())
                       .arg(pixels.height())
                       .arg(QLocale(QLocale::Polish).toString(devicePixelRatioF(), 'g', 3))
                       .arg(refreshText(display))
                       .arg(patternName(patternSequence().value(currentPattern())));
    if (m_movingBar) {
        text += u"  %1 px/s  %2 px  pominięte klatki: %3"_s.arg(m_clock.speed())
                    .arg(m_clock.step())
                    .arg(m_clock.skipped());
        if (!m_clock.synchronised())
            text += u"  bez synchronizacji"_s;
    }
    return text;
}

// The window's own screen uses the stored rate, other screens are asked directly. The measured
// interval is in nanoseconds: 16,666,667 gives 60 Hz. A missing, zero or negative rate is shown as
// unknown.
QString TMainForm::refreshText(const QScreen *display) const
{
    std::optional<double> rate =
        display == screen() ? m_reportedRate : reportedRefreshRate(display);
    // The moving bar, paced by the display, measures the rate more closely than it is told.
    if (display == screen() && m_movingBar && m_clock.synchronised() && m_clock.measured())
        rate = 1e9 / double(m_clock.interval());
    if (!rate || *rate <= 0)
        return u"odświeżanie nieznane"_s;
    return u"%1 Hz"_s.arg(QLocale(QLocale::Polish).toString(*rate, 'f', 0));
}

void TMainForm::refreshInfo()
{
    if (m_info->isHidden())
        return;
    const QString text = infoText();
    // Text that has not changed skips the new layout, which matters as this runs after every drawn
    // pattern.
    if (m_info->text() != text) {
        m_info->setText(text);
        m_info->adjustSize();
    }
    // Done even for unchanged text, since a sibling may have been raised over the line in the
    // meantime.
    m_info->raise();
}

} // namespace pasmor
