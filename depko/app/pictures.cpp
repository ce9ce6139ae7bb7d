// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "artwork.h"

#include "platform/widgets/pictures.h"

#include <QCoreApplication>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace depko {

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
    const QIcon icon = platform::storedIcon(u":/depko/org.narzedzia.Depko-%1.rgba"_s);
    if (application)
        application->setProperty(made, icon);
    return icon;
}

QPixmap storedBanner()
{
    return QPixmap::fromImage(
        platform::storedImage(u":/depko/banner.rgb"_s, bannerSize, QImage::Format_RGB888));
}

QPixmap banner(qreal ratio)
{
    return qFuzzyCompare(ratio, 1.0) ? storedBanner() : QPixmap::fromImage(bannerPicture(ratio));
}

} // namespace depko
