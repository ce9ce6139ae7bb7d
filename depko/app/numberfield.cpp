// SPDX-License-Identifier: MIT
#include "numberfield.h"

#include "core/numberrules.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace depko {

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
        deselect();
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu names its paste entry after the icon it shows.
    if (auto *paste = menu->findChild<QAction *>(u"edit-paste"_s)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteNumber(); });
    }
    menu->popup(event->globalPos());
}

} // namespace depko
