// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextOption>

class QFont;
class QTextBlock;
class QTextLayout;

// Word wrap in time linear in a paragraph's length: lines break at word boundaries, and a word
// longer than the line breaks anywhere. Qt's own word-or-anywhere mode measures a word to its end
// for every line it fills, which is quadratic in the length of a run without break points; the
// lines here are Qt's own, each laid out by that mode unless it starts in a word too long for it.
namespace platform {

// Lays out the whole of `layout` (between its beginLayout and endLayout) in lines of `width`,
// one under the other from (left, 0), with `option` but for its wrap mode; `font` is the one the
// text is drawn in. Returns the height of the lines. A width <= 0 means no limit.
qreal wrapWords(QTextLayout &layout, const QFont &font, qreal width, QTextOption option = {},
                qreal left = 0);

// A plain-text document layout whose paragraphs wrap by that rule. Give the document the
// cheap "anywhere" wrap mode (QPlainTextEdit::setWordWrapMode(QTextOption::WrapAnywhere)): every
// paragraph the base class lays out is laid out again here.
class WordWrapLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    explicit WordWrapLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    static bool laidOutByWords(const QTextBlock &block);
    void layOutByWords(const QTextBlock &block);
};

} // namespace platform
