// SPDX-License-Identifier: MIT
#include "memolayout.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace sygnaturki {

MemoLayout::MemoLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

bool MemoLayout::laidOutByWords(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout->lineCount() > 0 && layout->textOption().wrapMode() != QTextOption::WrapAnywhere;
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (block.isValid() && !laidOutByWords(block)) {
        ensureBlockLayout(block);
        const_cast<MemoLayout *>(this)->layOutByWords(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void MemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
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

void MemoLayout::layOutByWords(const QTextBlock &block)
{
    const QTextDocument *doc = document();
    QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    QTextOption option = doc->defaultTextOption();
    const qreal margin = doc->documentMargin();
    // The width the base class gave the lines, which it keeps to itself otherwise; without a
    // width of its own the memo has no limit.
    qreal available = layout->lineAt(0).width();
    if (available <= 0)
        available = qreal(INT_MAX);

    const QString text = block.text();
    const QFontMetricsF metrics(doc->defaultFont());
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
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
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
        option.setWrapMode(tooLong ? QTextOption::WrapAnywhere
                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    // Marks the block as laid out here.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->endLayout();
    const_cast<QTextBlock &>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
}

} // namespace sygnaturki
