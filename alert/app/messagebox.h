// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <memory>

class QMessageBox;

namespace alert {

// The standard message box for a record: Windows-1250 text and caption, icon and buttons from
// the style flags (64, 48, 16, 36 or 0); the first button is the default.
std::unique_ptr<QMessageBox> makeMessageBox(const QByteArray &message, int style,
                                            const QByteArray &caption);

// Shows the box modally and waits until the user closes it.
void showMessageBox(const QByteArray &message, int style, const QByteArray &caption);

} // namespace alert
