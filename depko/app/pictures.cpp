// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QResource>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace depko {
namespace {

constexpr QSize bannerSize{213, 46};

// The pixels of a resource, read in place when they are stored uncompressed: resource data
// lives as long as the program.
QImage rawImage(const QString &path, QSize size, QImage::Format format, int bytesPerPixel)
{
    const QResource resource(path);
    const qsizetype bytesPerLine = qsizetype(size.width()) * bytesPerPixel;
    const qsizetype length = bytesPerLine * size.height();
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        if (resource.size() != length)
            return {};
        return QImage(resource.data(), size.width(), size.height(), bytesPerLine, format);
    }
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != length)
        return {};
    return QImage(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                  bytesPerLine, format)
        .copy();
}

} // namespace

QIcon programIcon()
{
    // Made once for the application, which holds it: the window and the application's
    // dialogs share the pixels.
    constexpr char made[] = "depkoProgramIcon";
    QCoreApplication *application = QCoreApplication::instance();
    if (application) {
        const QVariant icon = application->property(made);
        if (icon.metaType() == QMetaType::fromType<QIcon>())
            return icon.value<QIcon>();
    }
    QIcon icon;
    // Plain and scaled screens (1.5 and 2 times) each find a size drawn for them.
    for (const int size : {16, 24, 32, 48, 64, 96}) {
        const QImage image = rawImage(u":/depko/org.narzedzia.Depko-%1.rgba"_s.arg(size),
                                      QSize(size, size), QImage::Format_RGBA8888, 4);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (application)
        application->setProperty(made, icon);
    return icon;
}

QPixmap storedBanner()
{
    return QPixmap::fromImage(
        rawImage(u":/depko/banner.rgb"_s, bannerSize, QImage::Format_RGB888, 3));
}

} // namespace depko
