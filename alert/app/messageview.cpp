// SPDX-License-Identifier: MIT
#include "messageview.h"

#include "platform/widgets/wordwrap.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace alert {
namespace {

// The message as a screen reader reads it: the view's whole text, as its name and through the
// text interface, whichever the reader asks for.
class MessageViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MessageViewAccessible(MessageView *view)
        : QAccessibleWidget(view, QAccessible::StaticText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interface is the second base class, so its address differs from this; the cast
        // has to adjust the pointer before it becomes a void pointer.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return view()->text();
        return QAccessibleWidget::text(type);
    }

    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // endOffset is exclusive: 2 and 5 give the three characters at 2, 3 and 4.
        return view()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(view()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int startIndex, int) override { view()->scrollToOffset(startIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        // No attributes, and the offsets span the whole text: it is one run in a single format.
        return {};
    }

private:
    MessageView *view() const { return static_cast<MessageView *>(widget()); }
};

// Qt offers the factory other classes as well; nullptr leaves those to the other factories. The
// name compared includes the namespace, as the meta-object gives it.
QAccessibleInterface *accessibleMessageView(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(MessageView::staticMetaObject.className()) &&
        object->isWidgetType())
        return new MessageViewAccessible(static_cast<MessageView *>(object));
    return nullptr;
}

} // namespace

MessageView::MessageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // A static local is initialised once, so the factory is installed with the first view and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleMessageView);
        return true;
    }();
    Q_UNUSED(accessible);
    setFrameShape(QFrame::NoFrame);
    // Hidden bars still keep a range and a value, so keys and scrollToOffset work. RecordBox
    // switches the vertical one on when the text is too tall.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Window);
}

void MessageView::setText(const QString &text)
{
    m_text = text;
    // layOut never stores a width below 1, so -1 forces new line breaks. Without it an unchanged
    // width would keep the old text's line starts, which may lie past the new end.
    m_laidOutWidth = -1;
    updateScrollRange();
    viewport()->update();
}

// Fills the cache that advance reads. Only single UTF-16 units are kept; a surrogate pair is
// measured anew each time.
qreal MessageView::measure(QStringView character) const
{
    const QFontMetricsF metrics(font());
    if (character.size() != 1)
        return metrics.horizontalAdvance(character.toString());
    // One entry for each UTF-16 unit, made at first use. -1 marks a width not yet measured, as
    // advance takes values from 0 up as known.
    if (m_advances.empty())
        m_advances.assign(0x10000, -1.0f);
    return m_advances[character[0].unicode()] = float(metrics.horizontalAdvance(character[0]));
}

// Adds up single character widths, the same ones layOut breaks by. With characters 10 wide,
// "ab\ncde" gives 20 for the first line and returns 30.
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
        // A surrogate pair is one character and is measured whole; a high surrogate at the very
        // end of the text is taken alone.
        const qsizetype length = m_text[i].isHighSurrogate() && i + 1 < m_text.size() ? 2 : 1;
        used += advance(QStringView(m_text).mid(i, length));
        i += length - 1;
    }
    return std::max(widest, used);
}

int MessageView::heightForTextWidth(int width)
{
    layOut(width);
    // Multiplied in 64 bits and capped at half of INT_MAX, so that a huge number of lines can't
    // overflow and callers can still add to the result.
    return int(
        std::min<qint64>(qint64(m_starts.size()) * fontMetrics().lineSpacing(), INT_MAX / 2));
}

// The views point into m_text and last only until the text is changed. Unlike in paintEvent, a
// '\n' at the end of a line is kept.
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

void MessageView::scrollToOffset(qsizetype offset)
{
    layOut(viewport()->width());
    const auto line =
        std::upper_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin() - 1;
    verticalScrollBar()->setValue(int(std::max<qsizetype>(line, 0)) * fontMetrics().lineSpacing());
}

void MessageView::keyPressEvent(QKeyEvent *event)
{
    // Home and End (with Ctrl or without) go to the start and the end of the text, as in any
    // text a user reads.
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void MessageView::layOut(int width)
{
    width = std::max(width, 1);
    // Makes repeated calls cheap: painting, measuring and scrolling all come through here, and
    // breaking lines goes over the whole text.
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    m_starts = platform::breakLines(m_text, width, [this](QStringView c) { return advance(c); });
}

void MessageView::updateScrollRange()
{
    if (!isVisible())
        return; // laid out once the view has its final width
    layOut(viewport()->width());
    const int lineSpacing = fontMetrics().lineSpacing();
    const int total = int(std::min<qint64>(qint64(m_starts.size()) * lineSpacing, INT_MAX / 2));
    const int page = viewport()->height();
    // The value is the pixel row at the top of the viewport: 1000 pixels of text in a 300 pixel
    // page scroll from 0 to 700, and text that fits gets the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, total - page));
    verticalScrollBar()->setSingleStep(lineSpacing);
    verticalScrollBar()->setPageStep(std::max(page, lineSpacing));
}

void MessageView::paintEvent(QPaintEvent *)
{
    // resizeEvent only asks for a repaint, so the lines and the range are brought up to the
    // present width here, before the scroll value is read.
    updateScrollRange();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const int lineSpacing = metrics.lineSpacing();
    const int offset = verticalScrollBar()->value();
    const std::size_t first = std::size_t(offset / lineSpacing);
    // Zero or negative, for a line partly scrolled out. With a spacing of 20 and an offset of 50,
    // first is 2 and y is 40 - 50 = -10.
    int y = int(first) * lineSpacing - offset;
    for (std::size_t i = first; i < m_starts.size() && y < viewport()->height(); ++i) {
        qsizetype end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
        // The line break itself must not be drawn. The first test keeps an empty line from looking
        // at the character before its own start.
        if (end > m_starts[i] && m_text[end - 1] == u'\n')
            --end;
        // drawText takes the baseline, not the top of the line, hence the ascent.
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
        // Widths and line breaks both belong to the old font. The view's width may well be
        // unchanged, so layOut wouldn't notice by itself.
        m_advances.clear();
        m_laidOutWidth = -1;
        updateScrollRange();
    }
}

} // namespace alert
