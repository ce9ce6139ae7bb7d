// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace sygnaturki {

// The picture with every pixel of the colour of its bottom-left pixel left out.
QPixmap withTransparentCorner(const QPixmap &pixmap);

// A picture control that reports presses of any button and left-button clicks.
class Picture : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void mouseDown(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace sygnaturki
