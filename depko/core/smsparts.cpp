// SPDX-License-Identifier: MIT
#include "smsparts.h"

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// The GSM 03.38 default alphabet, in its table order, and the characters of its extension table
// (each sent as an escape and the character: two septets).
const QString basicTable = u"@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
                           u"¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà"_s;
const QString extensionTable = u"\f^{}\\[~]|€"_s;

constexpr int singleGsm = 160;
constexpr int multiGsm = 153;
constexpr int singleUcs = 70;
constexpr int multiUcs = 67;

// Fills parts of `capacity` units one character at a time, a character never split.
template<class Cost> int countParts(QStringView text, int capacity, Cost cost)
{
    int parts = 1;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const int step = cost(text, i);
        if (used + step > capacity) {
            ++parts;
            used = 0;
        }
        used += step;
        i += step == 2 && text[i].isHighSurrogate() ? 2 : 1;
    }
    return parts;
}

int gsmCost(QStringView text, qsizetype i)
{
    return extensionTable.contains(text[i]) ? 2 : 1;
}

int ucsCost(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

SmsParts smsParts(QStringView text)
{
    SmsParts result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (basicTable.contains(text[i])) {
            result.units += 1;
        } else if (extensionTable.contains(text[i])) {
            result.units += 2;
        } else {
            result.alphabet = SmsAlphabet::Ucs2;
            break;
        }
    }
    if (result.alphabet == SmsAlphabet::Gsm7) {
        result.parts = result.units <= singleGsm ? 1 : countParts(text, multiGsm, gsmCost);
        return result;
    }
    result.units = int(text.size());
    result.parts =
        result.units <= singleUcs
            ? 1
            : countParts(text, multiUcs, [](QStringView t, qsizetype i) { return ucsCost(t, i); });
    return result;
}

QString describeParts(const SmsParts &parts)
{
    return u"%1 SMS, alfabet %2"_s.arg(parts.parts)
        .arg(parts.alphabet == SmsAlphabet::Gsm7 ? u"GSM 7-bitowy"_s : u"UCS-2"_s);
}

} // namespace depko
