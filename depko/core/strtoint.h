// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <optional>

namespace depko {

// The platform's text-to-integer conversion: leading blanks, one sign, then decimal digits or
// a hexadecimal number introduced by "$", "x", "X", "0x" or "0X". Anything else (a trailing
// blank, an empty text, a value outside 32 bits) is a failure.
std::optional<qint32> strToInt(QByteArrayView text);

} // namespace depko
