// SPDX-License-Identifier: MIT
#include "proimagegeometry.h"

namespace depko {

// Places a picture in its control and tells whether it hides the background; stretching overrides
// centring.
QRect pictureRect(QSize control, QSize picture, bool stretch, bool center)
{
    if (stretch)
        return QRect(QPoint(0, 0), control);
    // A picture larger than the control gets negative offsets: widths 100 and 131 give -31 / 2 =
    // -15.
    if (center)
        return QRect(QPoint((control.width() - picture.width()) / 2,
                            (control.height() - picture.height()) / 2),
                     picture);
    return QRect(QPoint(0, 0), picture);
}

bool pictureCoversControl(QSize control, QSize picture, bool stretch, bool transparent)
{
    if (transparent)
        return false;
    return stretch || (picture.width() >= control.width() && picture.height() >= control.height());
}

} // namespace depko
