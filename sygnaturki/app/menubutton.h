// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

class QMenu;

namespace sygnaturki {

// A flat toolbar button that stands for one title of a menu bar: it shows its menu's caption
// and answers to Alt with the caption's underlined letter. Its MenuToolBar drops the menu down.
class MenuButton : public QToolButton
{
    Q_OBJECT
public:
    MenuButton(QMenu *menu, QWidget *parent);

    QMenu *dropDownMenu() const { return m_menu; }

    // Drawn raised as under the mouse, for the title the keyboard is on.
    void setHighlighted(bool highlighted);
    // Whether the button is drawn raised or pressed now.
    bool looksHighlighted() const;

signals:
    void pressedByMouse();
    void pressedByKeyboard();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    QMenu *m_menu;
    bool m_highlighted = false;
};

} // namespace sygnaturki
