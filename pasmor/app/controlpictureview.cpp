// SPDX-License-Identifier: MIT
#include "controlpictureview.h"

#include "core/controlpicture.h"

#include <QPainter>

namespace pasmor {

// Paints the control picture over the widget's whole current area, whatever its size.
void ControlPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    controlpicture::paint(painter, rect());
}

} // namespace pasmor
