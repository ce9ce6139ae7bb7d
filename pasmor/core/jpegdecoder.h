// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace pasmor {

// Decodes a JPEG held in memory. Anything libjpeg rejects or only warns about (corrupt or
// truncated data, an unsupported colour space, a picture too large to hold) throws
// platform::Error with libjpeg's own words; nothing ends the process.
QImage decodeJpeg(QByteArrayView data);

} // namespace pasmor
