// SPDX-License-Identifier: MIT
#include "core/replacerule.h"

namespace sygnaturki {
namespace {

// A CR LF pair is one memo character: the position counts the pairs that end before it.
qsizetype memoPosition(QByteArrayView text, qsizetype bytePosition)
{
    const QByteArrayView before = text.first(bytePosition);
    qsizetype pairs = 0;
    for (qsizetype at = before.indexOf("\r\n"); at >= 0; at = before.indexOf("\r\n", at + 2))
        ++pairs;
    return bytePosition - pairs;
}

} // namespace

std::optional<MemoRange> firstOccurrence(QByteArrayView text, QByteArrayView find)
{
    if (find.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(find);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = memoPosition(text, at);
    return MemoRange{start, memoPosition(text, at + find.size()) - start};
}

QString notFoundMessage(const QString &find)
{
    return QStringLiteral("Nie znaleziono \"%1\" w sygnaturkach.").arg(find);
}

} // namespace sygnaturki
