// SPDX-License-Identifier: MIT
#include "tmainform.h"

#include "activationwatch.h"
#include "controlpanel.h"
#include "controlpictureview.h"
#include "core/colours.h"
#include "core/patterns.h"
#include "coverablebutton.h"
#include "helpviewer.h"
#include "icons.h"
#include "motionview.h"
#include "refreshrate.h"

#include "platform/widgets/hints.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

// Subtracted from the window's width and height to give the panel's docking point, so a 1920×1080
// window docks it at 1620, 960.
constexpr QPoint PanelFromCorner{300, 120};
constexpr QPoint ShowButtonFromCorner{50, 40};
// How far the control picture reaches past the window on each side: for a 1920×1080 window it is
// 1970×1120, placed at -25, -20.
constexpr QPoint PictureOverhang{25, 20};
// The periods here are in milliseconds, as QTimer takes them.
constexpr int StabilityPeriod = 500;
constexpr int DeadPixelPeriod = 2000;
constexpr int PointerRest = 2000;
constexpr QPoint InfoPlace{8, 8};

// The monotonic clock the moving bar is paced by.
qint64 nanosecondsNow()
{
    // Started once, on the first call, so that all readings count from the same origin.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

} // namespace

// The children made here start hidden and the timers stopped. The activation signal is connected
// last and brings up the control picture through FormActivate, when everything it touches exists.
TMainForm::TMainForm(Help *help, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_help(help),
      m_activation(new ActivationWatch(this)), m_color(colours::White), m_clock(nanosecondsNow)
{
    setWindowTitle(u"Rastrik"_s);
    // paintEvent covers every exposed pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and a hidden pointer would
    // not come back on a plain move.
    setMouseTracking(true);
    // The pattern keys belong to the window itself; the background list has them only while
    // the user has put the focus there.
    setFocusPolicy(Qt::StrongFocus);
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    platform::setHint(this, u"Kliknij prawym przyciskiem myszy - Menu"_s);

    ImageFunkcje = icons::functions();
    Imagekolor = icons::colours();

    ImageKontr = new ControlPictureView(this);
    ImageKontr->setObjectName(u"ImageKontr"_s);
    ImageKontr->hide();

    SpeedButShow = new CoverableButton(this);
    SpeedButShow->setObjectName(u"SpeedButShow"_s);
    SpeedButShow->setAutoRaise(true);
    SpeedButShow->setFixedSize(ButtonSize);
    SpeedButShow->setIcon(icons::showPanel());
    SpeedButShow->setIconSize(QSize(18, 18));
    // A click leaves the focus with the window, so the pattern keys go on working.
    SpeedButShow->setFocusPolicy(Qt::NoFocus);
    // A cursor of its own keeps the button from taking over the window's blank one.
    SpeedButShow->setCursor(Qt::ArrowCursor);
    platform::setHint(SpeedButShow, u"Pokaż panel sterowania"_s);
    SpeedButShow->hide();
    connect(SpeedButShow, &QToolButton::clicked, this, &TMainForm::SpeedButShowClick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(StabilityPeriod);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    m_deadPixels = new QTimer(this);
    m_deadPixels->setInterval(DeadPixelPeriod);
    connect(m_deadPixels, &QTimer::timeout, this, &TMainForm::deadPixelTick);

    // The pointer leaves the pattern alone while it rests.
    m_pointerRest = new QTimer(this);
    // Each mouse move starts it again, so it fires only after a whole period without movement.
    m_pointerRest->setSingleShot(true);
    m_pointerRest->setInterval(PointerRest);
    connect(m_pointerRest, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });

    createPanel();
    createMenu();

    // Made with the window where OpenGL works: a window turns to composed drawing when its
    // first OpenGL child appears, and is made anew for it once it has been shown.
    if (MotionView::available()) {
        m_motion = new MotionView(this);
        m_motion->hide();
        // Where frames are shown through OpenGL, each presented signal moves the bar on; otherwise
        // eventFilter does it from the window's update requests.
        connect(m_motion, &MotionView::presented, this, &TMainForm::advanceBar);
    }

    m_info = new QLabel(this);
    m_info->setObjectName(u"infoLine"_s);
    // Clicks on the line fall through to the window, so they act as clicks on the pattern.
    m_info->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without the fill the black of the palette would not be painted, and white text would stand
    // directly on the pattern.
    m_info->setAutoFillBackground(true);
    QPalette infoColours = m_info->palette();
    infoColours.setColor(QPalette::Window, Qt::black);
    infoColours.setColor(QPalette::WindowText, Qt::white);
    m_info->setPalette(infoColours);
    m_info->setContentsMargins(4, 2, 4, 2);
    m_info->move(InfoPlace);
    m_info->hide();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](QPoint place) { showMenu(this, place); });
    connect(m_activation, &ActivationWatch::activated, this, &TMainForm::FormActivate);
}

// A null display means the screen the window is on now; with no screen at all nothing happens. The
// refresh rate is read again at the end because it belongs to the screen just chosen.
void TMainForm::showOnScreen(QScreen *display)
{
    if (!display)
        display = screen();
    if (!display)
        return;
    if (display != screen() && isVisible()) {
        // A full-screen window is let go of its screen before it moves to another.
        showNormal();
    }
    setScreen(display);
    setGeometry(display->geometry());
    showFullScreen();
    m_reportedRate = reportedRefreshRate(display);
}

// Rounded rather than cut, since a fractional scale can give a product just under a whole number.
// A window of 1536×864 at scale 1.25 gives 1920×1080.
QSize TMainForm::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

// Only marks the pattern as gone and drops the button's cover. The pixels stay in m_pattern, so
// that beginPattern can use the buffer again, and no repaint is asked for here: that is left to
// the caller.
void TMainForm::discardPattern()
{
    m_patternShown = false;
    m_buttonCover = QImage();
    SpeedButShow->setCovered(false);
}

// The colour already set changes nothing, not even a pattern on show. A caller that needs the
// pattern gone in any case also calls Refresh or discardPattern.
void TMainForm::setColor(QRgb colour)
{
    if (colour == m_color)
        return;
    m_color = colour;
    discardPattern();
    update();
}

void TMainForm::Refresh()
{
    discardPattern();
    update();
}

// First half of drawing a pattern; endPattern is the second and makes it visible. A buffer used
// again still holds the last pattern and a new one is uninitialised, so the drawing between the
// two has to write every pixel.
Surface TMainForm::beginPattern()
{
    const QSize size = deviceSize();
    if (m_pattern.size() != size)
        m_pattern = QImage(size, QImage::Format_RGB32);
    // Set on a reused buffer too, because the scale can change while the size in pixels stays the
    // same, and painting one to one depends on it.
    m_pattern.setDevicePixelRatio(devicePixelRatioF());
    return surfaceOf(m_pattern);
}

void TMainForm::endPattern(std::optional<RasterLines> lines)
{
    // A raster's lines cross the show-panel button too; its look with the lines over it is
    // painted over the pattern while it is shown.
    if (lines && SpeedButShow->isVisible()) {
        const qreal ratio = m_pattern.devicePixelRatio();
        // Rounded outwards to whole device pixels. At scale 1.25 a button 23 wide at x 1486 spans
        // 1857.5 to 1886.25, so the cover takes pixels 1857 to 1886; the -1 is there because
        // QRect's second corner is inclusive.
        m_buttonCoverPlace =
            QRect(QPoint(qFloor(SpeedButShow->x() * ratio), qFloor(SpeedButShow->y() * ratio)),
                  QPoint(qCeil((SpeedButShow->x() + SpeedButShow->width()) * ratio) - 1,
                         qCeil((SpeedButShow->y() + SpeedButShow->height()) * ratio) - 1))
                .intersected(m_pattern.rect());
        m_buttonCover = m_pattern.copy(m_buttonCoverPlace);
        m_buttonCover.setDevicePixelRatio(ratio);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the raster lines are written into the same pixels.
            QPainter painter(&m_buttonCover);
            // Makes up for the outward rounding: with the button at 1486 and the cover starting at
            // 1857 / 1.25 = 1485.6, the button is drawn 0.4 to the right, exactly where it stands
            // in the window.
            painter.translate(QPointF(SpeedButShow->pos()) -
                              QPointF(m_buttonCoverPlace.topLeft()) / ratio);
            SpeedButShow->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        // The cover's place in the pattern is passed along, as lines counted from the cover's own
        // corner would not meet those around the button.
        drawRasterLines(surfaceOf(m_buttonCover), m_buttonCoverPlace.x(), m_buttonCoverPlace.y(),
                        lines->orientation, lines->step, lines->colour);
    }
    m_patternShown = true;
    SpeedButShow->setCovered(SpeedButShow->isVisible());
    update();
    refreshInfo();
}

void TMainForm::hideControlPicture()
{
    ImageKontr->hide();
}

void TMainForm::stopStabilityTest()
{
    Timer1->stop();
}

void TMainForm::enableBackgroundList()
{
    ComboBox1->setEnabled(true);
}

int TMainForm::backgroundIndex() const
{
    // Text typed over a choice leaves no item selected.
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && ComboBox1->itemText(index) != ComboBox1->currentText())
        return -1;
    return index;
}

bool TMainForm::gridDown() const
{
    return SpeedGrid->isChecked();
}

bool TMainForm::verticalDown() const
{
    return SpeedVertical->isChecked();
}

void TMainForm::drawLabels(const QList<PatternLabel> &labels)
{
    // In device pixels, like the pattern under the text.
    const qreal ratio = m_pattern.devicePixelRatio();
    // With a ratio of 1 the painter's units are device pixels, which the label places are given
    // in. The true ratio has to be put back afterwards, since paintEvent scales by it.
    m_pattern.setDevicePixelRatio(1);
    {
        QPainter painter(&m_pattern);
        painter.setPen(Qt::white);
        for (const PatternLabel &label : labels) {
            QFont text = font();
            // Two fifths of the label's height, but at least 8 pixels: a place 100 high gets 40,
            // one 15 high would get 6 and is raised to 8.
            text.setPixelSize(std::max(8, label.place.height() * 2 / 5));
            painter.setFont(text);
            painter.drawText(label.place, Qt::AlignCenter, label.text);
        }
    }
    m_pattern.setDevicePixelRatio(ratio);
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A pattern of another size than the window is not stretched to fit; the window colour shows
    // until it has been drawn again.
    if (m_patternShown && m_pattern.size() == deviceSize()) {
        // Whole and at the origin, so each pattern pixel lands on one device pixel; the
        // painter's clip keeps the work to the exposed part.
        painter.drawImage(QPointF(0, 0), m_pattern);
        // The cover is laid on top at paint time and never written into m_pattern, so hiding the
        // button needs no new drawing.
        if (!m_buttonCover.isNull() && SpeedButShow->isVisible())
            painter.drawImage(QPointF(m_buttonCoverPlace.topLeft()) / m_pattern.devicePixelRatio(),
                              m_buttonCover);
        return;
    }
    painter.fillRect(event->rect(), QColor::fromRgb(m_color));
}

// The stability test has to be asked for separately: it works by changing the window colour, which
// discards the pattern and leaves m_patternShown false.
bool TMainForm::patternOnScreen() const
{
    return m_patternShown || Timer1->isActive() || m_deadPixels->isActive() || m_movingBar;
}

void TMainForm::setPointerRest(int milliseconds)
{
    m_pointerRest->setInterval(milliseconds);
}

bool TMainForm::event(QEvent *event)
{
    // The window's own hint shows only while the panel is hidden, and never over a pattern.
    if (event->type() == QEvent::ToolTip && (!m_showHint || patternOnScreen())) {
        // Returning true keeps the event from QWidget::event, which would show the hint.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// Apart from the keys that leave the list, events are only watched here and go on to their target,
// so an update request that moves the bar still repaints the window.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Without OpenGL the moving bar advances once for each frame the window system asks the
    // window for.
    if (watched == m_watchedWindow && event->type() == QEvent::UpdateRequest && m_movingBar &&
        !(m_motion && m_motion->isVisible()))
        advanceBar();
    if (watched == ComboBox1 || watched == ComboBox1->lineEdit()) {
        // The list has the keys only when the user put the focus there (a click, Tab): the
        // focus the window system hands back on activation goes to the pattern.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
            // A floating panel is a window of its own, so giving the form the focus would not take
            // it from the list there; the list gives it up instead.
            if (ComboBox1->window() == this)
                setFocus(Qt::OtherFocusReason);
            else
                ComboBox1->clearFocus();
        } else if (event->type() == QEvent::KeyPress && !ComboBox1->view()->isVisible()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
                if (ComboBox1->window() == this)
                    setFocus(Qt::TabFocusReason);
                else
                    ComboBox1->clearFocus();
                // The key is used up here, so the list does not act on it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window exists only once the widget is shown and can be replaced later. Comparing
    // with the last one hooks each new window once and keeps a repeated show from connecting
    // twice.
    if (QWindow *window = windowHandle(); window && window != m_watchedWindow) {
        m_watchedWindow = window;
        window->installEventFilter(this);
        connect(window, &QWindow::screenChanged, this, &TMainForm::followScreen);
    }
    // Started here so that the pointer also hides when the mouse is never moved.
    m_pointerRest->start();
    m_reportedRate = reportedRefreshRate(screen());
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // One change of geometry can bring both a move and a resize event. Storing the new geometry
    // straight after use makes the second event find no difference, so the panel is not shifted
    // twice.
    keepPanelOnScreen(m_lastGeometry);
    m_lastGeometry = geometry();
}

// Does nothing on the first event, when the stored geometry is still an invalid rectangle, or when
// nothing has changed.
void TMainForm::keepPanelOnScreen(const QRect &before)
{
    if (!before.isValid() || before == geometry())
        return;
    if (CoolBar1->isFloating()) {
        QWidget *floating = CoolBar1->floatingWindow();
        // The floating panel follows the lower-right corner: when a window at the origin goes from
        // 1920×1080 to 1280×720, the panel moves by -640, -360.
        QRect place =
            floating->frameGeometry().translated(geometry().bottomRight() - before.bottomRight());
        if (const QScreen *display = screen()) {
            const QRect area = display->geometry();
            // The +1 makes up for QRect's inclusive right edge. The inner max keeps the upper
            // limit from falling below the lower one, which std::clamp does not allow; a panel
            // wider than the screen stays at its left edge.
            place.moveLeft(std::clamp(place.left(), area.left(),
                                      std::max(area.left(), area.right() + 1 - place.width())));
            place.moveTop(std::clamp(place.top(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - place.height())));
        }
        // QWidget::move places the frame of a top-level window, which is why the place was worked
        // out from frameGeometry.
        floating->move(place.topLeft());
        return;
    }
    // A docked panel's place is relative to the window, so only growth matters, not movement: from
    // 1620, 960 it goes to 980, 600 when 1920×1080 becomes 1280×720.
    const QSize grown = size() - before.size();
    const QPoint place = CoolBar1->pos() + QPoint(grown.width(), grown.height());
    CoolBar1->move(std::clamp(place.x(), 0, std::max(0, width() - CoolBar1->width())),
                   std::clamp(place.y(), 0, std::max(0, height() - CoolBar1->height())));
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepPanelOnScreen(m_lastGeometry);
    m_lastGeometry = geometry();
    if (m_motion)
        m_motion->setGeometry(rect());
    // isHidden asks about the picture's own state, so it is also fitted while the window itself is
    // not yet on screen.
    if (!ImageKontr->isHidden())
        ImageKontr->setGeometry(-PictureOverhang.x(), -PictureOverhang.y(),
                                width() + 2 * PictureOverhang.x(),
                                height() + 2 * PictureOverhang.y());
    SpeedButShow->move(width() - ShowButtonFromCorner.x(), height() - ShowButtonFromCorner.y());
    // A pattern is drawn for the window's size: on a new size it is drawn again.
    if (m_patternShown && m_pattern.size() != deviceSize()) {
        if (m_movingBar) {
            // Brings the bar back inside a narrower window: position 1500 at a width of 1280
            // becomes 220. The max avoids a division by zero for an empty window.
            m_barPosition %= std::max(1, deviceSize().width());
            drawBar();
        } else if (m_deadPixels->isActive() || m_deadPixelsPaused) {
            // Draws the colour of the current phase again without moving the cycle on, whether it
            // is running or held.
            const QRgb colour = deadPixelColour(m_deadPixelPhase);
            drawPattern(colour, [colour](Surface surface) { fillSurface(surface, colour); });
        } else {
            showEntry(lastPattern());
        }
    }
    refreshInfo();
}

void TMainForm::followScreen()
{
    // The screen under the window changed (one was added, removed or changed): fill the one
    // it is on now.
    if (isVisible() && screen())
        setGeometry(screen()->geometry());
    m_reportedRate = reportedRefreshRate(screen());
    refreshInfo();
}

// A click ends the dead-pixel cycle on the colour it shows. Clearing the pause as well gives Space
// and the arrows back their usual meaning.
void TMainForm::mousePressEvent(QMouseEvent *event)
{
    m_deadPixels->stop();
    m_deadPixelsPaused = false;
    QWidget::mousePressEvent(event);
}

void TMainForm::mouseMoveEvent(QMouseEvent *event)
{
    if (cursor().shape() == Qt::BlankCursor)
        unsetCursor();
    m_pointerRest->start();
    QWidget::mouseMoveEvent(event);
}

void TMainForm::FormActivate()
{
    ToolButKontrClick();
    SpeedButShow->move(width() - ShowButtonFromCorner.x(), height() - ShowButtonFromCorner.y());
}

// The sequences and the stability timer stop first, as a later tick would change the window under
// the control picture.
void TMainForm::ToolButKontrClick()
{
    stopSequences();
    Timer1->stop();
    setColor(colours::White);
    ImageKontr->setGeometry(-PictureOverhang.x(), -PictureOverhang.y(),
                            width() + 2 * PictureOverhang.x(), height() + 2 * PictureOverhang.y());
    ImageKontr->show();
    // Puts the picture beneath its siblings, so the panel, the show-panel button and the info line
    // stay visible over it.
    ImageKontr->lower();
    // Needed besides setColor, which returns early when the window is already white and would then
    // leave the old pattern marked as shown.
    discardPattern();
    CoolBar1->dockAt(QPoint(width() - PanelFromCorner.x(), height() - PanelFromCorner.y()));
    refreshInfo();
}

// Starts from white and turns black at the first tick, 500 ms later, so a full cycle takes a
// second. A running timer is left alone to keep its beat, and Refresh clears a pattern even if the
// colour is already white.
void TMainForm::ToolButBWClick()
{
    stopSequences();
    if (!Timer1->isActive())
        Timer1->start();
    ImageKontr->hide();
    Refresh();
    setColor(colours::White);
}

// Any colour other than black turns black, so the alternation also gets going from a coloured
// window.
void TMainForm::Timer1Timer()
{
    setColor(m_color == colours::Black ? colours::White : colours::Black);
}

// Refresh drops the pattern, so the window colour is what remains once the panel is gone. The
// button is raised because siblings made after it would otherwise lie over it.
void TMainForm::ToolButHideClick()
{
    CoolBar1->hide();
    Refresh();
    SpeedButShow->show();
    SpeedButShow->raise();
    m_showHint = true;
}

// Without a Refresh the pattern stays, and its own pixels show where the button was, because
// paintEvent skips the cover of a hidden button.
void TMainForm::SpeedButShowClick()
{
    CoolBar1->show();
    SpeedButShow->hide();
    m_showHint = false;
}

void TMainForm::CoolBar1EndDock()
{
    Refresh();
}

void TMainForm::ToolButHelpClick()
{
    m_help->showContents();
}

// AboutBox is null until it is set from outside, and the command does nothing until then.
void TMainForm::ToolButAboutClick()
{
    if (!AboutBox)
        return;
    // In the middle of the pattern's screen, unless the user has put it somewhere on it.
    if (QScreen *display = screen();
        display && AboutBox->isHidden() &&
        !display->geometry().contains(AboutBox->frameGeometry().center())) {
        AboutBox->setScreen(display);
        AboutBox->move(display->geometry().center() - AboutBox->rect().center());
    }
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TMainForm::ToolButCloseClick()
{
    QCoreApplication::quit();
}

} // namespace pasmor
