// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// One replacement of the replace dialog: always the first occurrence, searched from the start
// of the whole text whatever the caret is, byte for byte and case-sensitive.
namespace sygnaturki {

// A stretch of the memo, counted in memo characters, where a line break is one character.
struct MemoRange
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const MemoRange &, const MemoRange &) = default;
};

// Where the first occurrence of find lies in text (memo text with CR LF line breaks), as a memo
// range; nothing for an empty find text or when it does not occur.
std::optional<MemoRange> firstOccurrence(QByteArrayView text, QByteArrayView find);
// The same for the memo's characters, as a text in any character set is searched.
std::optional<MemoRange> firstOccurrence(QStringView text, QStringView find);

// The message dialog's text when the find text does not occur.
QString notFoundMessage(const QString &find);

} // namespace sygnaturki
