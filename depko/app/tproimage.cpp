// SPDX-License-Identifier: MIT
#include "tproimage.h"

#include "core/proimagegeometry.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace depko {

// Paints one pixmap in a widget. The setters for the picture and its settings end in
// pictureChanged, which refits the size, rebuilds the shown copy, updates the opaque flag and asks
// for a repaint. The source picture stays unmasked, so the shown copy can be rebuilt from it after
// a setting changes, and painting draws only that copy. Mouse events leave as signals.
TProImage::TProImage(QWidget *parent) : QWidget(parent)
{
    resize(defaultSize);
}

void TProImage::setPicture(const QPixmap &picture)
{
    // Without this, a later paint at another pixel ratio would replace the fixed picture with one
    // from the old source.
    m_source = nullptr;
    m_picture = picture;
    pictureChanged();
}

void TProImage::setPictureSource(PictureSource source)
{
    m_source = std::move(source);
    m_picture = m_source ? m_source(devicePixelRatioF()) : QPixmap();
    pictureChanged();
}

QSize TProImage::pictureSize() const
{
    // A pixmap of 210 by 210 pixels at ratio 2 gives 105 by 105.
    return m_picture.deviceIndependentSize().toSize();
}

void TProImage::setAutoSize(bool on)
{
    changeSetting(m_autoSize, on);
}

void TProImage::setCenter(bool on)
{
    changeSetting(m_center, on);
}

void TProImage::setStretch(bool on)
{
    changeSetting(m_stretch, on);
}

void TProImage::setTiled(bool on)
{
    changeSetting(m_tiled, on);
}

void TProImage::setTransparent(bool on)
{
    changeSetting(m_transparent, on);
}

void TProImage::changeSetting(bool &setting, bool on)
{
    setting = on;
    pictureChanged();
}

void TProImage::pictureChanged()
{
    if (m_autoSize && !m_picture.isNull())
        resize(pictureSize());
    preparePicture();
    updateOpacity();
    update();
}

// The picture as shown: with Transparent applied.
void TProImage::preparePicture()
{
    m_shown = m_picture;
    if (m_transparent && !m_picture.isNull()) {
        const QImage image = m_picture.toImage();
        // In an image 40 pixels high this reads row 39, the bottom one.
        const QColor key = image.pixelColor(0, image.height() - 1);
        m_shown.setMask(m_picture.createMaskFromColor(key, Qt::MaskInColor));
    }
}

void TProImage::updateOpacity()
{
    // Qt does not erase the background of an opaque widget, so setting this while parts stay
    // unpainted would leave stale pixels there.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !m_picture.isNull() &&
                     pictureCoversControl(size(), pictureSize(), m_stretch, m_transparent));
}

void TProImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateOpacity();
}

// Tiles go to an off-screen bitmap first, so the control never shows half-drawn rows.
void TProImage::paintTiled(QPainter &painter)
{
    // At ratio 2 a control of 105 by 105 gets a buffer of 210 by 210 pixels, while the drawing
    // below still counts in the control's pixels.
    QPixmap buffer(size() * devicePixelRatioF());
    buffer.setDevicePixelRatio(devicePixelRatioF());
    buffer.fill(Qt::transparent);
    {
        QPainter offscreen(&buffer);
        const QSize tile = pictureSize();
        for (int y = 0; y < height(); y += tile.height()) {
            for (int x = 0; x < width(); x += tile.width())
                offscreen.drawPixmap(x, y, m_shown);
        }
    }
    painter.drawPixmap(0, 0, buffer);
}

void TProImage::paintEvent(QPaintEvent *)
{
    // The window moved to a screen of another pixel ratio, or the screen's ratio changed: the
    // size in the control's pixels stays, so only the pixels are drawn again.
    if (m_source && !qFuzzyCompare(m_picture.devicePixelRatio(), devicePixelRatioF())) {
        m_picture = m_source(devicePixelRatioF());
        // pictureChanged would also resize and ask for another repaint from inside this one.
        preparePicture();
    }
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    // Tiling wins over stretch and centre, which are not consulted here.
    if (m_tiled) {
        paintTiled(painter);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(size(), pictureSize(), m_stretch, m_center), m_shown);
}

void TProImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void TProImage::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TProImage::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

} // namespace depko
