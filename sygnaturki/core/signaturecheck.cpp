// SPDX-License-Identifier: MIT
#include "core/signaturecheck.h"

using namespace Qt::StringLiterals;

namespace sygnaturki {

// Works out where the caret stands and tests the signature block around it against the line and
// width limits. The callback form of signatureStatus does the work: it searches upward from the
// caret for a delimiter, then downward to the next delimiter or the end of the text. The
// whole-text form only splits the text and forwards to it, and signatureStatusText turns the
// result into panel text.
qsizetype columnsOf(QStringView line)
{
    qsizetype columns = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\t') {
            // Integer division finds the current stop and + 1 moves past it: from 3 columns to 8,
            // and from exactly 8 to 16.
            columns = (columns / tabStopColumns + 1) * tabStopColumns;
            continue;
        }
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            ++i;
        ++columns;
    }
    return columns;
}

bool isSignatureDelimiter(QStringView line)
{
    return line == u"-- " || line == u"--";
}

SignatureStatus signatureStatus(qsizetype lineCount,
                                const std::function<QString(qsizetype)> &lineAt,
                                qsizetype caretLine, qsizetype caretIndex)
{
    SignatureStatus status;
    status.line = caretLine + 1;
    const QString caretText = lineAt(caretLine);
    // The clamp keeps first() within its range when caretIndex lies past the end of the line.
    status.column =
        columnsOf(QStringView(caretText).first(std::min(caretIndex, caretText.size()))) + 1;

    qsizetype delimiter = caretLine;
    // The caret's own line is tested first, so a caret on a delimiter belongs to the block that
    // line opens.
    while (delimiter >= 0 &&
           !isSignatureDelimiter(delimiter == caretLine ? caretText : lineAt(delimiter)))
        --delimiter;
    if (delimiter < 0)
        return status;
    status.inBlock = true;
    const QString delimiterText = lineAt(delimiter);
    status.delimiterWithoutBlank = delimiterText == u"--";
    qsizetype lastFilled = delimiter;
    for (qsizetype i = delimiter + 1; i < lineCount; ++i) {
        const QString line = lineAt(i);
        if (isSignatureDelimiter(line))
            break;
        if (!line.isEmpty())
            lastFilled = i;
        if (status.tooLongLine == 0 && columnsOf(line) > signatureMaxColumns)
            status.tooLongLine = i + 1;
    }
    // Empty lines between filled ones count: with the delimiter at 2, text at 3 and 5, and 4 and 6
    // empty, lastFilled is 5 and the result is 3. With nothing filled it is 0.
    status.blockLines = lastFilled - delimiter;
    status.tooManyLines = status.blockLines > signatureMaxLines;
    return status;
}

SignatureStatus signatureStatus(const QString &text, qsizetype caretLine, qsizetype caretIndex)
{
    const QStringList lines = text.split(u"\r\n"_s);
    return signatureStatus(
        lines.size(), [&lines](qsizetype i) { return lines.at(i); }, caretLine, caretIndex);
}

QString encodingName(platform::TextEncoding encoding)
{
    switch (encoding) {
    case platform::TextEncoding::Cp1250:
        return u"Windows-1250"_s;
    case platform::TextEncoding::Utf8:
        return u"UTF-8"_s;
    case platform::TextEncoding::Utf8WithBom:
        return u"UTF-8 BOM"_s;
    }
    return {};
}

QString signatureStatusText(const SignatureStatus &status, platform::TextEncoding encoding)
{
    QString text = u"%1:%2 %3"_s.arg(status.line).arg(status.column).arg(encodingName(encoding));
    QStringList warnings;
    if (status.tooManyLines)
        warnings << u"wierszy: %1 (maks. 4)"_s.arg(status.blockLines);
    if (status.tooLongLine > 0)
        warnings << u"wiersz %1 ponad 80 kolumn"_s.arg(status.tooLongLine);
    if (status.delimiterWithoutBlank)
        warnings << u"\"--\" bez spacji"_s;
    if (!warnings.isEmpty())
        text += u" ! "_s + warnings.join(u", "_s);
    return text;
}

} // namespace sygnaturki
