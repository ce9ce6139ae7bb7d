// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

class QMenu;

namespace sygnaturki {

// A flat toolbar button that acts as a menu bar title: it shows its menu's caption, drops the
// menu down below itself when pressed, and answers to Alt with the caption's underlined letter,
// which also highlights the menu's first item so Enter and the arrows work at once.
class MenuButton : public QToolButton
{
    Q_OBJECT
public:
    MenuButton(QMenu *menu, QWidget *parent);

protected:
    bool event(QEvent *event) override;

private:
    bool m_openedByKeyboard = false;
};

} // namespace sygnaturki
