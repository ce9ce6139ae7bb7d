// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pasmor {

// The advert: a picture of a television repair service with an OK button that hides it.
class TReklamaForm : public QWidget
{
    Q_OBJECT
public:
    explicit TReklamaForm(QWidget *parent = nullptr);

    void BitBtnOKClick();

    QLabel *Reklama;
    QPushButton *BitBtnOK;
};

} // namespace pasmor
