// SPDX-License-Identifier: MIT
#include "core/textformat.h"

#include "platform/error.h"
#include "platform/textfile.h"

#include <QFile>

namespace sygnaturki {
namespace {

// Bytes 0x80 to 0xFF; the five bytes the code page leaves undefined stand for the C1 control
// characters of the same numbers.
constexpr char16_t upperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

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

QString textFromBytes(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : upperHalf[byte - 0x80]);
    }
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
