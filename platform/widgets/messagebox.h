// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

namespace platform {

// The platform's message box. Its text is plain text, never markup, since it often carries what
// a user typed. Ctrl+C copies caption, text and buttons, so a user can paste what a box said
// (and a test under X can read it).
class MessageBox : public QMessageBox
{
    Q_OBJECT
public:
    explicit MessageBox(QWidget *parent = nullptr);
    MessageBox(Icon icon, const QString &title, const QString &text,
               StandardButtons buttons = NoButton, QWidget *parent = nullptr);

    QString copyText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
