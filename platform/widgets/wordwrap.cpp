// SPDX-License-Identifier: MIT
#include "platform/widgets/wordwrap.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// Paragraphs of more characters than this keep their measured glyphs between layouts.
constexpr int longParagraph = 4096;

// wrapWords over `text`, the text the layout holds. A document block's layout keeps its text in
// the block and answers an empty QTextLayout::text(), so the block hands it over itself.
qreal wrapText(QTextLayout &layout, const QString &text, const QFont &font, qreal width,
               QTextOption option, qreal left)
{
    const qreal available = width > 0 ? width : qreal(INT_MAX);
    // A word of more characters than twice a line's worth is almost surely too long for a line;
    // whether it really is, its line laid out anywhere tells.
    const qsizetype longWord =
        available >= qreal(INT_MAX) / 4
            ? qsizetype(text.size()) + 1
            : qsizetype(std::ceil(2 * available /
                                  std::max(1.0, QFontMetricsF(font).averageCharWidth()))) +
                  2;
    // Where the word at a line's start ends: at the next break point or just after the next
    // white space (which Qt's layout breaks after as well). Both are kept while the lines stay
    // before them, so a long run is scanned once.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype breakEnd = -1;
    qsizetype spaceEnd = -1;

    const auto layOutLine = [&](QTextLine &line, QTextOption::WrapMode mode) {
        // The layout reads its option as each line is made.
        option.setWrapMode(mode);
        layout.setTextOption(option);
        line.setLineWidth(available);
    };
    qreal height = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const qsizetype start = line.textStart();
        if (breakEnd <= start) {
            breaks.setPosition(start);
            breakEnd = breaks.toNextBoundary();
            if (breakEnd < 0)
                breakEnd = text.size();
        }
        if (spaceEnd <= start) {
            spaceEnd = start;
            while (spaceEnd < text.size() && !text.at(spaceEnd).isSpace())
                ++spaceEnd;
            spaceEnd = std::min(spaceEnd + 1, qsizetype(text.size()));
        }
        const qsizetype wordEnd = std::min(breakEnd, spaceEnd);
        // Qt's word mode measures a word to its end before it finds the word too long for the
        // line, and then lays the line out anywhere: a line inside a long run goes straight to
        // anywhere, which measures no further than the line. A line that then holds the whole
        // word is laid out again by words.
        bool tooLong = false;
        if (wordEnd - start > longWord) {
            layOutLine(line, QTextOption::WrapAnywhere);
            qsizetype lastLetter = wordEnd;
            while (lastLetter > start && text.at(lastLetter - 1).isSpace())
                --lastLetter;
            tooLong = start + line.textLength() < lastLetter;
        }
        if (!tooLong)
            layOutLine(line, QTextOption::WrapAtWordBoundaryOrAnywhere);
        line.setPosition(QPointF(left, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    return height;
}

// Whether the lines of a layout made anywhere already break where words would: each line ends
// at the paragraph's end, at a break point or after white space, or inside a word that began
// at the line's start or earlier, which is too long for a line and breaks anywhere by either
// rule. A long run without break points is laid out once then, not twice.
bool breaksAtWords(const QTextLayout &layout, const QString &text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    // The next break point and white space after a line's start, kept while the lines stay
    // before them, so a long run is scanned once.
    qsizetype nextBreak = -1;
    qsizetype nextSpace = -1;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qsizetype start = line.textStart();
        const qsizetype end = start + line.textLength();
        if (end >= text.size() || text.at(end - 1).isSpace())
            continue;
        breaks.setPosition(end);
        if (breaks.isAtBoundary())
            continue;
        if (nextBreak <= start) {
            breaks.setPosition(start);
            nextBreak = breaks.toNextBoundary();
            if (nextBreak < 0)
                nextBreak = text.size();
        }
        if (nextSpace < start) {
            nextSpace = start;
            while (nextSpace < text.size() && !text.at(nextSpace).isSpace())
                ++nextSpace;
        }
        if (nextBreak < end || nextSpace < end)
            return false;
    }
    return true;
}

// A long paragraph keeps what Qt measured when it laid it out: every paint and every move of the
// cursor in it would measure it again from its start otherwise. Set before the layout is made.
void keepGlyphsOfLong(const QTextBlock &block)
{
    block.layout()->setCacheEnabled(block.length() > longParagraph);
}

} // namespace

qreal wrapWords(QTextLayout &layout, const QFont &font, qreal width, QTextOption option, qreal left)
{
    return wrapText(layout, layout.text(), font, width, option, left);
}

WordWrapLayout::WordWrapLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

bool WordWrapLayout::laidOutByWords(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout->lineCount() > 0 && layout->textOption().wrapMode() != QTextOption::WrapAnywhere;
}

QRectF WordWrapLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (block.isValid() && !laidOutByWords(block)) {
        keepGlyphsOfLong(block);
        ensureBlockLayout(block);
        const_cast<WordWrapLayout *>(this)->layOutByWords(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void WordWrapLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The base class lays an edit inside one block out at once; the other blocks wait until
    // they are drawn.
    const QTextDocument *doc = document();
    keepGlyphsOfLong(doc->findBlock(from));
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    const int lineCountBefore = doc->lineCount();
    const QTextBlock last = doc->findBlock(from + charsAdded);
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 0 && !laidOutByWords(block))
            layOutByWords(block);
        if (block == last)
            break;
    }
    if (doc->lineCount() != lineCountBefore)
        emit documentSizeChanged(documentSize());
}

void WordWrapLayout::layOutByWords(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    // The width the base class gave the lines, which it keeps to itself otherwise; without a
    // width of its own the document has no limit.
    const qreal width = layout->lineAt(0).width();
    const QTextDocument *doc = document();
    QTextOption option = doc->defaultTextOption();
    if (option.wrapMode() == QTextOption::WrapAnywhere && breaksAtWords(*layout, block.text())) {
        // The mode marks the block as laid out by words.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        return;
    }
    layout->beginLayout();
    // wrapText leaves the word mode set, which marks the block as laid out here.
    wrapText(*layout, block.text(), doc->defaultFont(), width, option, doc->documentMargin());
    layout->endLayout();
    const_cast<QTextBlock &>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
}

} // namespace platform
