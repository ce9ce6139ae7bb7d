// SPDX-License-Identifier: MIT
#include "secretpanel.h"

#include "core/credits.h"

#include <QMouseEvent>
#include <QPainter>

namespace depko {

// Scrolls text through a frame in place of its children. The running timer is itself the active
// state: setActive() starts and stops it, and each tick moves m_step on within creditsCycle() and
// asks for a repaint. paintEvent() then draws the lines downwards from firstLineTop(). A left
// click is only reported; switching is up to the receiver.
SecretPanel::SecretPanel(QWidget *parent) : QFrame(parent)
{
    m_timer.setInterval(60);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step =
            (m_step + 1) % creditsCycle(contentsRect().height(), lineHeight(), int(m_lines.size()));
        update();
    });
}

int SecretPanel::lineHeight() const
{
    return fontMetrics().height();
}

int SecretPanel::firstLineTop() const
{
    return contentsRect().top() +
           creditsTop(m_step, contentsRect().height(), lineHeight(), int(m_lines.size()));
}

void SecretPanel::setActive(bool active)
{
    // A second activation would clear m_hidden and find no visible children, so the hidden ones
    // would never be shown again.
    if (active == isActive())
        return;
    if (active) {
        m_step = 0;
        m_hidden.clear();
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Only children visible now are noted, so one that was already hidden stays hidden
            // afterwards.
            if (child->isVisible()) {
                m_hidden.append(child);
                child->hide();
            }
        }
        m_timer.start();
    } else {
        m_timer.stop();
        for (const QPointer<QWidget> &child : std::as_const(m_hidden)) {
            // The QPointer is null if the child was deleted in the meantime.
            if (child)
                child->show();
        }
        m_hidden.clear();
    }
    update();
}

void SecretPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!isActive())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    int top = firstLineTop();
    for (const QString &line : std::as_const(m_lines)) {
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight()), Qt::AlignHCenter,
                         line);
        top += lineHeight();
    }
}

void SecretPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace depko
