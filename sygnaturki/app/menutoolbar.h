// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;

namespace sygnaturki {

class MenuButton;

// The toolbar that serves as the window's menu bar. Its buttons drop their menus down below
// themselves. F10, or Alt pressed and released alone, puts the keyboard on the first title:
// Left and Right move between titles, Down, Up or Enter open the menu, Esc leaves. With a menu
// open, Left and Right and the pointer over another title switch to that title's menu.
class MenuToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit MenuToolBar(QWidget *parent);

    MenuButton *addMenu(QMenu *menu, const QRect &place);

    // The title the keyboard is on or whose menu is open; -1 for none.
    int currentTitle() const { return m_current; }
    QMenu *openMenu() const { return m_open; }
    bool hasKeyboard() const { return m_keyboard; }

    void dropDown(int title, bool fromKeyboard);
    void takeKeyboard();
    void leave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCurrent(int title);
    void menuClosing(QMenu *menu);
    int titleAt(QPoint globalPosition) const;
    int titleWithMnemonic(const QString &letter) const;
    int neighbour(int step) const;
    bool watchForAltAlone(QObject *watched, QEvent *event);

    QList<MenuButton *> m_buttons;
    int m_current = -1;
    bool m_keyboard = false;
    QMenu *m_open = nullptr;
    bool m_escaped = false;
    bool m_switching = false;
    bool m_altAlone = false;
    QPointer<QWidget> m_returnFocus;
};

} // namespace sygnaturki
