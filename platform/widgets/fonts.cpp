// SPDX-License-Identifier: MIT
#include "platform/widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return withFirstInstalledFamily(font);
}

QFont withFirstInstalledFamily(QFont font)
{
    // The plain list of installed families: asking for each by name would resolve aliases
    // through the system, the very search this avoids. Qt lists a family that more than one
    // foundry provides as "Family [foundry]".
    const QStringList listed = QFontDatabase::families();
    const auto installed = [&listed](const QString &family) {
        const QString withFoundry = family + QStringLiteral(" [");
        return std::any_of(listed.begin(), listed.end(), [&](const QString &entry) {
            return entry.compare(family, Qt::CaseInsensitive) == 0 ||
                   entry.startsWith(withFoundry, Qt::CaseInsensitive);
        });
    };
    const QStringList families = font.families();
    const auto first = std::find_if(families.begin(), families.end(), installed);
    if (first != families.end())
        font.setFamilies({*first});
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
