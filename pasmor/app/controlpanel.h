// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;

namespace pasmor {

// A bar of bands that lives in its dock site (the pattern window) until the user drags it by
// its own surface: then it goes on in a small floating window of its own. A double click
// on the floating bar, or dockAt, brings it back into the dock site.
class ControlPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ControlPanel(QWidget *dockSite);

    // A band `width` pixels wide holding `contents`, on a new row or beside the last band.
    void addBand(QWidget *contents, int width, bool newRow = true);

    bool isFloating() const;
    QWidget *floatingWindow() const { return m_floating; }
    // Back in the dock site with the top-left corner at `place` (dock site coordinates).
    void dockAt(QPoint place);
    // In the floating window with the top-left corner at `globalPlace`.
    void floatAt(QPoint globalPlace);

    void setVisible(bool visible) override;

signals:
    // A drag of the bar has ended (also its return into the dock site).
    void endDock();
    // F1 while the keyboard focus is inside the bar.
    void helpRequested();
    // A key the bar's controls leave alone, while the floating bar is the active window; the
    // receiver accepts the event if it was one of its keys.
    void keyPressed(QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The floating window placed so that the bar's top-left corner is at `globalPlace`.
    void moveFloatingTo(QPoint globalPlace);

    QWidget *m_dockSite;
    QWidget *m_floating = nullptr;
    QVBoxLayout *m_rows;
    QHBoxLayout *m_row = nullptr;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_grab; // the pointer's offset from the bar's top-left corner
};

} // namespace pasmor
