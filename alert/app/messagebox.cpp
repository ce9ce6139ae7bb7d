// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include "platform/cp1250.h"

#include "recordbox.h"

namespace alert {
namespace {

constexpr int iconMask = 0xF0;
constexpr int buttonMask = 0x0F;
constexpr int yesNo = 4;

QMessageBox::Icon iconFor(int style)
{
    switch (style & iconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QByteArray &message, int style,
                                            const QByteArray &caption)
{
    auto box = std::make_unique<RecordBox>();
    box->setWindowTitle(platform::fromCp1250(caption));
    box->setText(platform::fromCp1250(message));
    box->setIcon(iconFor(style));
    if ((style & buttonMask) == yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

void showMessageBox(const QByteArray &message, int style, const QByteArray &caption)
{
    makeMessageBox(message, style, caption)->exec();
}

} // namespace alert
