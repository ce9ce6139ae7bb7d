// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

// The text that scrolls through the banner panel, and where its lines stand at each step.
namespace depko {

// 27 lines, Windows-1250.
QList<QByteArray> creditLines();

// The top of the first line after `step` steps of one pixel: the text enters at the panel's
// bottom edge, rises, and starts again once its last line has left the top.
int creditsTop(int step, int panelHeight, int lineHeight, int lineCount);
// Steps in one full pass.
int creditsCycle(int panelHeight, int lineHeight, int lineCount);

} // namespace depko
