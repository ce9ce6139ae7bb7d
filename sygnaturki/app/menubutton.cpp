// SPDX-License-Identifier: MIT
#include "menubutton.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sygnaturki {

MenuButton::MenuButton(QMenu *menu, QWidget *parent) : QToolButton(parent)
{
    setText(menu->title());
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(
        u"QToolButton { padding: 0px; } QToolButton::menu-indicator { image: none; width: 0px; }"_s);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (!std::exchange(m_openedByKeyboard, false))
            return;
        // Once the menu is up: the active item is reset while it opens.
        QTimer::singleShot(0, menu, [menu] {
            const QList<QAction *> items = menu->actions();
            const auto first = std::find_if(items.begin(), items.end(),
                                            [](QAction *item) { return !item->isSeparator(); });
            if (first != items.end())
                menu->setActiveAction(*first);
        });
    });
}

bool MenuButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut)
        m_openedByKeyboard = true;
    return QToolButton::event(event);
}

} // namespace sygnaturki
