// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

namespace alert {

// Where a text breaks into lines no wider than width: at a space where the line has one,
// anywhere in a word that is wider than the line, and always after '\n'. advance gives each
// character's width. Returns the start of every line; a line's trailing spaces may hang past
// the width.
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

// The text of a message too long for a label: wrapped to the view's width, scrolled upright,
// and only the lines in sight are drawn. Breaking lines costs one pass over cached character
// widths, so even megabytes of text are ready at once.
class MessageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit MessageView(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }

    // The widest line when nothing is wrapped but at '\n'.
    qreal naturalWidth() const;
    // The height of the whole text wrapped to width. The lines are kept for when the view
    // gets that width.
    int heightForTextWidth(int width);
    // The lines as they are shown at the view's present width.
    QList<QStringView> shownLines();
    // Scrolls the line that holds the character at offset into sight.
    void scrollToOffset(qsizetype offset);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    qreal advance(QStringView character) const
    {
        if (character.size() == 1 && !m_advances.empty()) {
            const float cached = m_advances[character[0].unicode()];
            if (cached >= 0)
                return cached;
        }
        return measure(character);
    }
    qreal measure(QStringView character) const;
    void layOut(int width);
    void updateScrollRange();

    QString m_text;
    std::vector<qsizetype> m_starts{0};
    int m_laidOutWidth = -1;
    mutable std::vector<float> m_advances;
};

} // namespace alert
