// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one text format of every file the editor loads or saves: Windows-1250 bytes, lines ending
// in CR LF, no header and nothing added on saving.
namespace sygnaturki {

// The most characters the memo takes (16 MiB, counted after the line breaks became CR LF).
// A bigger text would make the editor crawl long before it ran out of memory.
inline constexpr qsizetype memoCapacity = qsizetype(16) * 1024 * 1024;

// The memo's text for the bytes of a file: everything before the first NUL, every CR or LF that
// is not part of a CR LF pair turned into one. Throws platform::Error("Text exceeds memo
// capacity") when the result holds more than `capacity` characters. Pure: no file, no state.
QByteArray memoTextFromFile(QByteArrayView fileBytes, qsizetype capacity = memoCapacity);

// Reads a file into memo text. Throws "Cannot open file <path>" or "Text exceeds memo capacity".
// Reading stops at the first NUL or once the text is too long, so an endless device or a huge
// file costs no more than the capacity.
QByteArray loadTextFile(const QString &path);

// Replaces the file's content with the text, byte for byte. Throws "Cannot create file <path>"
// or "Stream write error"; the old file stays intact on failure.
void saveTextFile(const QString &path, QByteArrayView text);

} // namespace sygnaturki
