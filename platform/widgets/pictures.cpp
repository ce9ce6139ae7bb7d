// SPDX-License-Identifier: MIT
#include "platform/widgets/pictures.h"

#include <QPixmap>
#include <QResource>

namespace platform {

// Turns raw pixel resources into images, and sets of such images into one icon. An unusable
// resource gives a null image, which storedIcon skips.
QImage storedImage(const QString &path, QSize size, QImage::Format format)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    // Rows are packed without padding: 16 x 16 pixels at 32 bits take 64 bytes a row, 1024 in all.
    const qsizetype bytesPerLine =
        qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    const qsizetype length = bytesPerLine * size.height();
    // Resource data lives as long as the program, so an image may keep pointing at it.
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // The exact length is required, since QImage would read past the end of shorter data.
        if (resource.size() != length)
            return {};
        return QImage(resource.data(), size.width(), size.height(), bytesPerLine, format);
    }
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != length)
        return {};
    // The image only borrows the local buffer, so a deep copy must be made before that is freed.
    return QImage(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                  bytesPerLine, format)
        .copy();
}

QIcon storedIcon(const QString &pathForSize)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 96}) {
        const QImage image =
            storedImage(pathForSize.arg(size), QSize(size, size), QImage::Format_RGBA8888);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace platform
