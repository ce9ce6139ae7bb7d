// SPDX-License-Identifier: MIT
#include "core/textformat.h"

#include "platform/error.h"
#include "platform/textfile.h"

namespace sygnaturki {
namespace {

platform::Error capacityExceeded()
{
    return platform::Error(QStringLiteral("Text exceeds memo capacity"));
}

} // namespace

QByteArray memoTextFromFile(QByteArrayView fileBytes)
{
    // The conversion never shortens the text, so a file whose part before the first NUL is
    // already too long fails before a huge copy is made.
    const qsizetype nul = fileBytes.indexOf('\0');
    if ((nul < 0 ? fileBytes.size() : nul) > memoCapacity)
        throw capacityExceeded();
    QByteArray text = platform::normalizeLineBreaks(fileBytes);
    if (text.size() > memoCapacity)
        throw capacityExceeded();
    return text;
}

QByteArray loadTextFile(const QString &path)
{
    return memoTextFromFile(platform::readWholeFile(path));
}

void saveTextFile(const QString &path, QByteArrayView text)
{
    platform::replaceWholeFile(path, text);
}

} // namespace sygnaturki
