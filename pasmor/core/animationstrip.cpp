// SPDX-License-Identifier: MIT
#include "animationstrip.h"

#include "platform/error.h"

namespace pasmor::strip {

QImage loadAnimationStrip(QByteArrayView bmp)
{
    const QImage image = QImage::fromData(bmp, "BMP");
    if (image.isNull() || image.size() != StripSize)
        throw platform::Error(QStringLiteral("Bitmap image is not valid"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect frameRect(int frame, QSize strip)
{
    const int height = strip.height() / FrameCount;
    return {0, frame * height, strip.width(), height};
}

} // namespace pasmor::strip
