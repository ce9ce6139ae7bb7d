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
    // The window owns the check, which therefore goes with it if it is never shown.
    explicit FirstShowCheck(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            // Later showings are not checked, so a user's own placement is kept.
            window->removeEventFilter(this);
            // With the window as context, the call is dropped if the window is destroyed first.
            // The lambda uses nothing of this object, which may be gone by then.
            QTimer::singleShot(frameDelay, window, [window] {
                QScreen *shown = window->screen();
                if (!shown)
                    return;
                const QRect frame = window->frameGeometry();
                const QPoint inside = placeInside(frame, shown->availableGeometry());
                if (inside != frame.topLeft())
                    window->move(inside);
            });
            // Deletion waits for the event loop because this object's own eventFilter is still
            // running.
            deleteLater();
        }
        return false;
    }
};

QMargins frameOf(const QWidget *window)
{
    // Margins that are all zero count as not yet known and give way to the usual frame.
    if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        return window->windowHandle()->frameMargins();
    return usualFrame;
}

} // namespace

void placeOnScreen(QWidget *window, QPoint position)
{
    // A position on no screen, such as one saved for a monitor since removed, falls back to the
    // primary screen.
    QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(position);
        return;
    }
    // With the usual frame, a 400 x 300 window counts as 408 x 332.
    const QRect frameRect(position, window->size().grownBy(frameOf(window)));
    window->move(placeInside(frameRect, screen->availableGeometry()));
    // The frame above may be a guess, so the real one is measured after the next show event.
    new FirstShowCheck(window);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen) {
        placeOnScreen(window, window->pos());
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize framed = window->size().grownBy(frameOf(window));
    // On a 1920 x 1080 area at (0, 0), a 408 x 332 frame goes to (756, 374).
    placeOnScreen(window, QPoint(area.x() + (area.width() - framed.width()) / 2,
                                 area.y() + (area.height() - framed.height()) / 2));
}

} // namespace platform
