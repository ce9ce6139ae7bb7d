// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

namespace pasmor {

// A flat button that a pattern drawn on its window may cover: while covered it paints
// nothing, so the window's pattern shows in its place, and it stays clickable.
class CoverableButton : public QToolButton
{
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    bool isCovered() const { return m_covered; }
    void setCovered(bool covered);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_covered = false;
};

} // namespace pasmor
