// SPDX-License-Identifier: MIT
#include "formescape.h"

namespace depko {

// Copies a value byte by byte, putting percent codes for the five bytes with a meaning in a form
// body: "a+b&c" becomes "a%2Bb%26c", while spaces are left for the caller.
QByteArray escapeFormValue(QByteArrayView value)
{
    QByteArray escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '%':
            escaped += "%25";
            break;
        case '&':
            escaped += "%26";
            break;
        case '+':
            escaped += "%2B";
            break;
        case ';':
            escaped += "%3B";
            break;
        case '=':
            escaped += "%3D";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace depko
