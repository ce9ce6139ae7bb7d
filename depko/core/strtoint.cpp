// SPDX-License-Identifier: MIT
#include "strtoint.h"

namespace depko {
namespace {

// Turns a text into a signed 32-bit number in one forward pass: blanks, sign and hexadecimal
// prefix are taken in that order, and each character left must be a digit of the chosen base. The
// digit helper's -1 for anything else becomes the failure.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<qint32> strToInt(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digit after it, such as "-" or "0x", fails here.
    if (i == size)
        return std::nullopt;

    quint64 magnitude = 0;
    // Hexadecimal takes all 32 bits (so "$FFFFFFFF" is -1); decimal stays within the signed range.
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < size; ++i) {
        const int digit =
            hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating in 64 bits matters for "-$80000000": 2147483648 does not fit the signed 32-bit
    // range.
    const auto value = qint64(hex ? qint32(quint32(magnitude)) : qint64(magnitude));
    return qint32(negative ? -value : value);
}

} // namespace depko
