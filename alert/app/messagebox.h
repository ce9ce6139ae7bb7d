// SPDX-License-Identifier: MIT
#pragma once

#include "core/messageset.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class QMessageBox;

namespace alert {

// The standard message box for a message: its text and caption in their encoding (CR LF line
// breaks shown as line breaks), icon and buttons from the style flags (64, 48, 16, 36 or 0);
// the first button is the default.
std::unique_ptr<QMessageBox> makeMessageBox(const Message &message);
// The same for a record's Windows-1250 text and caption.
std::unique_ptr<QMessageBox> makeMessageBox(const QByteArray &message, int style,
                                            const QByteArray &caption);

// Closes the box after the delay as if its first button were pressed.
void closeAfter(QMessageBox *box, std::chrono::milliseconds delay);

// Shows the box modally and waits until the user closes it, or, with a delay above zero, until
// that time has passed.
void showMessageBox(const Message &message,
                    std::chrono::milliseconds delay = std::chrono::milliseconds::zero());

} // namespace alert
