// SPDX-License-Identifier: MIT
#include "core/textformat.h"

#include "platform/error.h"
#include "platform/textfile.h"

#include <QFile>

namespace sygnaturki {
namespace {

platform::Error capacityExceeded()
{
    return platform::Error(QStringLiteral("Text exceeds memo capacity"));
}

// The file's bytes up to and including its first NUL, or up to one byte past the capacity:
// nothing after either can change the memo text or the verdict on its size.
QByteArray readUpToNulOrCapacity(const QString &path, qsizetype capacity)
{
    const auto cannotOpen = [&path] {
        return platform::Error(QStringLiteral("Cannot open file ") + path);
    };
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    QByteArray bytes;
    bytes.reserve(std::min(file.size(), qint64(capacity) + 1));
    char chunk[64 * 1024];
    while (bytes.size() <= capacity) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            throw cannotOpen();
        if (got == 0)
            break;
        const QByteArrayView piece(chunk, got);
        bytes.append(piece);
        if (piece.contains('\0'))
            break;
    }
    return bytes;
}

} // namespace

QByteArray memoTextFromFile(QByteArrayView fileBytes, qsizetype capacity)
{
    // The conversion never shortens the text, so a file whose part before the first NUL is
    // already too long fails before a huge copy is made.
    const qsizetype nul = fileBytes.indexOf('\0');
    if ((nul < 0 ? fileBytes.size() : nul) > capacity)
        throw capacityExceeded();
    QByteArray text = platform::normalizeLineBreaks(fileBytes);
    if (text.size() > capacity)
        throw capacityExceeded();
    return text;
}

QByteArray loadTextFile(const QString &path)
{
    return memoTextFromFile(readUpToNulOrCapacity(path, memoCapacity));
}

void saveTextFile(const QString &path, QByteArrayView text)
{
    platform::replaceWholeFile(path, text);
}

} // namespace sygnaturki
