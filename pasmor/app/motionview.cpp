// SPDX-License-Identifier: MIT
#include "motionview.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>

#include <cmath>

namespace pasmor {

// Keeps a chain of frames going while the bar runs. A repaint leads to paintGL(), the swap to
// framePresented(), and that emits presented() and, when synchronised, asks for the next repaint;
// otherwise the precise timer does the asking. The surface format is set here because it must be
// in place before the widget gets its OpenGL context.
MotionView::MotionView(QWidget *parent) : QOpenGLWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("motionView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QSurfaceFormat format = this->format();
    format.setSwapInterval(1);
    setFormat(format);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { update(); });
    connect(this, &QOpenGLWidget::frameSwapped, this, &MotionView::framePresented);
}

bool MotionView::available()
{
    // Tried once and remembered for the whole run, so the first call must come after the
    // application object is created.
    static const bool usable = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            QGuiApplication::platformName() == QLatin1String("minimal"))
            return false;
        QOpenGLContext context;
        return context.create();
    }();
    return usable;
}

void MotionView::showBar(int position, int width)
{
    m_position = position;
    m_width = width;
    update();
}

void MotionView::setPacing(bool synchronised, double intervalMs)
{
    m_synchronised = synchronised;
    if (synchronised) {
        m_timer->stop();
        return;
    }
    // Rounded to whole milliseconds: 16.67 becomes 17. The lower bound of 1 avoids a zero
    // interval, which would fire on every pass of the event loop.
    m_timer->setInterval(std::max(1, int(std::lround(intervalMs))));
    if (m_running)
        m_timer->start();
}

void MotionView::setRunning(bool running)
{
    m_running = running;
    if (running && !m_synchronised)
        m_timer->start();
    else
        m_timer->stop();
    if (running)
        update();
}

void MotionView::initializeGL()
{
    initializeOpenGLFunctions();
}

void MotionView::paintGL()
{
    const qreal ratio = devicePixelRatioF();
    const int w = int(std::lround(width() * ratio));
    const int h = int(std::lround(height() * ratio));
    // The scissor also limits glClear, so it must be off for the black background.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_width <= 0 || w <= 0)
        return;
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 1);
    // The second modulo handles negative positions: -30 in a width of 100 gives -30, then 70.
    const int start = ((m_position % w) + w) % w;
    glScissor(start, 0, std::min(m_width, w - start), h);
    glClear(GL_COLOR_BUFFER_BIT);
    // With w 100, start 90 and a bar of 30, ten columns are drawn at 90 and the other 20 at 0.
    if (start + m_width > w) { // wraps round to the left edge
        glScissor(0, 0, start + m_width - w, h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void MotionView::framePresented()
{
    // Repaints made while stopped are swapped too, but must not be announced.
    if (!m_running)
        return;
    emit presented();
    // With the display's refresh the next frame is asked for at once: it waits for the swap.
    if (m_synchronised)
        update();
}

} // namespace pasmor
