// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include "platform/cp1250.h"

#include "recordbox.h"

#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace alert {
namespace {

// Turns a message into a modal box and waits for its end. The style number holds two choices, the
// icon in its upper four bits and the buttons in its lower four, and the masks take them apart.
// showMessageBox builds the box, starts the timer if there is a delay, and only then enters exec,
// which blocks.
constexpr int iconMask = 0xF0;
constexpr int buttonMask = 0x0F;
constexpr int yesNo = 4;

QMessageBox::Icon iconFor(int style)
{
    // Style 36 is 32 + 4: the icon mask leaves 32, a question mark, and the button mask leaves 4,
    // Yes and No.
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

std::unique_ptr<QMessageBox> makeMessageBox(const Message &message)
{
    const auto decode = [&message](const QByteArray &bytes) {
        QString text = message.encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes)
                                                              : platform::fromCp1250(bytes);
        return text.replace(u"\r\n"_s, u"\n"_s);
    };
    auto box = std::make_unique<RecordBox>();
    box->setWindowTitle(decode(message.caption));
    box->setText(decode(message.text));
    box->setIcon(iconFor(message.style));
    if ((message.style & buttonMask) == yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QByteArray &message, int style,
                                            const QByteArray &caption)
{
    return makeMessageBox(Message{caption, message, style, TextEncoding::Windows1250});
}

void closeAfter(QMessageBox *box, std::chrono::milliseconds delay)
{
    // The box is the timer's context object, so a box destroyed before the delay is over takes the
    // call with it and the pointer is never used afterwards.
    QTimer::singleShot(delay, box, [box] {
        // Clicking, rather than closing, gives exec the same result as a user's press.
        if (QPushButton *button = box->defaultButton())
            button->click();
    });
}

void showMessageBox(const Message &message, std::chrono::milliseconds delay)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(message);
    if (delay > std::chrono::milliseconds::zero())
        closeAfter(box.get(), delay);
    box->exec();
}

} // namespace alert
