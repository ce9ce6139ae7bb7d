// SPDX-License-Identifier: MIT
#include "credits.h"

#include "platform/cp1250.h"

using namespace Qt::StringLiterals;

namespace depko {

// Supplies the scrolling text as encoded lines and the arithmetic that places it. creditsTop turns
// a growing step count into a position within one pass, whose length creditsCycle gives, so the
// caller needs to keep only a counter.
QList<QByteArray> creditLines()
{
    const QStringList lines = {
        u""_s,
        u""_s,
        u""_s,
        u""_s,
        u"Ten program to tylko część większego programu"_s,
        u""_s,
        u"\"ZORBIX\""_s,
        u""_s,
        u"który można zassać z naszej strony:"_s,
        u""_s,
        u"www.kalwex.example"_s,
        u""_s,
        u"Pakiet Zorbix to zestaw małych narzędzi:"_s,
        u"Tirlik do SMS-ów, Rastrik do testów monitora"_s,
        u"i Wersopis do podpisów pocztowych."_s,
        u""_s,
        u"Polecamy też naszą grę \"Wieża Kalwex\","_s,
        u"do pobrania z tej samej strony."_s,
        u""_s,
        u"ZAPRASZAMY"_s,
        u""_s,
        u"\"Kalwex Narzędzia\""_s,
        u"ul. Przykładowa 1, 00-000 Nigdziewo"_s,
        u"tel./fax: 000 000 000"_s,
        u""_s,
        u"kalwex@example.org"_s,
        u"www.kalwex.example"_s,
    };
    QList<QByteArray> bytes;
    for (const QString &line : lines)
        bytes.append(platform::toCp1250(line));
    return bytes;
}

int creditsCycle(int panelHeight, int lineHeight, int lineCount)
{
    return panelHeight + lineHeight * lineCount;
}

int creditsTop(int step, int panelHeight, int lineHeight, int lineCount)
{
    const int cycle = creditsCycle(panelHeight, lineHeight, lineCount);
    // With a panel of 100 and 27 lines of 10 the cycle is 370: step 0 gives 100, step 369 gives
    // -269 and step 370 gives 100 again. The test keeps an empty cycle from dividing by zero.
    return panelHeight - (cycle > 0 ? step % cycle : 0);
}

} // namespace depko
