// SPDX-License-Identifier: MIT
#include "recordbox.h"

#include "messageview.h"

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

QLabel *textLabel(const QMessageBox *box)
{
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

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

} // namespace

RecordBox::RecordBox(QWidget *parent) : platform::MessageBox(parent) {}

MessageView *RecordBox::messageView() const
{
    return m_view;
}

QSize RecordBox::sizeLimit() const
{
    return screen()->availableGeometry().size() - frameRoom;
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
    const QLabel *label = textLabel(this);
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
    QLabel *label = textLabel(this);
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

void RecordBox::setVisible(bool visible)
{
    // Showing lays the box out before the show event: a long text must have left the label by
    // then.
    if (visible && !isVisible()) {
        if (auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"))) {
            const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
            buttons->setMinimumWidth(std::min(captionWidth(), sizeLimit().width()) -
                                     margins.left() - margins.right());
        }
        if (!m_view && !labelCanHold())
            useView();
    }
    platform::MessageBox::setVisible(visible);
}

void RecordBox::showEvent(QShowEvent *event)
{
    const QSize limit = sizeLimit();
    if (!m_view) {
        platform::MessageBox::showEvent(event);
        if (width() <= limit.width() && height() <= limit.height())
            return;
    }
    if (!m_view)
        useView();
    if (!m_view) {
        platform::MessageBox::showEvent(event);
        return;
    }

    // Text as wide as a wrapped label's, wider only when it has to scroll anyway.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const QMargins margins = grid->contentsMargins();
    const auto *icon = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    const auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    const QSize chrome(
        margins.left() + margins.right() +
            (icon && !icon->isHidden() ? icon->sizeHint().width() + grid->horizontalSpacing() : 0),
        margins.top() + margins.bottom() +
            (buttons ? buttons->sizeHint().height() + grid->verticalSpacing() : 0));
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
    platform::MessageBox::showEvent(event);

    if (height() > limit.height() || width() > limit.width()) {
        // The frame around the text took more room than thought.
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_view->setMinimumSize(
            std::max(m_view->minimumWidth() - std::max(width() - limit.width(), 0), scrollBar + 1),
            std::max(m_view->minimumHeight() - std::max(height() - limit.height(), 0),
                     m_view->fontMetrics().lineSpacing()));
        platform::MessageBox::showEvent(event);
    }
}

} // namespace alert
