// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace pasmor {

// The largest picture the decoder accepts on either side: far more than the advert needs, and
// small enough that what a header claims can never ask for more than about 50 MB.
inline constexpr int MaxJpegSide = 4096;
// Progressive pictures beyond this many scans are refused: each scan walks the whole picture
// again, so a small file of empty scans could keep the decoder busy for minutes.
inline constexpr int MaxJpegScans = 100;

// Decodes a JPEG held in memory. Anything libjpeg rejects or only warns about (corrupt or
// truncated data, an unsupported colour space), a picture wider or higher than MaxJpegSide and
// one of more than MaxJpegScans scans throw platform::Error with a message; nothing ends the
// process, and a size is refused from the header, before any pixel memory is taken.
QImage decodeJpeg(QByteArrayView data);

} // namespace pasmor
