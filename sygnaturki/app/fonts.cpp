// SPDX-License-Identifier: MIT
#include "fonts.h"

#include "platform/widgets/fonts.h"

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
    return withFirstInstalledFamily(font);
}

QFont windowFont()
{
    return withFirstInstalledFamily(platform::windowFont());
}

QFont withFirstInstalledFamily(QFont font)
{
    // Whatever the installed families are, the first of them is the one used; where none is
    // installed the list stays as it was, for the system to find a near face.
    const QFont installed = platform::withInstalledFamilies(font);
    const QStringList families = installed.families();
    if (families != font.families() ||
        (!families.isEmpty() &&
         QFontDatabase::families().contains(families.constFirst(), Qt::CaseInsensitive)))
        font.setFamilies({families.constFirst()});
    return font;
}

} // namespace sygnaturki
