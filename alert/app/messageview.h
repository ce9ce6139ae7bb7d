// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QString>

#include <vector>

namespace alert {

// The text of a message too long for a label: wrapped to the view's width, scrolled upright,
// and only the lines in sight are drawn. Lines break by the platform's word wrap in one pass over
// cached character widths, so even megabytes of text are ready at once.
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
