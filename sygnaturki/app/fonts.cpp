// SPDX-License-Identifier: MIT
#include "fonts.h"

#include "platform/widgets/fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sygnaturki {

// Lists the memo's font families in order of preference, with fixed pitch and a size in pixels,
// then leaves the choice to withFirstInstalledFamily.
QFont memoFont()
{
    QFont font;
    font.setFamilies({u"Fixedsys"_s, u"DejaVu Sans Mono"_s, u"Liberation Mono"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    return platform::withFirstInstalledFamily(font);
}

} // namespace sygnaturki
