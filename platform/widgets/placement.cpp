// SPDX-License-Identifier: MIT
#include "platform/widgets/placement.h"

#include "platform/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// The frame a window manager usually draws, until the real one is known.
constexpr QMargins usualFrame{4, 28, 4, 4};
// How long a window manager is given to frame a newly shown window.
constexpr int frameDelay = 250;

// Checks its window, the parent, once after the window's first showing.
class FirstShowCheck : public QObject
{
public:
    explicit FirstShowCheck(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(frameDelay, window, [window] {
                QScreen *shown = window->screen();
                if (!shown)
                    return;
                const QRect frame = window->frameGeometry();
                const QPoint inside = placeInside(frame, shown->availableGeometry());
                if (inside != frame.topLeft())
                    window->move(inside);
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void placeOnScreen(QWidget *window, QPoint position)
{
    QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(position);
        return;
    }
    QMargins frame = usualFrame;
    if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        frame = window->windowHandle()->frameMargins();
    const QRect frameRect(position, window->size().grownBy(frame));
    window->move(placeInside(frameRect, screen->availableGeometry()));
    new FirstShowCheck(window);
}

} // namespace platform
