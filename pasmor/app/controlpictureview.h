// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace pasmor {

// The control picture as an element of the pattern window, stretched to its own size.
class ControlPictureView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace pasmor
