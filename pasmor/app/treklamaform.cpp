// SPDX-License-Identifier: MIT
#include "treklamaform.h"

#include "core/jpegdecoder.h"
#include "windowframe.h"

#include "platform/error.h"
#include "platform/widgets/hints.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

constexpr QRect PicturePlace{8, 8, 472, 267};
constexpr QPoint DesignedPlace{192, 107};

} // namespace

TReklamaForm::TReklamaForm(QWidget *parent, const QByteArray &picture)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(u"Reklama"_s);
    resize(PicturePlace.right() + 1 + PicturePlace.left(),
           PicturePlace.bottom() + 1 + PicturePlace.top());
    move(DesignedPlace);

    Reklama = new QLabel(this);
    Reklama->setObjectName(u"Reklama"_s);
    Reklama->setGeometry(PicturePlace);
    // A stored picture is no command of the user's: a bad one must not hold up the start
    // with a message box.
    try {
        Reklama->setPixmap(QPixmap::fromImage(decodeJpeg(picture)));
    } catch (const platform::Error &error) {
        qWarning("The advert is left without its picture: %s", qPrintable(error.message()));
    }

    // Its stock glyph comes with the first showing (see showEvent).
    BitBtnOK = new QPushButton(u"OK"_s, this);
    BitBtnOK->setObjectName(u"BitBtnOK"_s);
    BitBtnOK->setGeometry(16, 16, 89, 25);
    BitBtnOK->setDefault(true);
    platform::setHint(BitBtnOK, u"Dzięki !"_s);
    connect(BitBtnOK, &QPushButton::clicked, this, &TReklamaForm::BitBtnOKClick);
}

void TReklamaForm::showEvent(QShowEvent *event)
{
    if (BitBtnOK->icon().isNull())
        BitBtnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    setFrameWithoutButtons(this, true);
    QWidget::showEvent(event);
}

void TReklamaForm::closeEvent(QCloseEvent *event)
{
    // Its OK button hides it; a window manager's close is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TReklamaForm::BitBtnOKClick()
{
    hide();
    // Back to the pattern window also where no window manager passes the focus on.
    if (QWidget *owner = parentWidget())
        owner->activateWindow();
}

} // namespace pasmor
