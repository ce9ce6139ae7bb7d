// SPDX-License-Identifier: MIT
#include "menutoolbar.h"

#include "menubutton.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>

namespace sygnaturki {
namespace {

// Runs a row of buttons as a menu bar whose state is the current title, the open menu and whether
// the bar holds the keyboard. Mouse presses, mnemonics, F10 and a lone Alt all end in dropDown,
// takeKeyboard or leave. An event filter sees the open menu's keys and pointer moves before the
// menu does, so they can switch to another title. When the open menu hides, menuClosing decides
// from m_switching, m_escaped and m_keyboard whether the bar stays active.
QChar mnemonicOf(const QString &caption)
{
    const qsizetype at = caption.indexOf(u'&');
    // "Za&pisz" gives 'p'; a caption without an ampersand, or with its first one at the very end,
    // gives a null QChar.
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// Skips separators and hidden or disabled items, so a menu opened from the keyboard starts on an
// item that Enter can trigger. With no such item, none is made active.
void activateFirstItem(QMenu *menu)
{
    const QList<QAction *> items = menu->actions();
    const auto first = std::find_if(items.begin(), items.end(), [](QAction *item) {
        return !item->isSeparator() && item->isVisible() && item->isEnabled();
    });
    if (first != items.end())
        menu->setActiveAction(*first);
}

} // namespace

MenuToolBar::MenuToolBar(QWidget *parent) : QWidget(parent)
{
    // Keeps clicks and Tab from moving the focus here; setFocus in takeKeyboard works whatever the
    // policy.
    setFocusPolicy(Qt::NoFocus);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        if (m_keyboard)
            leave();
        else
            takeKeyboard();
    });
    // The whole application is watched because a lone Alt goes to the widget that has the focus,
    // not to this bar.
    qApp->installEventFilter(this);
}

MenuButton *MenuToolBar::addMenu(QMenu *menu, const QRect &place)
{
    auto *button = new MenuButton(menu, this);
    button->setGeometry(place);
    // The handlers below keep this index, so buttons may be appended but not removed or reordered.
    const int title = int(m_buttons.size());
    m_buttons << button;
    connect(button, &MenuButton::pressedByMouse, this, [this, title] {
        if (m_open && m_current == title)
            leave();
        else
            dropDown(title, false);
    });
    connect(button, &MenuButton::pressedByKeyboard, this, [this, title] { dropDown(title, true); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuClosing(menu); });
    menu->installEventFilter(this);
    return button;
}

// May be called again while the bar has the keyboard: the widget to give the focus back to is
// remembered only the first time, and a title that is already current stays so.
void MenuToolBar::takeKeyboard()
{
    if (m_buttons.isEmpty())
        return;
    if (!m_keyboard) {
        m_keyboard = true;
        if (!hasFocus()) {
            m_returnFocus = QApplication::focusWidget();
            setFocus(Qt::MenuBarFocusReason);
        }
    }
    if (m_current < 0)
        setCurrent(0);
}

void MenuToolBar::dropDown(int title, bool fromKeyboard)
{
    if (title < 0 || title >= m_buttons.size())
        return;
    if (fromKeyboard)
        takeKeyboard();
    if (m_open) {
        // hide() runs menuClosing before it returns. The flag stops it short of leave(), which
        // would give up the keyboard and the remembered focus in the middle of a switch.
        m_switching = true;
        m_open->hide();
        m_switching = false;
    }
    // Must follow the hiding above: menuClosing releases the button at m_current, which has to be
    // the old title until then.
    setCurrent(title);
    MenuButton *button = m_buttons.at(title);
    QMenu *menu = button->dropDownMenu();
    // Set before popup(), so that the focus change it brings finds a menu open and focusOutEvent
    // doesn't end the keyboard's turn.
    m_open = menu;
    m_escaped = false;
    button->setDown(true);
    // popup() returns at once, unlike exec(), so the first item can be activated while the menu is
    // up.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    if (fromKeyboard)
        activateFirstItem(menu);
}

void MenuToolBar::menuClosing(QMenu *menu)
{
    if (menu != m_open)
        return;
    m_open = nullptr;
    if (m_current >= 0)
        m_buttons.at(m_current)->setDown(false);
    if (m_switching)
        return;
    // Esc from the keyboard goes back to the title; anything else ends the menu bar's turn.
    if (m_escaped && m_keyboard) {
        setCurrent(m_current);
        return;
    }
    leave();
}

void MenuToolBar::leave()
{
    // Read before m_keyboard is cleared below.
    const bool hadFocus = hasFocus() || m_keyboard;
    m_keyboard = false;
    setCurrent(-1);
    if (QMenu *menu = std::exchange(m_open, nullptr))
        menu->hide();
    // The pointer is null if that widget has been destroyed meanwhile. The focus loss this causes
    // here does nothing more, as m_keyboard is already false.
    if (hadFocus && m_returnFocus)
        m_returnFocus->setFocus(Qt::MenuBarFocusReason);
    m_returnFocus = nullptr;
}

// Only the keyboard highlights a title, so m_keyboard must have its new value before this call. A
// title of -1 clears every highlight.
void MenuToolBar::setCurrent(int title)
{
    m_current = title;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setHighlighted(m_keyboard && i == title);
        m_buttons.at(i)->update();
    }
}

// Wraps at both ends: with 3 titles, -1 from title 0 gives (0 - 1 + 3) % 3 = 2, and +1 from title
// 2 gives (2 + 1 + 3) % 3 = 0. Needs at least one button, which holds whenever the keyboard is
// here or a menu is open.
int MenuToolBar::neighbour(int step) const
{
    const int count = int(m_buttons.size());
    return ((m_current < 0 ? 0 : m_current) + step + count) % count;
}

// Works in global coordinates because the events it serves are delivered to the open menu, not to
// the buttons.
int MenuToolBar::titleAt(QPoint globalPosition) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const MenuButton *button = m_buttons.at(i);
        if (button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPosition)))
            return i;
    }
    return -1;
}

// Keys that type nothing, or more than one character, match no title. Case is ignored, and the
// first of two titles with the same letter wins.
int MenuToolBar::titleWithMnemonic(const QString &letter) const
{
    if (letter.size() != 1)
        return -1;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QChar mnemonic = mnemonicOf(m_buttons.at(i)->text());
        if (!mnemonic.isNull() && mnemonic == letter.at(0).toLower())
            return i;
    }
    return -1;
}

void MenuToolBar::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyboard) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrent(neighbour(-1));
        break;
    case Qt::Key_Right:
        setCurrent(neighbour(+1));
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        dropDown(m_current, true);
        break;
    case Qt::Key_Escape:
        leave();
        break;
    default:
        if (const int title = titleWithMnemonic(event->text()); title >= 0)
            dropDown(title, true);
        break;
    }
    // Keys without a meaning here are swallowed too, so they don't travel on to the parent
    // widgets.
    event->accept();
}

void MenuToolBar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // A click elsewhere ends the keyboard's turn; a menu dropping down does not.
    if (m_keyboard && !m_open && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::MenuBarFocusReason) {
        // Forgotten first, or leave() would pull the focus back from the widget that has just
        // taken it.
        m_returnFocus = nullptr;
        leave();
    }
}

bool MenuToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_open) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
                // Passing true moves the keyboard to the bar even when the mouse opened the menu.
                dropDown(neighbour(key->key() == Qt::Key_Left ? -1 : +1), true);
                return true;
            }
            // Only noted here: the key goes on to the menu, which closes itself, and menuClosing
            // then reads the flag.
            if (key->key() == Qt::Key_Escape)
                m_escaped = true;
            break;
        }
        case QEvent::MouseMove: {
            const int title =
                titleAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            // Moving within the current title doesn't reopen its menu, and moving off the titles
            // leaves it open.
            if (title >= 0 && title != m_current) {
                dropDown(title, false);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            // A press on the open menu's own title closes it and must not open it again.
            const int title =
                titleAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            m_open->setAttribute(Qt::WA_NoMouseReplay, title == m_current);
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride ||
        event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress)
        return watchForAltAlone(watched, event);
    return false;
}

// A press of Alt sets m_altAlone, another key clears it, and the release of Alt acts only if it is
// still set. With Alt+F, the override request for F clears it, so letting go of Alt does nothing.
bool MenuToolBar::watchForAltAlone(QObject *watched, QEvent *event)
{
    // Key events travel up from the focus widget; only their first receiver counts.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != window())
        return false;
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, the window itself is the first receiver.
    if (focus ? widget != focus : widget != window())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_altAlone = false;
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    // A key that makes a shortcut reaches the widget only as its override request.
    if (event->type() == QEvent::ShortcutOverride) {
        if (key->key() != Qt::Key_Alt)
            m_altAlone = false;
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // Alt's own modifier is masked out, as it may be reported with the press; Ctrl or Shift
        // held down rules the press out.
        m_altAlone = key->key() == Qt::Key_Alt && !key->isAutoRepeat() &&
                     (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    if (key->key() == Qt::Key_Alt && std::exchange(m_altAlone, false) && !m_open) {
        if (m_keyboard)
            leave();
        else
            takeKeyboard();
        return true;
    }
    return false;
}

} // namespace sygnaturki
