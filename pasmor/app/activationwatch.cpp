// SPDX-License-Identifier: MIT
#include "activationwatch.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace pasmor {
namespace {

// Watches each change of the application's focus window and emits activated() when the watched
// window gains it from another of the program's windows, or for the first time. A null window, a
// pop-up, a tool tip or a marked window returns early and leaves the remembered window as it was.
const char OutsideProgram[] = "pasmorOutsideProgram";

bool passesOver(QWindow *window)
{
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return true;
    // The mark sits on the widget, not on its QWindow, so the owner is looked up among the
    // top-level widgets.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window](QWidget *widget) {
        return widget->windowHandle() == window && widget->property(OutsideProgram).toBool();
    });
}

} // namespace

ActivationWatch::ActivationWatch(QWidget *window) : QObject(window), m_window(window)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ActivationWatch::focusWindowChanged);
}

void ActivationWatch::markOutsideProgram(QWidget *window)
{
    window->setProperty(OutsideProgram, true);
}

void ActivationWatch::focusWindowChanged(QWindow *now)
{
    // Leaving for another program keeps the memory of which window of ours was active.
    if (!now || passesOver(now))
        return;
    if (now == m_window->windowHandle() && (!m_seen || m_last != now))
        emit activated();
    m_last = now;
    m_seen = true;
}

} // namespace pasmor
