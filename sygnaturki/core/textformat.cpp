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

TextFile textFileFromBytes(QByteArrayView fileBytes, qsizetype capacity)
{
    const qsizetype nul = fileBytes.indexOf('\0');
    const platform::TextEncoding encoding =
        platform::detectTextEncoding(nul < 0 ? fileBytes : fileBytes.first(nul));
    if (encoding == platform::TextEncoding::Utf8WithBom)
        fileBytes = fileBytes.sliced(qsizetype(sizeof platform::utf8ByteOrderMark) - 1);
    return {memoTextFromFile(fileBytes, capacity), encoding};
}

TextFile loadTextFile(const QString &path)
{
    // Room for the mark a UTF-8 file may start with.
    return textFileFromBytes(readUpToNulOrCapacity(path, memoCapacity + 3));
}

void saveTextFile(const QString &path, QByteArrayView text, platform::TextEncoding encoding)
{
    if (encoding != platform::TextEncoding::Utf8WithBom) {
        platform::replaceWholeFile(path, text);
        return;
    }
    QByteArray bytes(platform::utf8ByteOrderMark);
    bytes += text;
    platform::replaceWholeFile(path, bytes);
}

bool holdsRightToLeft(QStringView text)
{
    // Nothing before the Hebrew block runs right to left, so most text is passed over without
    // looking its characters up.
    constexpr char16_t firstRightToLeft = 0x0590;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < firstRightToLeft)
            continue;
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            point = QChar::surrogateToUcs4(c, text[++i]);
        switch (QChar::direction(point)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace sygnaturki
