// SPDX-License-Identifier: MIT
#pragma once

#include "core/storedpictures.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace pasmor {

class ActivationWatch;
class Help;

// The About box: name, version and a small animation that plays on each activation from
// another window of the program and again on a click; it is shown and hidden, never closed.
class TAboutBox : public QWidget
{
    Q_OBJECT
public:
    // The animation strip is the stored one unless other bytes are handed in; a strip that
    // cannot be read leaves the animation empty.
    explicit TAboutBox(Help *help, QWidget *parent = nullptr,
                       std::optional<QByteArray> strip = std::nullopt);

    void FormActivate();
    void Timer1Timer();
    void Panel1Click();
    void BitBtn1Click();
    void ReklamaClick();
    void SpeedButton1Click();
    // The animation strip, the stock glyph and the labels' sizes, made on the first showing.
    void makePictures();

    QWidget *ReklamaForm = nullptr;

    QFrame *Panel1;
    QLabel *ImageTarget;
    QLabel *ImageSource;
    QLabel *ProductName, *Label3, *Version, *Label4, *Copyright, *Comments, *Label1, *Label2;
    QPushButton *OkButton;
    QToolButton *SpeedButton1;
    QPushButton *Reklama;
    QTimer *Timer1;

    qint32 FrameCounter = 0;
    QPixmap FrameBitmap;
    qint32 FrameWidth = 0;
    qint32 FrameHeight = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *label(const QString &name, const QString &text, QPoint place, int pointSize = 8);

    Help *m_help;
    ActivationWatch *m_activation;
    std::optional<QByteArray> m_strip; // none: the stored strip
    QList<QLabel *> m_fittedLabels;
    bool m_picturesMade = false;
};

} // namespace pasmor
