// SPDX-License-Identifier: MIT
#include "treklamaform.h"

#include "windowframe.h"

#include "platform/widgets/hints.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QImageReader>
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
    QBuffer bytes(&m_picture);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, "jpeg");
    const QImage picture = reader.read();
    if (picture.isNull())
        qWarning("The advert is left without its picture: %s", qPrintable(reader.errorString()));
    else
        Reklama->setPixmap(QPixmap::fromImage(picture));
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
