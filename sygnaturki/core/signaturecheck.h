// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "platform/textencoding.h"

#include <functional>

// Where the caret stands and how the signature block around it keeps to the rules mail programs
// expect: a delimiter line "-- " (dash, dash, blank), then at most four lines of at most 80
// columns. A block runs from its delimiter line to the next delimiter or the end of the text.
namespace sygnaturki {

inline constexpr int signatureMaxLines = 4;
inline constexpr int signatureMaxColumns = 80;
inline constexpr int tabStopColumns = 8;

struct SignatureStatus
{
    qsizetype line = 1;        // of the caret, from 1
    qsizetype column = 1;      // of the caret, from 1, in characters with tabs to 8-column stops
    bool inBlock = false;      // the caret is in a signature block
    qsizetype blockLines = 0;  // lines after the delimiter, trailing empty ones left out
    qsizetype tooLongLine = 0; // the first line of the block wider than 80 columns, or 0
    bool tooManyLines = false; // more than 4 lines after the delimiter
    bool delimiterWithoutBlank = false; // the delimiter written "--"
    friend bool operator==(const SignatureStatus &, const SignatureStatus &) = default;
};

// Columns a line takes: one per character (a pair of surrogates is one), tabs to the next stop.
qsizetype columnsOf(QStringView line);

// Whether the line opens a signature block: "-- ", or "--" without its blank.
bool isSignatureDelimiter(QStringView line);

// The status for the caret at `caretIndex` characters into line `caretLine` (both from 0) of a
// text of `lineCount` lines, read through `lineAt`. Reads only the caret's block and the lines
// between it and the block's delimiter.
SignatureStatus signatureStatus(qsizetype lineCount,
                                const std::function<QString(qsizetype)> &lineAt,
                                qsizetype caretLine, qsizetype caretIndex);

// The same for a whole text with CR LF line breaks.
SignatureStatus signatureStatus(const QString &text, qsizetype caretLine, qsizetype caretIndex);

// How the third status panel names a character set.
QString encodingName(platform::TextEncoding encoding);

// The third status panel: caret place, the file's character set and the block's warnings.
QString signatureStatusText(const SignatureStatus &status, platform::TextEncoding encoding);

} // namespace sygnaturki
