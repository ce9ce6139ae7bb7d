// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace sygnaturki {

QFont memoFont()
{
    QFont font;
    font.setFamilies({u"Fixedsys"_s, u"DejaVu Sans Mono"_s, u"Liberation Mono"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    return withInstalledFamilies(font);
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

} // namespace sygnaturki
