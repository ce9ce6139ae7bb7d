// SPDX-License-Identifier: MIT
#include "recordbox.h"

#include "messageview.h"

#include "platform/widgets/placement.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace alert {
namespace {

// Room the window manager's frame takes around the box, and its title bar's icon and buttons
// beside the caption.
constexpr QSize frameRoom(16, 40);
constexpr int captionRoom = 120;
// Longer texts never go to the label: laying them out there costs more than the view.
constexpr qsizetype labelTextLimit = 4096;

// The width a wrapped label takes in a box on a screen of this width, and the widest the
// message box lets itself be.
int labelWrapWidth(int screenWidth)
{
    return std::min(screenWidth / 2, 500);
}

int widestBox(int screenWidth)
{
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// The labels the box's layout holds, with the one to skip (the caption) left out.
template<class Test> QLabel *laidOutLabel(const QWidget *box, const QLabel *skip, Test &&test)
{
    QLayout *layout = box->layout();
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
        if (label && label != skip && test(label))
            return label;
    }
    return nullptr;
}

} // namespace

RecordBox::RecordBox(QWidget *parent) : platform::MessageBox(parent) {}

MessageView *RecordBox::messageView() const
{
    return m_view;
}

QLabel *RecordBox::captionLabel() const
{
    return m_caption;
}

QSize RecordBox::sizeLimit() const
{
    return screen()->availableGeometry().size() - frameRoom;
}

QLabel *RecordBox::textLabel() const
{
    const QString shown = text();
    return laidOutLabel(this, m_caption, [&shown](const QLabel *label) {
        return label->pixmap().isNull() && label->text() == shown;
    });
}

QLabel *RecordBox::iconLabel() const
{
    return laidOutLabel(this, m_caption,
                        [](const QLabel *label) { return !label->pixmap().isNull(); });
}

QDialogButtonBox *RecordBox::buttonBox() const
{
    const QList<QAbstractButton *> all = buttons();
    return all.isEmpty() ? nullptr : qobject_cast<QDialogButtonBox *>(all.first()->parentWidget());
}

int RecordBox::captionWidth() const
{
    QFont font = this->font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(windowTitle()) + captionRoom;
}

bool RecordBox::labelCanHold() const
{
    const QString message = text();
    if (message.size() > labelTextLimit)
        return false;
    const QLabel *label = textLabel();
    if (!label)
        return false;
    // The label wraps at spaces only: a longer word would be cut off.
    const QFontMetrics metrics = label->fontMetrics();
    const int room = labelWrapWidth(screen()->availableGeometry().width()) -
                     2 * std::max(label->indent(), 0) - label->contentsMargins().left() -
                     label->contentsMargins().right() - 10;
    for (const QStringView word : QStringView(message).tokenize(u' ', Qt::SkipEmptyParts)) {
        for (const QStringView line : word.tokenize(u'\n', Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(line.toString()) > room)
                return false;
        }
    }
    return true;
}

void RecordBox::useView()
{
    QLabel *label = textLabel();
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!label || !grid)
        return;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    m_view = new MessageView(this);
    m_view->setText(text());
    m_view->setContentsMargins(label->contentsMargins());
    grid->addWidget(m_view, row, column, rowSpan, columnSpan);
    label->hide();
    if (isVisible())
        m_view->show();
}

void RecordBox::showCaption()
{
    QLayout *grid = layout();
    if (!grid)
        return;
    m_caption = new QLabel(this);
    m_caption->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // Its width is the box's, never the other way round.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const QMargins margins = grid->contentsMargins();
    m_caption->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    const int room = sizeLimit().width() - margins.left() - margins.right();
    m_caption->setText(QFontMetrics(bold).elidedText(windowTitle(), Qt::ElideRight, room));
    // Above everything else, across the whole box.
    grid->setMenuBar(m_caption);
}

void RecordBox::setVisible(bool visible)
{
    // Showing lays the box out before the show event: a long text must have left the label and
    // a long caption have its place by then.
    if (visible && !isVisible()) {
        const int widest = sizeLimit().width();
        if (!m_caption && captionWidth() > widest)
            showCaption();
        if (QDialogButtonBox *buttons = buttonBox()) {
            const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
            buttons->setMinimumWidth(std::min(captionWidth(), widest) - margins.left() -
                                     margins.right());
        }
        if (!m_view && !labelCanHold())
            useView();
    }
    platform::MessageBox::setVisible(visible);
}

bool RecordBox::event(QEvent *event)
{
    const bool result = platform::MessageBox::event(event);
    // A message box sizes itself anew on every layout request, as wide as its caption asks even
    // past the screen's edge.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        keepWithinLimit();
    return result;
}

void RecordBox::keepWithinLimit()
{
    const int widest = sizeLimit().width();
    if (width() <= widest || !layout())
        return;
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(widest)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(widest, height);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

void RecordBox::showEvent(QShowEvent *event)
{
    // The message box takes its size here.
    platform::MessageBox::showEvent(event);
    keepWithinLimit();
    if (!m_view && height() > sizeLimit().height())
        useView();
    if (m_view)
        sizeView();
    platform::centreOnScreen(this);
}

void RecordBox::sizeView()
{
    const QSize limit = sizeLimit();
    const auto relayOut = [this] {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    };

    // Text as wide as a wrapped label's, wider only when it has to scroll anyway.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const QMargins margins = grid->contentsMargins();
    const QLabel *icon = iconLabel();
    const QDialogButtonBox *buttons = buttonBox();
    const QSize chrome(
        margins.left() + margins.right() +
            (icon && !icon->isHidden() ? icon->sizeHint().width() + grid->horizontalSpacing() : 0),
        margins.top() + margins.bottom() +
            (buttons ? buttons->sizeHint().height() + grid->verticalSpacing() : 0) +
            (m_caption ? m_caption->sizeHint().height() : 0));
    const int screenWidth = screen()->availableGeometry().width();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int widest = std::min(limit.width(), widestBox(screenWidth)) - chrome.width() - scrollBar;
    const int tallest = limit.height() - chrome.height();

    const qreal natural = m_view->naturalWidth();
    int textWidth = std::min<int>(std::ceil(natural) + 1, labelWrapWidth(screenWidth));
    // A rough count of lines spares a second layout when the text will scroll anyway.
    const bool surelyTall =
        natural / textWidth * m_view->fontMetrics().lineSpacing() > 2 * limit.height();
    if (surelyTall)
        textWidth = std::max(textWidth, widest);
    int textHeight = m_view->heightForTextWidth(textWidth);
    if (!surelyTall && textHeight > tallest)
        textHeight = m_view->heightForTextWidth(textWidth = std::max(textWidth, widest));
    const bool scrolls = textHeight > tallest;
    m_view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_view->setMinimumSize(textWidth + (scrolls ? scrollBar : 0), std::min(textHeight, tallest));
    relayOut();

    // The box is kept within the limit, so what the layout asks for tells whether the frame
    // around the text took more room than thought.
    const QSize needed = grid->totalMinimumSize().expandedTo(size());
    if (needed.height() > limit.height() || needed.width() > limit.width()) {
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_view->setMinimumSize(
            std::max(m_view->minimumWidth() - std::max(needed.width() - limit.width(), 0),
                     scrollBar + 1),
            std::max(m_view->minimumHeight() - std::max(needed.height() - limit.height(), 0),
                     m_view->fontMetrics().lineSpacing()));
        relayOut();
    }
}

} // namespace alert
