// SPDX-License-Identifier: MIT
#include "platform/textencoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace platform {

TextEncoding detectTextEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView(utf8ByteOrderMark)))
        return TextEncoding::Utf8WithBom;
    const auto firstHigh =
        std::find_if(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
    if (firstHigh == bytes.end())
        return TextEncoding::Cp1250;
    // Qt's decoder flags every malformed sequence, a cut-off one at the end included.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes.sliced(firstHigh - bytes.begin()));
    Q_UNUSED(decoded);
    return utf8.hasError() ? TextEncoding::Cp1250 : TextEncoding::Utf8;
}

} // namespace platform
