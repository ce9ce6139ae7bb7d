// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// The pictures built into the program: the bytes as stored, not yet decoded.
namespace pasmor::stored {

QByteArray animationStrip(); // the About box animation, a Windows bitmap
QByteArray advert();         // the advert, a JPEG

} // namespace pasmor::stored
