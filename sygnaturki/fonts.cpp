// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sygnaturki {

// Builds the window and memo fonts from ordered family lists, so Qt can fall back to a later name
// when an earlier one is not installed, with sizes in pixels rather than points.
QFont windowFont()
{
    QFont font;
    font.setFamilies({u"MS Sans Serif"_s, u"Nimbus Sans"_s, u"Liberation Sans"_s,
                      u"DejaVu Sans Condensed"_s, u"DejaVu Sans"_s});
    font.setPixelSize(11);
    return font;
}

QFont memoFont()
{
    QFont font;
    font.setFamilies({u"Fixedsys"_s, u"DejaVu Sans Mono"_s, u"Liberation Mono"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    return font;
}

} // namespace sygnaturki
