// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QWidget;

namespace pasmor {

// The frame hints a window manager reads (_MOTIF_WM_HINTS): which decorations the frame has
// and which of its functions (move, resize, minimise, maximise, close) the user may use.
struct FrameHints
{
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    qint32 inputMode = 0;
    quint32 status = 0;
};

// A title and a border, no title-bar buttons; a border to resize by if `sizeable`.
FrameHints framedWithoutButtons(bool sizeable);

// Gives the window those hints where the window system takes them (X11); call before the
// window is mapped, e.g. from its showEvent.
void setFrameWithoutButtons(QWidget *window, bool sizeable);

} // namespace pasmor
