// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextDocumentLayout>
#include <QStringView>
#include <QTextOption>

#include <vector>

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
// text is drawn in. Returns the height of the lines. A width <= 0 means no limit. The layout
// holds its own text: a document block's layout answers none, and WordWrapLayout lays those out.
qreal wrapWords(QTextLayout &layout, const QFont &font, qreal width, QTextOption option = {},
                qreal left = 0);

// A plain-text document layout whose paragraphs wrap by that rule. Give the document the
// cheap "anywhere" wrap mode (QPlainTextEdit::setWordWrapMode(QTextOption::WrapAnywhere)): every
// paragraph the base class lays out is laid out again here, unless its lines already break
// where words would.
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

// The same rule for a view that draws its own lines, from each character's width alone with no
// shaping, so that megabytes of text break at once: where a text breaks into lines no wider than
// width, at a space where the line has one, anywhere in a word that is wider than the line, and
// always after '\n'. advance gives each character's width (cache it: every character is asked
// for). Returns the start of every line; a line's trailing spaces may hang past the width.
template<class Advance>
std::vector<qsizetype> breakLines(QStringView text, qreal width, Advance &&advance)
{
    std::vector<qsizetype> starts{0};
    qsizetype start = 0;
    qreal used = 0;
    qsizetype afterSpace = -1;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\n') {
            start = ++i;
            starts.push_back(start);
            used = 0;
            afterSpace = -1;
            continue;
        }
        // A surrogate pair is one character and never split.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qreal w = advance(text.mid(i, length));
        if (c == u' ') {
            used += w;
            i += length;
            afterSpace = i;
            continue;
        }
        if (used + w > width && i > start) {
            start = afterSpace > start ? afterSpace : i;
            starts.push_back(start);
            afterSpace = -1;
            used = 0;
            i = start;
            continue;
        }
        used += w;
        i += length;
    }
    return starts;
}

} // namespace platform
