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
    // The picture is decoded when the window is first shown; the start need not wait for it.
    m_picture = picture;

    // Its stock glyph comes with the first showing (see showEvent).
    BitBtnOK = new QPushButton(u"OK"_s, this);
    BitBtnOK->setObjectName(u"BitBtnOK"_s);
    BitBtnOK->setGeometry(16, 16, 89, 25);
    BitBtnOK->setDefault(true);
    platform::setHint(BitBtnOK, u"Dzięki !"_s);
    connect(BitBtnOK, &QPushButton::clicked, this, &TReklamaForm::BitBtnOKClick);
}

void TReklamaForm::makePictures()
{
    if (m_picturesMade)
        return;
    m_picturesMade = true;
    // A stored picture is no command of the user's: a bad one must not stop the window with
    // a message box.
    try {
        Reklama->setPixmap(QPixmap::fromImage(decodeJpeg(m_picture)));
    } catch (const platform::Error &error) {
        qWarning("The advert is left without its picture: %s", qPrintable(error.message()));
    }
    m_picture.clear();
    BitBtnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

void TReklamaForm::showEvent(QShowEvent *event)
{
    makePictures();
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
