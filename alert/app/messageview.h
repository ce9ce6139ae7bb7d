// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace alert {

// The text of a message too long for a label: wrapped to the view's width by the platform's
// word wrap (at word boundaries, anywhere in a word longer than the line, always after '\n'),
// scrolled upright, and only the lines in sight are drawn.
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
    void layOut(int width);
    void updateScrollRange();

    QString m_text;
    // One layout per paragraph, kept so that a new width reuses what Qt measured before.
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    std::vector<qsizetype> m_starts{0};
    int m_laidOutWidth = -1;
};

} // namespace alert
