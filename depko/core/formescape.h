// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace depko {

// Typed text must not add or change form fields: the bytes that separate or encode fields
// ("%", "&", "+", ";", "=") are percent-escaped; every other byte goes as it is.
QByteArray escapeFormValue(QByteArrayView value);

} // namespace depko
