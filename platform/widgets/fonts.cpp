// SPDX-License-Identifier: MIT
#include "platform/widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace platform {

QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QFont withInstalledFamilies(QFont font)
{
    // The plain list of installed families: asking for each by name would resolve aliases
    // through the system, the very search this avoids.
    const QStringList families = QFontDatabase::families();
    QStringList installed;
    for (const QString &family : font.families()) {
        if (families.contains(family, Qt::CaseInsensitive))
            installed << family;
    }
    if (!installed.isEmpty())
        font.setFamilies(installed);
    return font;
}

FontConfigurationLoader::FontConfigurationLoader() : m_thread([] { FcInit(); }) {}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
