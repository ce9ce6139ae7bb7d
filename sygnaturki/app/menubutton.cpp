// SPDX-License-Identifier: MIT
#include "menubutton.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>

using namespace Qt::StringLiterals;

namespace sygnaturki {

MenuButton::MenuButton(QMenu *menu, QWidget *parent) : QToolButton(parent), m_menu(menu)
{
    setText(menu->title());
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void MenuButton::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

bool MenuButton::looksHighlighted() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return option.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
}

bool MenuButton::event(QEvent *event)
{
    // Alt with the underlined letter drops the menu instead of clicking the button.
    if (event->type() == QEvent::Shortcut) {
        emit pressedByKeyboard();
        return true;
    }
    return QToolButton::event(event);
}

void MenuButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressedByMouse();
}

void MenuButton::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
    // The hover state is taken from where the pointer is now: while a menu held the mouse, the
    // button may never have been told that the pointer left it.
    const bool pointerOver = isVisible() && !QApplication::activePopupWidget() &&
                             rect().contains(mapFromGlobal(QCursor::pos()));
    option->state.setFlag(QStyle::State_MouseOver, m_highlighted || (pointerOver && isEnabled()));
    if (m_highlighted)
        option->state |= QStyle::State_Raised;
}

} // namespace sygnaturki
