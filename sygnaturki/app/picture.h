// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace sygnaturki {

// The picture with every pixel of the colour of its bottom-left pixel left out.
QPixmap withTransparentCorner(const QPixmap &pixmap);

// A picture control that reports presses of any button and left-button clicks. One that acts
// (makeActionable) is also a button to the keyboard and to screen readers.
class Picture : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Takes the keyboard focus, clicks on Space and Enter, and is a push button named `name`
    // with a press action to accessibility tools.
    void makeActionable(const QString &name);
    bool isActionable() const { return m_actionable; }

signals:
    void mouseDown(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_actionable = false;
};

} // namespace sygnaturki
