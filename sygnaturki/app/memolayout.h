// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextDocumentLayout>

class QTextBlock;

namespace sygnaturki {

// The memo's line layout: lines break at word boundaries, and a word longer than the line
// breaks anywhere, in time linear in the length of a paragraph. Qt's own word-or-anywhere
// mode measures a word to its end for every line it fills, which is quadratic in the length of
// a run without break points. The document's own mode is "anywhere", which the base class lays
// out cheaply; every block it laid out is laid out again here, line by line, with the word rule
// except for lines that start in a word too long for the line.
class MemoLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    explicit MemoLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    static bool laidOutByWords(const QTextBlock &block);
    void layOutByWords(const QTextBlock &block);
};

} // namespace sygnaturki
