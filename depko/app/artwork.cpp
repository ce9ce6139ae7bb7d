// SPDX-License-Identifier: MIT
#include "artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace depko {
namespace {

constexpr QColor logoBlue{0x1c, 0x3f, 0xa8};
constexpr QColor ribbonGold{0xf2, 0xb6, 0x28};
constexpr QColor paper{0xf4, 0xf1, 0xe8};

// A speech bubble with a small envelope: the sign of the maker's tools.
void drawLogo(QPainter &painter, const QRectF &box)
{
    QPainterPath bubble;
    // The body takes the upper 80 % of the box and leaves the rest to the tail. In the banner's
    // box, 38 high, that is 30.4.
    bubble.addRoundedRect(box.adjusted(0, 0, 0, -box.height() * 0.2), box.width() * 0.2,
                          box.width() * 0.2);
    const QPointF tail = box.bottomLeft() + QPointF(box.width() * 0.25, 0);
    bubble.moveTo(tail + QPointF(0, -box.height() * 0.25));
    bubble.lineTo(tail);
    bubble.lineTo(tail + QPointF(box.width() * 0.3, -box.height() * 0.25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(logoBlue);
    painter.drawPath(bubble.simplified());

    // The margins are 22 % on both sides, which centres the envelope across the box; its lower
    // edge, at 56 % of the height, stays inside the body.
    const QRectF envelope(box.left() + box.width() * 0.22, box.top() + box.height() * 0.2,
                          box.width() * 0.56, box.height() * 0.36);
    painter.setBrush(Qt::white);
    painter.drawRect(envelope);
    painter.setPen(QPen(logoBlue, qMax(1.0, box.width() / 24)));
    painter.drawLine(envelope.topLeft(), envelope.center());
    painter.drawLine(envelope.topRight(), envelope.center());
}

} // namespace

QImage bannerPicture(qreal ratio)
{
    // At a ratio of 1.5 the 213 x 46 banner is 319.5 x 69, rounded to 320 x 69 device pixels.
    QImage picture((QSizeF(bannerSize) * ratio).toSize(), QImage::Format_RGB32);
    // Set before the painter opens, so all coordinates below stay in the 213 x 46 space at any
    // ratio.
    picture.setDevicePixelRatio(ratio);
    picture.fill(paper);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ribbon(0, 24, 0, 40);
    ribbon.setColorAt(0, ribbonGold);
    ribbon.setColorAt(1, ribbonGold.darker(130));
    // Painted before the motto, whose white letters lie on this ribbon.
    painter.fillRect(QRect(40, 26, 170, 14), ribbon);

    drawLogo(painter, QRectF(4, 4, 34, 38));

    QFont name(QStringLiteral("DejaVu Sans"));
    // Sizes in pixels, not points, keep the text in its rectangles whatever the screen's DPI.
    name.setPixelSize(28);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(logoBlue);
    painter.drawText(QRect(44, 0, 168, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Kalwex"));

    QFont motto(QStringLiteral("DejaVu Sans"));
    motto.setPixelSize(9);
    painter.setFont(motto);
    painter.setPen(Qt::white);
    painter.drawText(QRect(44, 29, 166, 10), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("SMS"));
    return picture;
}

} // namespace depko
