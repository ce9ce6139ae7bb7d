// SPDX-License-Identifier: MIT
#include "platform/error.h"

#include "platform/cp1250.h"

namespace platform {

// Compares the last character's byte with '.' (0x2E); one Windows-1250 lacks counts as '?' (0x3F),
// gaining a period.
QString reportText(const QString &message)
{
    if (message.isEmpty())
        return message;
    const auto last = static_cast<unsigned char>(toCp1250(message.back()));
    return last > static_cast<unsigned char>('.') ? message + QLatin1Char('.') : message;
}

} // namespace platform
