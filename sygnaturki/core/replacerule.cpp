// SPDX-License-Identifier: MIT
#include "core/replacerule.h"

namespace sygnaturki {
namespace {

// A CR LF pair is one memo character: the position counts the pairs that end before it.
template<class View> qsizetype memoPosition(View text, qsizetype position, View lineBreak)
{
    const View before = text.first(position);
    qsizetype pairs = 0;
    for (qsizetype at = before.indexOf(lineBreak); at >= 0; at = before.indexOf(lineBreak, at + 2))
        ++pairs;
    return position - pairs;
}

template<class View>
std::optional<MemoRange> firstOccurrenceIn(View text, View find, View lineBreak)
{
    // indexOf would report an empty find at 0, giving a range of length 0, so it counts as no
    // occurrence.
    if (find.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(find);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = memoPosition(text, at, lineBreak);
    // Both ends are converted and subtracted, so line breaks inside find shrink the length too: in
    // "a\r\nb", the find text "\r\nb" lies at 1, start is 1 and the end 4 becomes 3, which gives
    // length 2 although find.size() is 3.
    return MemoRange{start, memoPosition(text, at + find.size(), lineBreak) - start};
}

} // namespace

std::optional<MemoRange> firstOccurrence(QByteArrayView text, QByteArrayView find)
{
    return firstOccurrenceIn(text, find, QByteArrayView("\r\n"));
}

std::optional<MemoRange> firstOccurrence(QStringView text, QStringView find)
{
    return firstOccurrenceIn(text, find, QStringView(u"\r\n"));
}

QString notFoundMessage(const QString &find)
{
    return QStringLiteral("Nie znaleziono \"%1\" w sygnaturkach.").arg(find);
}

} // namespace sygnaturki
