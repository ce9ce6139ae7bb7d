// SPDX-License-Identifier: MIT
#include "core/windowlayout.h"

namespace sygnaturki {
namespace {

// Computes the editor's rectangles from the client size, with fixed-height bars above and below a
// frame that takes the remaining height, and the Info window's width and place.
constexpr int controlBarHeight = 25;
constexpr int statusBarHeight = 17;
constexpr QRect designedToolBar{11, 2, 397, 21};
constexpr QRect designedMemo{8, 32, 394, 225};
constexpr int infoMargin = 20;

} // namespace

EditorLayout editorLayout(QSize client)
{
    const int w = client.width();
    const int h = client.height();
    // The memo keeps its designed margins on every side as the window grows or shrinks.
    const int memoRight = designedClientSize.width() - designedMemo.right();
    // bottom() is the last row inside, 32 + 225 - 1 = 256, so this margin is 24. The two-point
    // QRect below takes an inclusive corner as well, so a height of 280 gives 256 back.
    const int memoBottom = designedClientSize.height() - designedMemo.bottom();
    return {
        QRect(0, 0, w, controlBarHeight),
        designedToolBar,
        QRect(0, controlBarHeight, w, h - controlBarHeight - statusBarHeight),
        QRect(QPoint(designedMemo.left(), designedMemo.top()),
              QPoint(w - memoRight, h - memoBottom)),
        QRect(0, h - statusBarHeight, w, statusBarHeight),
    };
}

int infoClientWidth(bool managerAddsButtons, int titleBarHeight)
{
    constexpr int addedButtons = 2; // minimise and maximise
    if (!managerAddsButtons || titleBarHeight <= 0)
        return infoClientSize.width();
    return infoClientSize.width() + addedButtons * titleBarHeight;
}

QPoint infoWindowPosition(QRect screen, int outerWidth)
{
    // left() + width() is one past right(): a screen 1920 wide from 0 and an outer width of 130
    // give x = 1770.
    return {screen.left() + screen.width() - outerWidth - infoMargin, screen.top() + infoMargin};
}

} // namespace sygnaturki
