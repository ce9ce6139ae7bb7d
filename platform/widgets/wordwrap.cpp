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

qreal wrapWords(QTextLayout &layout, const QFont &font, qreal width, QTextOption option, qreal left)
{
    const qreal available = width > 0 ? width : qreal(INT_MAX);
    const QString text = layout.text();
    const QFontMetricsF metrics(font);
    // A word of this many characters that is already wider than the line cannot fit in it.
    const qsizetype probe =
        available >= qreal(INT_MAX) / 4
            ? qsizetype(text.size()) + 1
            : qsizetype(std::ceil(2 * available / std::max(1.0, metrics.averageCharWidth()))) + 2;
    // Where the word at a line's start ends: at the next break point or just after the next
    // white space (which Qt's layout breaks after as well). Both are kept while the lines stay
    // before them, so a long run is scanned once.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype breakEnd = -1;
    qsizetype spaceEnd = -1;

    qreal height = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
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
        const bool tooLong = wordEnd - start > probe &&
                             metrics.horizontalAdvance(text.mid(start, probe)) > available;
        // The layout reads its option as each line is made.
        option.setWrapMode(tooLong ? QTextOption::WrapAnywhere
                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(left, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    return height;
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
        ensureBlockLayout(block);
        const_cast<WordWrapLayout *>(this)->layOutByWords(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void WordWrapLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    // The base class lays an edited block out at once; the others wait until they are drawn.
    const QTextDocument *doc = document();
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
    layout->beginLayout();
    // wrapWords leaves the word mode set, which marks the block as laid out here.
    wrapWords(*layout, doc->defaultFont(), width, doc->defaultTextOption(), doc->documentMargin());
    layout->endLayout();
    const_cast<QTextBlock &>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
}

} // namespace platform
