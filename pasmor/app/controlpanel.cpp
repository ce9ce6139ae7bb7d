// SPDX-License-Identifier: MIT
#include "controlpanel.h"

#include "windowframe.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pasmor {
namespace {

// Lays out bands in rows and moves the whole bar between its dock site and a tool window made on
// the first floatAt. The bar itself is reparented, so its bands and their state go along. The
// mouse handlers share m_pressed, m_dragging and m_grab: a press records where the bar is held,
// moves shift it, and the release floats a docked bar and emits endDock. An event filter on the
// floating window handles its frame, its closing and its keys.
constexpr int Border = 3;
constexpr int GripWidth = 9;

// A band: a grip to drag the bar by, then its contents.
class Band : public QWidget
{
public:
    Band(QWidget *contents, int width)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(GripWidth, 1, 0, 1);
        layout->setSpacing(0);
        layout->addWidget(contents);
        layout->addStretch();
        setFixedWidth(width);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette &colours = palette();
        // Two grooves inside the 9-pixel grip: light lines at x = 2 and 5, each with a dark one
        // beside it at 3 and 6.
        for (int x : {2, 5}) {
            painter.setPen(colours.color(QPalette::Light));
            painter.drawLine(x, 3, x, height() - 4);
            painter.setPen(colours.color(QPalette::Dark));
            painter.drawLine(x + 1, 3, x + 1, height() - 4);
        }
    }
};

} // namespace

ControlPanel::ControlPanel(QWidget *dockSite)
    : QFrame(dockSite), m_dockSite(dockSite), m_rows(new QVBoxLayout(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    m_rows->setContentsMargins(Border, Border, Border, Border);
    m_rows->setSpacing(2);
    // The bar always has its layout's preferred size, so it grows as bands are added.
    m_rows->setSizeConstraint(QLayout::SetFixedSize);
}

void ControlPanel::addBand(QWidget *contents, int width, bool newRow)
{
    // The first band opens a row even when newRow is false, as there is no row to join yet.
    if (newRow || !m_row) {
        m_row = new QHBoxLayout;
        m_row->setSpacing(2);
        m_rows->addLayout(m_row);
    }
    m_row->addWidget(new Band(contents, width));
}

bool ControlPanel::isFloating() const
{
    // The floating window is kept after docking, so its existence alone proves nothing; the bar's
    // parent decides.
    return m_floating && parentWidget() == m_floating;
}

void ControlPanel::dockAt(QPoint place)
{
    if (isFloating()) {
        // setParent hides a widget, so the bar's own visibility is read before it and restored
        // after.
        const bool shown = !isHidden();
        m_floating->hide();
        setParent(m_dockSite);
        setVisible(shown);
    }
    move(place);
    raise();
}

void ControlPanel::floatAt(QPoint globalPlace)
{
    if (!m_floating) {
        m_floating = new QWidget(m_dockSite, Qt::Tool);
        m_floating->setWindowTitle(QStringLiteral(u"Panel sterowania"));
        // Hidden only with the panel: a title-bar close would leave no way to show it.
        m_floating->installEventFilter(this);
        auto *layout = new QVBoxLayout(m_floating);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (!isFloating()) {
        const bool shown = !isHidden();
        setParent(m_floating);
        m_floating->layout()->addWidget(this);
        QFrame::setVisible(shown);
        m_floating->setVisible(shown);
    }
    moveFloatingTo(globalPlace);
}

void ControlPanel::moveFloatingTo(QPoint globalPlace)
{
    // move() places the window's frame, while the bar is the window's client area: the
    // frame's offset is taken off, so the bar lands where it was put.
    const QPoint frameOffset = m_floating->geometry().topLeft() - m_floating->pos();
    // With the frame at (100, 100) and the client area at (104, 130) the offset is (4, 30); a bar
    // wanted at (200, 200) puts the frame at (196, 170).
    m_floating->move(globalPlace - frameOffset);
}

void ControlPanel::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    if (isFloating())
        m_floating->setVisible(visible);
}

bool ControlPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_floating) {
        if (event->type() == QEvent::Show)
            setFrameWithoutButtons(m_floating, false);
        else if (event->type() == QEvent::Close && event->spontaneous())
            event->ignore();
        // Spontaneous closes come from the window system; they stop here, while a close() called
        // by the program passes on.
        if (event->type() == QEvent::Close && event->spontaneous())
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A key event starts out accepted, so the flag is cleared first; if it is set after
            // the signal, a receiver took the key. The receiver must run during the emit, as the
            // event does not outlive its delivery.
            key->ignore();
            emit keyPressed(key);
            if (key->isAccepted())
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ControlPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    m_grab = event->position().toPoint();
}

void ControlPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    // Shorter movements still count as a click. Once a drag has begun the distance is no longer
    // tested, so the bar also follows the pointer back to its start.
    if (!m_dragging &&
        (global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Held at (4, 10), with the pointer at (350, 240), the bar's corner goes to (346, 230) on the
    // screen; a docked bar needs that in dock site coordinates.
    if (isFloating())
        moveFloatingTo(global - m_grab);
    else
        move(m_dockSite->mapFromGlobal(global - m_grab));
}

void ControlPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    // Until now a docked bar only moved within its site; it goes into the floating window at the
    // same place on the screen.
    if (!isFloating())
        floatAt(mapToGlobal(QPoint(0, 0)));
    emit endDock();
}

void ControlPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isFloating()) {
        // The bar docks where it hovers. The second press of a double click arrives here and not
        // in mousePressEvent, so m_pressed stays false and the release that follows starts
        // nothing.
        dockAt(m_dockSite->mapFromGlobal(mapToGlobal(QPoint(0, 0))));
        emit endDock();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void ControlPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        emit helpRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace pasmor
