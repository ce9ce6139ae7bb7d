// SPDX-License-Identifier: MIT
#include "platform/widgets/messagebox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

// Both constructors switch the text to plain, so tags in a message show literally. The copy
// shortcut is caught before QMessageBox sees it and puts copyText's result on the clipboard; other
// keys go to the base class.
MessageBox::MessageBox(QWidget *parent) : QMessageBox(parent)
{
    setTextFormat(Qt::PlainText);
}

MessageBox::MessageBox(Icon icon, const QString &title, const QString &text,
                       StandardButtons buttons, QWidget *parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
    setTextFormat(Qt::PlainText);
}

QString MessageBox::copyText() const
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttonsLine;
    for (QAbstractButton *button : buttons()) {
        QString caption = button->text();
        // An ampersand marks the shortcut letter: "&Yes" is copied as "Yes".
        caption.remove(QLatin1Char('&'));
        // Each caption is followed by three spaces, the last one too.
        buttonsLine += caption + QStringLiteral("   ");
    }
    return rule + windowTitle() + QLatin1Char('\n') + rule + text() + QLatin1Char('\n') + rule +
           buttonsLine + QLatin1Char('\n') + rule;
}

void MessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copyText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

} // namespace platform
