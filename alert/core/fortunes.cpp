// SPDX-License-Identifier: MIT
#include "core/fortunes.h"

#include "platform/textfile.h"

namespace alert {
namespace {

// Finds the messages in a fortune file's bytes without copying them. FortuneScanner holds the
// position and hands out one view per call; the functions after it each start a new scanner, so
// every count or lookup walks from the beginning. Only fortuneAt builds new bytes, to make the
// line breaks uniform.
bool isSeparator(QByteArrayView line)
{
    return line == "%";
}

bool isBlankLine(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

} // namespace

FortuneScanner::FortuneScanner(QByteArrayView data) : m_data(data)
{
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool FortuneScanner::next(QByteArrayView &message)
{
    // Each round takes one block up to its separator; a block without text leads to another round,
    // not to an empty message.
    while (m_pos < m_data.size()) {
        // Blank lines around a message's text are no part of it.
        qsizetype start = -1;
        qsizetype end = -1;
        while (m_pos < m_data.size()) {
            const qsizetype lineStart = m_pos;
            const QByteArrayView line = platform::nextLine(m_data, m_pos);
            if (isSeparator(line))
                break;
            // Blank lines between text lines stay: in "\nA\n\nB\n\n%" start is 1 and end is 5,
            // giving "A\n\nB".
            if (isBlankLine(line))
                continue;
            if (start < 0)
                start = lineStart;
            end = lineStart + line.size();
        }
        if (start >= 0) {
            message = m_data.sliced(start, end - start);
            return true;
        }
    }
    return false;
}

bool isFortuneFile(QByteArrayView data)
{
    if (data.contains('\0'))
        return false;
    QByteArrayView message;
    return FortuneScanner(data).next(message);
}

qint64 countFortunes(QByteArrayView data)
{
    FortuneScanner scanner(data);
    QByteArrayView message;
    qint64 count = 0;
    while (scanner.next(message))
        ++count;
    return count;
}

QByteArray fortuneAt(QByteArrayView data, qint64 nr)
{
    FortuneScanner scanner(data);
    QByteArrayView message;
    // An nr below 1 skips the loop and gives an empty result.
    for (qint64 i = 0; i < nr; ++i) {
        if (!scanner.next(message))
            return {};
    }
    // Every line break as CR LF; a NUL is a byte like any other here.
    QByteArray text;
    text.reserve(message.size() + message.size() / 32);
    for (qsizetype pos = 0; pos < message.size();) {
        if (pos > 0)
            text.append("\r\n", 2);
        text.append(platform::nextLine(message, pos));
    }
    return text;
}

} // namespace alert
