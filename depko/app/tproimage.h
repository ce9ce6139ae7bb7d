// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace depko {

// The banner's picture control: one picture, drawn stretched, centred, at the corner or tiled.
class TProImage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize defaultSize{105, 105};

    explicit TProImage(QWidget *parent = nullptr);

    // Draws the picture for a screen's device pixel ratio.
    using PictureSource = std::function<QPixmap(qreal ratio)>;

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // The picture comes from `source`, drawn again whenever the control is to paint on a screen
    // of another pixel ratio than the picture's.
    void setPictureSource(PictureSource source);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool tiled() const { return m_tiled; }
    void setTiled(bool on);
    // A transparent picture lets the background show where it has the colour of its
    // bottom-left pixel.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    // Kept for the picture formats that can be shown while they load; ours load at once.
    bool incrementalDisplay() const { return m_incrementalDisplay; }
    void setIncrementalDisplay(bool on) { m_incrementalDisplay = on; }

    bool isOpaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void changeSetting(bool &setting, bool on);
    void pictureChanged();
    void preparePicture();
    void updateOpacity();
    void paintTiled(QPainter &painter);
    QSize pictureSize() const; // in the control's pixels

    PictureSource m_source;
    QPixmap m_picture;
    QPixmap m_shown; // the picture with Transparent applied
    bool m_autoSize = false;
    bool m_center = false;
    bool m_stretch = false;
    bool m_tiled = false;
    bool m_transparent = false;
    bool m_incrementalDisplay = false;
};

} // namespace depko
