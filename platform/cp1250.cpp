// SPDX-License-Identifier: MIT
#include "platform/cp1250.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The characters of bytes 0x80-0xFF. The five bytes the code page leaves undefined stand for the
// C1 control characters of the same numbers, so every byte round-trips. Written out rather than
// asked of the system's converter library, whose code and data would otherwise be loaded by
// every program at start; the tests hold it to Qt's decoder byte for byte.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    // (character, byte) pairs for bytes 0x80-0xFF, sorted by character.
    std::vector<std::pair<char16_t, unsigned char>> upper;

    Tables()
    {
        for (int b = 0; b < 0x80; ++b)
            toUnicode[b] = char16_t(b);
        for (int b = 0x80; b < 256; ++b) {
            toUnicode[b] = upperHalf[b - 0x80];
            upper.emplace_back(toUnicode[b], static_cast<unsigned char>(b));
        }
        std::sort(upper.begin(), upper.end());
    }
};

const Tables &tables()
{
    // Built once, on first use, even when several threads call; read-only afterwards.
    static const Tables instance;
    return instance;
}

// Returns -1 when the code page has no byte for the character.
int byteFor(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    const auto &upper = tables().upper;
    // Byte 0 sorts before every stored byte, so the search can't overshoot: for U+0105, (0x0105,
    // 0) lands on (0x0105, 0xB9).
    const auto it =
        std::lower_bound(upper.begin(), upper.end(), std::pair<char16_t, unsigned char>(ch, 0));
    return it != upper.end() && it->first == ch ? it->second : -1;
}

} // namespace

QChar fromCp1250(char byte)
{
    // Where char is signed, bytes from 0x80 up would index negatively without the cast.
    return QChar(tables().toUnicode[static_cast<unsigned char>(byte)]);
}

QString fromCp1250(QByteArrayView bytes)
{
    const auto &table = tables().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(b)]);
    return text;
}

char toCp1250(QChar ch)
{
    const int b = byteFor(ch.unicode());
    // Tested as int, since char(0xFF) may itself equal -1.
    return b < 0 ? replacementByte : char(b);
}

// A character outside the Basic Multilingual Plane is one '?', not one per surrogate.
static qsizetype unitsOfCharacterAt(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

QByteArray toCp1250(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); i += unitsOfCharacterAt(text, i))
        bytes.append(toCp1250(text[i]));
    return bytes;
}

bool isCp1250(QChar ch)
{
    return byteFor(ch.unicode()) >= 0;
}

QString cp1250Representable(QStringView text)
{
    QString result;
    result.reserve(text.size());
    // A surrogate pair shrinks to one unit, so positions after it shift by one against `text`.
    for (qsizetype i = 0; i < text.size(); i += unitsOfCharacterAt(text, i))
        result.append(isCp1250(text[i]) ? text[i] : QLatin1Char(replacementByte));
    return result;
}

} // namespace platform
