// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace depko {

// A panel that, while active, hides its children and scrolls lines of text up through itself,
// starting again after the last line.
class SecretPanel : public QFrame
{
    Q_OBJECT
public:
    explicit SecretPanel(QWidget *parent = nullptr);

    void setLines(const QStringList &lines) { m_lines = lines; }
    const QStringList &lines() const { return m_lines; }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    int interval() const { return m_timer.interval(); }

    bool isActive() const { return m_timer.isActive(); }
    void setActive(bool active);
    int step() const { return m_step; }
    // Where the first line's top stands now, in the panel's coordinates.
    int firstLineTop() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int lineHeight() const;

    QStringList m_lines;
    QTimer m_timer;
    int m_step = 0;
    QList<QPointer<QWidget>> m_hidden;
};

} // namespace depko
