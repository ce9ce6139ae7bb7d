// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Whole-file reads and writes with the platform's own English messages, and the platform's
// rules for turning file bytes into memo text and lists of lines.
namespace platform {

// Reads the file whole. Throws Error("Cannot open file <path>") when it can't be opened
// (missing, no permission, a folder).
QByteArray readWholeFile(const QString &path);

// Replaces the file's content as one step where its folder allows: the bytes go to a temporary
// file beside it, which takes the file's place only when every byte is written, so a failure
// leaves the old file as it was. In a folder the user may not write to, a writable file is
// truncated and written in place instead. Throws Error("Cannot create file <path>") when the
// file can't be opened for writing (missing folder, empty name, an existing file that is
// read-only, a new file in a folder without write permission) and Error("Stream write error")
// when fewer bytes than given could be stored.
void replaceWholeFile(const QString &path, QByteArrayView bytes);

// The memo rule: CR LF pairs stay, every other CR or LF becomes CR LF, and the first NUL ends
// the text.
QByteArray normalizeLineBreaks(QByteArrayView bytes);

// The string-list rule: lines end at CR LF, a lone CR or a lone LF; the first NUL ends the text;
// a break after the last line adds no empty line.
QList<QByteArray> splitLines(QByteArrayView bytes);

// One line of the bytes, from pos to its line break (CR LF, a lone CR or a lone LF, not
// included); pos moves past the break. Needs pos < bytes.size(). NUL is an ordinary byte here.
QByteArrayView nextLine(QByteArrayView bytes, qsizetype &pos);

// Every line followed by CR LF.
QByteArray joinLines(const QList<QByteArray> &lines);

} // namespace platform
