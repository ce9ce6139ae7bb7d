// SPDX-License-Identifier: MIT
#pragma once

#include "core/storedpictures.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pasmor {

// The advert: a picture of a television repair service with an OK button that hides it.
class TReklamaForm : public QWidget
{
    Q_OBJECT
public:
    // The picture is the stored advert unless other JPEG bytes are handed in; one that cannot
    // be decoded leaves the window without a picture.
    explicit TReklamaForm(QWidget *parent = nullptr, const QByteArray &picture = stored::advert());

    // Its place as designed, from the top-left corner of the screen it opens on.
    static constexpr QPoint DesignedPlace{192, 107};

    void BitBtnOKClick();
    // The advert picture and the stock glyph, made on the first showing.
    void makePictures();

    QLabel *Reklama;
    QPushButton *BitBtnOK;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QByteArray m_picture;
    bool m_picturesMade = false;
};

} // namespace pasmor
