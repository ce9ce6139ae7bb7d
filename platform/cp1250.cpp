// SPDX-License-Identifier: MIT
#include "platform/cp1250.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Converts between Windows-1250 bytes and UTF-16 through two lookups built together: an array
// indexed by byte for decoding, and a sorted list searched by character for encoding. Decoding
// reads the array directly. Encoding and the representability checks go through byteFor, whose -1
// becomes the replacement byte or false.
struct Tables
{
    std::array<char16_t, 256> toUnicode{};
    // (character, byte) pairs for bytes 0x80-0xFF, sorted by character.
    std::vector<std::pair<char16_t, unsigned char>> upper;

    Tables()
    {
        QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
        Q_ASSERT(decoder.isValid());
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString ch = decoder(QByteArrayView(&byte, 1));
            // A byte that doesn't decode to exactly one UTF-16 unit keeps its own number as the
            // character.
            toUnicode[b] = ch.size() == 1 ? ch.at(0).unicode() : char16_t(b);
        }
        for (int b = 0x80; b < 256; ++b)
            upper.emplace_back(toUnicode[b], static_cast<unsigned char>(b));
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
