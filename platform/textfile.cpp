// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace platform {
namespace {

QByteArrayView upToNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

// Windows keeps a read-only file read-only even for an administrator; the permission bits
// stand in for that attribute, so running as root changes nothing.
bool isReadOnlyFile(const QFileInfo &info)
{
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isFile() || !info.isWritable() || !(info.permissions() & anyWrite);
}

// Calls visit(line, endsWithBreak) for each line of the text before its first NUL.
template<class Visit> void forEachLine(QByteArrayView bytes, Visit visit)
{
    bytes = upToNul(bytes);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const QByteArrayView line = nextLine(bytes, pos);
        const char last = bytes[pos - 1];
        visit(line, last == '\r' || last == '\n');
    }
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file ") + path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot open file ") + path);
    return bytes;
}

void replaceWholeFile(const QString &path, QByteArrayView bytes)
{
    const auto cannotCreate = [&path] {
        return Error(QStringLiteral("Cannot create file ") + path);
    };
    if (path.isEmpty())
        throw cannotCreate();
    const QFileInfo info(path);
    if (info.exists() && isReadOnlyFile(info))
        throw cannotCreate();

    QSaveFile file(path);
    // Only used when no temporary file can be made beside the target.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreate();
    // QSaveFile can report a short write as success, so the flushed size is checked as well.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() ||
        file.size() != bytes.size()) {
        file.cancelWriting();
        throw Error(QStringLiteral("Stream write error"));
    }
    if (!file.commit())
        throw Error(QStringLiteral("Stream write error"));
}

QByteArray normalizeLineBreaks(QByteArrayView bytes)
{
    QByteArray text;
    text.reserve(bytes.size() + bytes.size() / 32);
    forEachLine(bytes, [&text](QByteArrayView line, bool endsWithBreak) {
        text.append(line);
        if (endsWithBreak)
            text.append("\r\n", 2);
    });
    return text;
}

QList<QByteArray> splitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    forEachLine(bytes, [&lines](QByteArrayView line, bool) { lines.append(line.toByteArray()); });
    return lines;
}

QByteArrayView nextLine(QByteArrayView bytes, qsizetype &pos)
{
    // Both break characters are looked for with memchr, over a stretch that doubles while it
    // holds neither: a line costs about its own length, whichever breaks the rest of the bytes
    // use (a file of lone CRs is not searched to its end for an LF on every line).
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype start = pos;
    qsizetype end = size;
    qsizetype stretch = 64;
    for (qsizetype from = start; from < size; from += stretch, stretch *= 2) {
        const qsizetype limit = size - from > stretch ? from + stretch : size;
        const void *lf = std::memchr(data + from, '\n', size_t(limit - from));
        const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : limit;
        if (const void *cr = std::memchr(data + from, '\r', size_t(lfAt - from))) {
            end = static_cast<const char *>(cr) - data;
            break;
        }
        if (lf) {
            end = lfAt;
            break;
        }
    }
    pos = end;
    if (end < size)
        pos += data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
    return QByteArrayView(data + start, end - start);
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray text;
    qsizetype size = 0;
    for (const QByteArray &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QByteArray &line : lines) {
        text.append(line);
        text.append("\r\n", 2);
    }
    return text;
}

} // namespace platform
