// SPDX-License-Identifier: MIT
#include "numberfield.h"

#include "core/numberrules.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace depko {

// Sends the paste shortcut, the middle mouse button and the menu's paste entry through
// pasteNumber(), which cleans the text with pastedNumber() before inserting it. Cleaning comes
// first because insert() obeys the field's maximum length. Other keys and mouse releases go on to
// QLineEdit.
void NumberField::pasteNumber(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    insert(pastedNumber(QGuiApplication::clipboard()->text(mode)));
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteNumber();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // insert() would replace selected text, so the selection is dropped and the number goes in
        // at the cursor.
        deselect();
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The standard menu's paste entry, found by its text ("&Paste" as the edit's translation gives
// it, followed by the shortcut).
QAction *NumberField::pasteAction(const QMenu *menu)
{
    const QString text = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == text)
            return action;
    }
    return nullptr;
}

void NumberField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteAction(menu)) {
        // The standard entry is already connected to the edit's own paste; left connected, it
        // would insert the raw text as well.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteNumber(); });
    }
    menu->popup(event->globalPos());
}

} // namespace depko
