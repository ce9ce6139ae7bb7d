// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "platform/textencoding.h"

// The text format of every file the editor loads or saves: Windows-1250 bytes, lines ending in
// CR LF, no header and nothing added on saving. A file in UTF-8 (from a mail program) is read
// as UTF-8 and written back so, with its byte-order mark if it had one.
namespace sygnaturki {

// The most characters the memo takes (16 MiB, counted after the line breaks became CR LF).
// A bigger text would make the editor crawl long before it ran out of memory.
inline constexpr qsizetype memoCapacity = qsizetype(16) * 1024 * 1024;

// The memo's text for the bytes of a file: everything before the first NUL, every CR or LF that
// is not part of a CR LF pair turned into one. Throws platform::Error("Text exceeds memo
// capacity") when the result holds more than `capacity` characters. Pure: no file, no state.
QByteArray memoTextFromFile(QByteArrayView fileBytes, qsizetype capacity = memoCapacity);

// A file's text and the character set it is in. The text never holds the byte-order mark.
struct TextFile
{
    QByteArray text;
    platform::TextEncoding encoding = platform::TextEncoding::Cp1250;
    friend bool operator==(const TextFile &, const TextFile &) = default;
};

// The memo text and character set of a file's bytes: the set as platform::detectTextEncoding
// finds it in the bytes before the first NUL, the mark left out, then memoTextFromFile. The
// capacity counts bytes of the file's own set.
TextFile textFileFromBytes(QByteArrayView fileBytes, qsizetype capacity = memoCapacity);

// Reads a file into memo text. Throws "Cannot open file <path>" or "Text exceeds memo capacity".
// Reading stops at the first NUL or once the text is too long, so an endless device or a huge
// file costs no more than the capacity.
TextFile loadTextFile(const QString &path);

// Replaces the file's content with the text, byte for byte, after the byte-order mark when the
// encoding has one. Throws "Cannot create file <path>" or "Stream write error"; the old file
// stays intact on failure.
void saveTextFile(const QString &path, QByteArrayView text,
                  platform::TextEncoding encoding = platform::TextEncoding::Cp1250);

// Whether the text holds a character written right to left (Hebrew, Arabic and their kin) or a
// mark or embedding that starts right-to-left text. Windows-1250 text never does; without one,
// every paragraph runs left to right and nothing needs to look for its direction.
bool holdsRightToLeft(QStringView text);

} // namespace sygnaturki
