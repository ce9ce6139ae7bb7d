// SPDX-License-Identifier: MIT
#include "messageview.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace alert {

MessageView::MessageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Window);
}

void MessageView::setText(const QString &text)
{
    m_text = text;
    m_laidOutWidth = -1;
    updateScrollRange();
    viewport()->update();
}

qreal MessageView::measure(QStringView character) const
{
    const QFontMetricsF metrics(font());
    if (character.size() != 1)
        return metrics.horizontalAdvance(character.toString());
    if (m_advances.empty())
        m_advances.assign(0x10000, -1.0f);
    return m_advances[character[0].unicode()] = float(metrics.horizontalAdvance(character[0]));
}

qreal MessageView::naturalWidth() const
{
    qreal widest = 0;
    qreal used = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'\n') {
            widest = std::max(widest, used);
            used = 0;
            continue;
        }
        const qsizetype length = m_text[i].isHighSurrogate() && i + 1 < m_text.size() ? 2 : 1;
        used += advance(QStringView(m_text).mid(i, length));
        i += length - 1;
    }
    return std::max(widest, used);
}

int MessageView::heightForTextWidth(int width)
{
    layOut(width);
    return int(
        std::min<qint64>(qint64(m_starts.size()) * fontMetrics().lineSpacing(), INT_MAX / 2));
}

QList<QStringView> MessageView::shownLines()
{
    layOut(viewport()->width());
    QList<QStringView> lines;
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        const qsizetype end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
        lines << QStringView(m_text).mid(m_starts[i], end - m_starts[i]);
    }
    return lines;
}

void MessageView::layOut(int width)
{
    width = std::max(width, 1);
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    m_starts = breakLines(m_text, width, [this](QStringView c) { return advance(c); });
}

void MessageView::updateScrollRange()
{
    if (!isVisible())
        return; // laid out once the view has its final width
    layOut(viewport()->width());
    const int lineSpacing = fontMetrics().lineSpacing();
    const int total = int(std::min<qint64>(qint64(m_starts.size()) * lineSpacing, INT_MAX / 2));
    const int page = viewport()->height();
    verticalScrollBar()->setRange(0, std::max(0, total - page));
    verticalScrollBar()->setSingleStep(lineSpacing);
    verticalScrollBar()->setPageStep(std::max(page, lineSpacing));
}

void MessageView::paintEvent(QPaintEvent *)
{
    updateScrollRange();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const int lineSpacing = metrics.lineSpacing();
    const int offset = verticalScrollBar()->value();
    const std::size_t first = std::size_t(offset / lineSpacing);
    int y = int(first) * lineSpacing - offset;
    for (std::size_t i = first; i < m_starts.size() && y < viewport()->height(); ++i) {
        qsizetype end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
        if (end > m_starts[i] && m_text[end - 1] == u'\n')
            --end;
        painter.drawText(QPointF(0, y + metrics.ascent()),
                         QStringView(m_text).mid(m_starts[i], end - m_starts[i]).toString());
        y += lineSpacing;
    }
}

void MessageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Laid out when painted: a box may resize its view several times before it is seen.
    viewport()->update();
}

void MessageView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_advances.clear();
        m_laidOutWidth = -1;
        updateScrollRange();
    }
}

} // namespace alert
