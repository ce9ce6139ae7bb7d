// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

namespace platform {

// The platform's message box. Ctrl+C copies its caption, text and buttons as plain text, so a
// user can paste what a box said (and a test under X can read it).
class MessageBox : public QMessageBox
{
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

    QString copyText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
