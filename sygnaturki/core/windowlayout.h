// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the editor window's parts stand for a given client size, and where the Info window
// goes: plain geometry, computed without a window.
namespace sygnaturki {

inline constexpr QSize designedClientSize{410, 280};
inline constexpr QPoint designedWindowPosition{298, 108};

// Toolbar buttons, all of one size, and their left edges: separators are 8-pixel gaps.
inline constexpr QSize menuButtonSize{63, 21};
inline constexpr int menuButtonLefts[] = {0, 71, 134, 205, 276};

inline constexpr int statusFirstPanelWidth = 120;
inline constexpr int statusSecondPanelWidth = 50; // at least; it grows with its text

struct EditorLayout
{
    QRect controlBar; // ObszarPaska
    QRect toolBar;    // PasekMenu, inside the control bar
    QRect frame;      // Ramka
    QRect memo;       // Tekst, anchored to all four sides inside the frame
    QRect statusBar;  // Pasek
};

EditorLayout editorLayout(QSize client);

// The Info window's client area as laid out.
inline constexpr QSize infoClientSize{120, 80};

// The Info window's client width. A window manager that draws minimise and maximise buttons the
// window did not ask for takes their room from the title, so the window is then wider by two
// buttons, each about as wide as the title bar is high, and its title still shows whole.
int infoClientWidth(bool managerAddsButtons, int titleBarHeight);

// The Info window's outer top-left corner: 20 pixels from the screen's right and top edges.
QPoint infoWindowPosition(QRect screen, int outerWidth);

} // namespace sygnaturki
