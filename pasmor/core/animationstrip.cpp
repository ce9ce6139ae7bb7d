// SPDX-License-Identifier: MIT
#include "animationstrip.h"

#include "platform/error.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace pasmor::strip {
namespace {

template<class Number> Number numberAt(QByteArrayView bytes, qsizetype place)
{
    return qFromLittleEndian<Number>(bytes.data() + place);
}

// Whether the bitmap of the strip's size is uncompressed and holds all its lines: the reader
// shows a bitmap cut short with its missing lines filled in.
bool wholeUncompressed(QByteArrayView bmp)
{
    constexpr qsizetype Offset = 10, HeaderSize = 14;
    if (bmp.size() < HeaderSize + 4)
        return false;
    // The old 12-byte header has 16-bit sizes and no compression field.
    const bool oldHeader = numberAt<quint32>(bmp, HeaderSize) == 12;
    const qsizetype bitsPlace = oldHeader ? 24 : 28;
    if (bmp.size() < bitsPlace + 6)
        return false;
    const quint32 compression = oldHeader ? 0 : numberAt<quint32>(bmp, bitsPlace + 2);
    constexpr quint32 Plain = 0, BitFields = 3;
    if (compression != Plain && compression != BitFields)
        return false;
    const qint64 lineBytes =
        (qint64(StripSize.width()) * numberAt<quint16>(bmp, bitsPlace) + 31) / 32 * 4;
    return numberAt<quint32>(bmp, Offset) + lineBytes * StripSize.height() <= bmp.size();
}

} // namespace

QImage loadAnimationStrip(QByteArrayView bmp)
{
    QByteArray bytes = QByteArray::fromRawData(bmp.data(), bmp.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // The size comes from the header (a negative height: lines stored top-down), so a bitmap
    // that claims to be huge is refused before its pixels are allocated.
    const QSize claimed = reader.size();
    const bool stripSized =
        claimed.width() == StripSize.width() &&
        (claimed.height() == StripSize.height() || claimed.height() == -StripSize.height());
    if (!stripSized || !wholeUncompressed(bmp))
        throw platform::Error(QStringLiteral("Bitmap image is not valid"));
    const QImage image = reader.read();
    if (image.size() != StripSize)
        throw platform::Error(QStringLiteral("Bitmap image is not valid"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect frameRect(int frame, QSize strip)
{
    const int height = strip.height() / FrameCount;
    return {0, frame * height, strip.width(), height};
}

} // namespace pasmor::strip
