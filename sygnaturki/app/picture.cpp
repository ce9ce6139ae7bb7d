// SPDX-License-Identifier: MIT
#include "picture.h"

#include <QBitmap>
#include <QImage>
#include <QMouseEvent>

namespace sygnaturki {

QPixmap withTransparentCorner(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    QPixmap masked = pixmap;
    masked.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return masked;
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button());
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace sygnaturki
