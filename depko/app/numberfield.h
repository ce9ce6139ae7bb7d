// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QAction;
class QMenu;

namespace depko {

// The number field. Typing is a plain edit's; a pasted number keeps its digits and loses the
// blanks, dashes and Polish country prefix of its written form first, so "601 234 567" or
// "+48 601-234-567" go in as 601234567 instead of being cut at nine characters.
class NumberField : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Pastes from the clipboard or, on X11, from the selection, as described above.
    void pasteNumber(QClipboard::Mode mode = QClipboard::Clipboard);
    // The paste entry of a menu made by createStandardContextMenu().
    static QAction *pasteAction(const QMenu *menu);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace depko
