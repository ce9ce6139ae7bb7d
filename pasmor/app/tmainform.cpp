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
#include "platform/widgets/inputguard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

constexpr QSize ButtonSize{23, 22};
constexpr QPoint PanelFromCorner{300, 120};
constexpr QPoint ShowButtonFromCorner{50, 40};
constexpr QPoint PictureOverhang{25, 20};
constexpr int StabilityPeriod = 500;
constexpr int DeadPixelPeriod = 2000;
constexpr int PointerRest = 2000;
constexpr QPoint InfoPlace{8, 8};
// Default pacing of the moving bar where the display's refresh is unknown.
constexpr double DefaultFrameMs = 1000.0 / 60;

// The monotonic clock the moving bar is paced by.
qint64 nanosecondsNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

QWidget *toolBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return bar;
}

} // namespace

TMainForm::TMainForm(Help *help, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_help(help),
      m_activation(new ActivationWatch(this)), m_color(colours::White), m_clock(nanosecondsNow)
{
    setWindowTitle(u"Rastrik"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    SpeedButShow->setFocusPolicy(Qt::NoFocus);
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
        connect(m_motion, &MotionView::presented, this, &TMainForm::advanceBar);
    }

    m_info = new QLabel(this);
    m_info->setObjectName(u"infoLine"_s);
    m_info->setAttribute(Qt::WA_TransparentForMouseEvents);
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

template<class Owner>
QToolButton *TMainForm::button(QWidget *bar, const QString &name, const QIcon &icon,
                               const QString &hint, void (Owner::*handler)())
{
    auto *control = new QToolButton(bar);
    control->setObjectName(name);
    control->setAutoRaise(true);
    control->setFixedSize(ButtonSize);
    control->setIcon(icon);
    control->setIconSize(QSize(16, 16));
    // The background list is the panel's one control that takes the keyboard focus.
    control->setFocusPolicy(Qt::NoFocus);
    platform::setHint(control, hint);
    bar->layout()->addWidget(control);
    connect(control, &QToolButton::clicked, this,
            [this, handler] { (static_cast<Owner *>(this)->*handler)(); });
    return control;
}

void TMainForm::separator(QWidget *bar, int width, const QString &hint)
{
    auto *gap = new QWidget(bar);
    gap->setFixedSize(width, ButtonSize.height());
    if (!hint.isEmpty())
        platform::setHint(gap, hint);
    bar->layout()->addWidget(gap);
}

void TMainForm::createPanel()
{
    CoolBar1 = new ControlPanel(this);
    CoolBar1->setObjectName(u"CoolBar1"_s);
    CoolBar1->setCursor(Qt::ArrowCursor);
    platform::setHint(CoolBar1, u"Przesuń panel w dogodne miejsce"_s);
    CoolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CoolBar1, &QWidget::customContextMenuRequested, this,
            [this](QPoint place) { showMenu(CoolBar1, place); });
    connect(CoolBar1, &ControlPanel::endDock, this, &TMainForm::CoolBar1EndDock);
    connect(CoolBar1, &ControlPanel::helpRequested, this,
            [this] { m_help->showTopic(2); }); // the panel's help context
    // The floating panel, when it is the active window, passes the pattern keys on.
    connect(CoolBar1, &ControlPanel::keyPressed, this,
            [this](QKeyEvent *event) { event->setAccepted(patternKey(event)); });

    ToolFunkcja = toolBar(CoolBar1);
    ToolButKontr = button(ToolFunkcja, u"ToolButKontr"_s, ImageFunkcje[0], u"Obraz kontrolny"_s,
                          &TMainForm::ToolButKontrClick);
    ToolButKolor = button(ToolFunkcja, u"ToolButKolor"_s, ImageFunkcje[1], u"Pasy kolorowe"_s,
                          &TMainForm::ToolButKolorClick);
    ToolButGray = button(ToolFunkcja, u"ToolButGray"_s, ImageFunkcje[2], u"gradacja szarości"_s,
                         &TMainForm::ToolButGrayClick);
    ToolButBW = button(ToolFunkcja, u"ToolButBW"_s, ImageFunkcje[3], u"test stabilności obrazu"_s,
                       &TMainForm::ToolButBWClick);
    separator(ToolFunkcja, 21);
    ToolButHelp = button(ToolFunkcja, u"ToolButHelp"_s, ImageFunkcje[4], u"Pomoc"_s,
                         &TMainForm::ToolButHelpClick);
    ToolButAbout = button(ToolFunkcja, u"ToolButAbout"_s, ImageFunkcje[5], u"O programie"_s,
                          &TMainForm::ToolButAboutClick);
    ToolButHide = button(ToolFunkcja, u"ToolButHide"_s, ImageFunkcje[6], u"Ukryj przyciski"_s,
                         &TMainForm::ToolButHideClick);
    separator(ToolFunkcja, 19);
    ToolButClose = button(ToolFunkcja, u"ToolButClose"_s, ImageFunkcje[7], u"Zamknij"_s,
                          &TMainForm::ToolButCloseClick);
    CoolBar1->addBand(ToolFunkcja, 241);

    ToolRes = toolBar(CoolBar1);
    ToolRes->setMinimumHeight(26);
    SpeedVertical = button(ToolRes, u"SpeedVertical"_s, icons::verticalLines(), u"Pionowe linie"_s,
                           &TMainForm::SpeedButton1Click);
    SpeedHorizontal = button(ToolRes, u"SpeedHorizontal"_s, icons::horizontalLines(),
                             u"Pozoime linie"_s, &TMainForm::SpeedButton1Click);
    SpeedGrid =
        button(ToolRes, u"SpeedGrid"_s, icons::grid(), u"krata"_s, &TMainForm::SpeedButton1Click);
    separator(ToolRes, 20, u"."_s);
    SpeedButton1 =
        button(ToolRes, u"SpeedButton1"_s, {}, u"co 2 linia"_s, &TMainForm::SpeedButton1Click);
    SpeedButton2 =
        button(ToolRes, u"SpeedButton2"_s, {}, u"co 3 linie"_s, &TMainForm::SpeedButton2Click);
    SpeedButton3 =
        button(ToolRes, u"SpeedButton3"_s, {}, u"co 4 linie"_s, &TMainForm::SpeedButton3Click);
    SpeedButton6 =
        button(ToolRes, u"SpeedButton6"_s, {}, u"co 7 linii"_s, &TMainForm::SpeedButton6Click);
    SpeedButton20 =
        button(ToolRes, u"SpeedButton20"_s, {}, u"co 21 linia"_s, &TMainForm::SpeedButton20Click);
    SpeedButton50 =
        button(ToolRes, u"SpeedButton50"_s, {}, u"co 51 linia"_s, &TMainForm::SpeedButton50Click);
    // The caption is the number of background pixels between two lines.
    const QList<std::pair<QToolButton *, QString>> spacings{
        {SpeedButton1, u"1"_s}, {SpeedButton2, u"2"_s},   {SpeedButton3, u"3"_s},
        {SpeedButton6, u"6"_s}, {SpeedButton20, u"20"_s}, {SpeedButton50, u"50"_s}};
    auto *spacing = new QButtonGroup(this);
    for (const auto &[control, caption] : spacings) {
        control->setText(caption);
        control->setToolButtonStyle(Qt::ToolButtonTextOnly);
        control->setCheckable(true);
        spacing->addButton(control);
    }
    auto *orientation = new QButtonGroup(this);
    for (QToolButton *control : {SpeedVertical, SpeedHorizontal, SpeedGrid}) {
        control->setCheckable(true);
        orientation->addButton(control);
    }
    SpeedVertical->setChecked(true);
    CoolBar1->addBand(ToolRes, 241);

    ToolBar1 = toolBar(CoolBar1);
    ToolRed =
        button(ToolBar1, u"ToolRed"_s, Imagekolor[0], u"Czerwony"_s, &TMainForm::ToolRedClick);
    ToolGreen =
        button(ToolBar1, u"ToolGreen"_s, Imagekolor[1], u"Zielony"_s, &TMainForm::ToolGreenClick);
    ToolBlue =
        button(ToolBar1, u"ToolBlue"_s, Imagekolor[2], u"Niebieski"_s, &TMainForm::ToolBlueClick);
    ToolYellow =
        button(ToolBar1, u"ToolYellow"_s, Imagekolor[3], u"Żółty"_s, &TMainForm::ToolYellowClick);
    ToolNavy =
        button(ToolBar1, u"ToolNavy"_s, Imagekolor[4], u"Błękitny"_s, &TMainForm::ToolNavyClick);
    ToolPurple =
        button(ToolBar1, u"ToolPurple"_s, Imagekolor[5], u"Różowy"_s, &TMainForm::ToolPurpleClick);
    CoolBar1->addBand(ToolBar1, 151);

    ComboBox1 = new QComboBox(CoolBar1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setFixedWidth(75);
    ComboBox1->addItems({u"Szare tło"_s, u"Białe tło"_s, u"Żółte tło"_s, u"Błękitne"_s,
                         u"Seledyn"_s, u"Oliwkowe"_s});
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(u"Kolor Tła"_s);
    ComboBox1->lineEdit()->setCursorPosition(0); // show the start of the text, not its end
    ComboBox1->setEnabled(false);
    platform::keepCp1250(ComboBox1);
    platform::setHint(ComboBox1, u"Wybierz tło"_s);
    // A screen reader names the text field inside the list by the list's hint too.
    ComboBox1->lineEdit()->setAccessibleName(u"Wybierz tło"_s);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    CoolBar1->addBand(ComboBox1, 88, false);
}

template<class Owner>
QAction *TMainForm::item(QMenu *menu, const QString &name, const QString &caption,
                         const QIcon &icon, void (Owner::*handler)())
{
    QAction *action = menu->addAction(icon, caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, handler] { (static_cast<Owner *>(this)->*handler)(); });
    return action;
}

void TMainForm::createMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Pokaprzyciski1 = item(PopupMenu1, u"Pokaprzyciski1"_s, u"Pokaż przyciski"_s, {},
                          &TMainForm::SpeedButShowClick);
    // Its check mark is part of its look: nothing ever takes it away.
    Pokaprzyciski1->setCheckable(true);
    Pokaprzyciski1->setChecked(true);
    connect(Pokaprzyciski1, &QAction::toggled, Pokaprzyciski1,
            [this] { Pokaprzyciski1->setChecked(true); });
    N2 = PopupMenu1->addSeparator();
    ObrazKontrolny1 = item(PopupMenu1, u"ObrazKontrolny1"_s, u"Obraz Kontrolny"_s, ImageFunkcje[0],
                           &TMainForm::ToolButKontrClick);
    Parykolorowe1 = item(PopupMenu1, u"Parykolorowe1"_s, u"Pary kolorowe"_s, ImageFunkcje[1],
                         &TMainForm::ToolButKolorClick);
    Gradacjaszaroci1 = item(PopupMenu1, u"Gradacjaszaroci1"_s, u"Gradacja szarości"_s,
                            ImageFunkcje[2], &TMainForm::ToolButGrayClick);
    Teststabilnoci1 = item(PopupMenu1, u"Teststabilnoci1"_s, u"Test stabilności"_s, ImageFunkcje[3],
                           &TMainForm::ToolButBWClick);
    N3 = PopupMenu1->addSeparator();

    QMenu *resolution = PopupMenu1->addMenu(u"rozdzielczość"_s);
    rozdzielczopionowa1 = resolution->menuAction();
    rozdzielczopionowa1->setObjectName(u"rozdzielczopionowa1"_s);
    N1linia2 = item(resolution, u"N1linia2"_s, u"co 2 linia"_s, {}, &TMainForm::SpeedButton1Click);
    N2Linie2 = item(resolution, u"N2Linie2"_s, u"co 3 linia"_s, {}, &TMainForm::SpeedButton2Click);
    co4linie1 =
        item(resolution, u"co4linie1"_s, u"co 4 linia"_s, {}, &TMainForm::SpeedButton3Click);
    co7linia2 =
        item(resolution, u"co7linia2"_s, u"co 7 linia"_s, {}, &TMainForm::SpeedButton6Click);
    co21linia2 =
        item(resolution, u"co21linia2"_s, u"co 21 linia"_s, {}, &TMainForm::SpeedButton20Click);
    co50linia1 =
        item(resolution, u"co50linia1"_s, u"co 50 linia"_s, {}, &TMainForm::SpeedButton50Click);

    QMenu *colour = PopupMenu1->addMenu(u"Kolor"_s);
    Kolor1 = colour->menuAction();
    Kolor1->setObjectName(u"Kolor1"_s);
    Czerwony1 =
        item(colour, u"Czerwony1"_s, u"Czerwony"_s, Imagekolor[0], &TMainForm::ToolRedClick);
    Zielony1 = item(colour, u"Zielony1"_s, u"Zielony"_s, Imagekolor[1], &TMainForm::ToolGreenClick);
    Niebieski1 =
        item(colour, u"Niebieski1"_s, u"Niebieski"_s, Imagekolor[2], &TMainForm::ToolBlueClick);
    ty1 = item(colour, u"ty1"_s, u"Żółty"_s, Imagekolor[3], &TMainForm::ToolYellowClick);
    Fioletowy1 =
        item(colour, u"Fioletowy1"_s, u"Błękitny"_s, Imagekolor[4], &TMainForm::ToolNavyClick);
    Purpurowy1 =
        item(colour, u"Purpurowy1"_s, u"Różowy"_s, Imagekolor[5], &TMainForm::ToolPurpleClick);

    createMoreMenu();
    createCalibrationMenu();
    screens = PopupMenu1->addMenu(u"Ekran"_s);
    screens->setObjectName(u"screens"_s);
    screens->menuAction()->setObjectName(u"Ekran1"_s);
    connect(screens, &QMenu::aboutToShow, this, &TMainForm::fillScreenMenu);
    fillScreenMenu();

    Pomoc1 = PopupMenu1->addSeparator();
    Pomoc2 =
        item(PopupMenu1, u"Pomoc2"_s, u"Pomoc"_s, ImageFunkcje[4], &TMainForm::ToolButHelpClick);
    Oprogramie1 = item(PopupMenu1, u"Oprogramie1"_s, u"O programie"_s, ImageFunkcje[5],
                       &TMainForm::ToolButAboutClick);
    N1 = PopupMenu1->addSeparator();
    Koniec1 =
        item(PopupMenu1, u"Koniec1"_s, u"Koniec"_s, ImageFunkcje[7], &TMainForm::ToolButCloseClick);
}

void TMainForm::createMoreMenu()
{
    morePatterns = PopupMenu1->addMenu(u"Więcej wzorów"_s);
    morePatterns->setObjectName(u"morePatterns"_s);
    morePatterns->menuAction()->setObjectName(u"Wiecejwzorow1"_s);
    // Each item shows its pattern of the sequence, as keyboard stepping would.
    auto add = [this](QMenu *menu, const QString &caption, const PatternEntry &entry) {
        const int index = sequenceIndex(entry);
        Q_ASSERT(index >= 0);
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, index] { showPattern(index); });
    };
    add(morePatterns, u"Płynna szarość"_s, {PatternKind::Ramp, 0xffffff});
    add(morePatterns, u"Płynna czerwień"_s, {PatternKind::Ramp, 0xff0000});
    add(morePatterns, u"Płynna zieleń"_s, {PatternKind::Ramp, 0x00ff00});
    add(morePatterns, u"Płynny niebieski"_s, {PatternKind::Ramp, 0x0000ff});
    morePatterns->addSeparator();
    add(morePatterns, u"Schodki przy czerni"_s, {PatternKind::Steps, 0});
    add(morePatterns, u"Schodki przy bieli"_s, {PatternKind::Steps, 225});
    add(morePatterns, u"Szachownica co piksel"_s, {PatternKind::Checkerboard});
    QMenu *white = morePatterns->addMenu(u"Białe linie na czarnym"_s);
    const std::pair<quint8, QString> directions[]{
        {VerticalLines, u"Pionowe"_s}, {HorizontalLines, u"Poziome"_s}, {Grid, u"Krata"_s}};
    for (const auto &[orientation, caption] : directions) {
        QMenu *direction = white->addMenu(caption);
        for (int step : RasterSteps) {
            const PatternEntry entry{PatternKind::WhiteRaster, step, orientation};
            add(direction,
                patternName({PatternKind::Raster, step, VerticalLines}).section(u", "_s, 1), entry);
        }
    }
    morePatterns->addSeparator();
    add(morePatterns, u"Jednolite tło 64"_s, {PatternKind::Uniform, 64});
    add(morePatterns, u"Jednolite tło 128"_s, {PatternKind::Uniform, 128});
    add(morePatterns, u"Jednolite tło 191"_s, {PatternKind::Uniform, 191});
    morePatterns->addSeparator();
    add(morePatterns, u"Martwe piksele"_s, {PatternKind::DeadPixels});
    add(morePatterns, u"Ruchomy pasek"_s, {PatternKind::MovingBar});
}

void TMainForm::createCalibrationMenu()
{
    calibration = PopupMenu1->addMenu(u"Kalibracja"_s);
    calibration->setObjectName(u"calibration"_s);
    calibration->menuAction()->setObjectName(u"Kalibracja1"_s);
    const QList<PatternEntry> entries{{PatternKind::Gamma},
                                      {PatternKind::Levels, 0},
                                      {PatternKind::Levels, 239},
                                      {PatternKind::Bars75},
                                      {PatternKind::Subpixels, 0, VerticalLines},
                                      {PatternKind::Subpixels, 0, HorizontalLines},
                                      {PatternKind::Geometry},
                                      {PatternKind::Overscan},
                                      {PatternKind::ZonePlate}};
    for (const PatternEntry &entry : entries) {
        const int index = sequenceIndex(entry);
        Q_ASSERT(index >= 0);
        QAction *action = calibration->addAction(patternName(entry));
        connect(action, &QAction::triggered, this, [this, index] { showPattern(index); });
    }
    calibration->addSeparator();
    QAction *any = calibration->addAction(u"Dowolny kolor…"_s);
    any->setObjectName(u"Dowolnykolor1"_s);
    connect(any, &QAction::triggered, this, &TMainForm::chooseAnyColour);
}

void TMainForm::chooseAnyColour()
{
    // Opens on the last choice of the run; a cancelled dialog leaves the window as it was.
    // Coming back from it is no return to the pattern window that shows the control picture.
    QColorDialog dialog(QColor::fromRgb(anyColour()), this);
    dialog.setObjectName(u"anyColourDialog"_s);
    dialog.setWindowTitle(u"Dowolny kolor"_s);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    ActivationWatch::markOutsideProgram(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        AnyColour(dialog.selectedColor().rgb());
}

void TMainForm::fillScreenMenu()
{
    screens->clear();
    const QList<QScreen *> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QScreen *display = all[i];
        const QSize pixels = display->size() * display->devicePixelRatio();
        QAction *action = screens->addAction(u"%1: %2 – %3×%4, %5"_s.arg(i + 1)
                                                 .arg(display->name())
                                                 .arg(pixels.width())
                                                 .arg(pixels.height())
                                                 .arg(refreshText(display)));
        QPointer<QScreen> target(display);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                showOnScreen(target);
        });
    }
}

void TMainForm::showMenu(QWidget *from, QPoint place)
{
    PopupMenu1->popup(from->mapToGlobal(place));
}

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

QSize TMainForm::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void TMainForm::discardPattern()
{
    m_patternShown = false;
    m_buttonCover = QImage();
    SpeedButShow->setCovered(false);
}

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

Surface TMainForm::beginPattern()
{
    const QSize size = deviceSize();
    if (m_pattern.size() != size)
        m_pattern = QImage(size, QImage::Format_RGB32);
    m_pattern.setDevicePixelRatio(devicePixelRatioF());
    return surfaceOf(m_pattern);
}

void TMainForm::endPattern(std::optional<RasterLines> lines)
{
    // A raster's lines cross the show-panel button too; its look with the lines over it is
    // painted over the pattern while it is shown.
    if (lines && SpeedButShow->isVisible()) {
        const qreal ratio = m_pattern.devicePixelRatio();
        m_buttonCoverPlace =
            QRect(QPoint(qFloor(SpeedButShow->x() * ratio), qFloor(SpeedButShow->y() * ratio)),
                  QPoint(qCeil((SpeedButShow->x() + SpeedButShow->width()) * ratio) - 1,
                         qCeil((SpeedButShow->y() + SpeedButShow->height()) * ratio) - 1))
                .intersected(m_pattern.rect());
        m_buttonCover = m_pattern.copy(m_buttonCoverPlace);
        m_buttonCover.setDevicePixelRatio(ratio);
        {
            QPainter painter(&m_buttonCover);
            painter.translate(QPointF(SpeedButShow->pos()) -
                              QPointF(m_buttonCoverPlace.topLeft()) / ratio);
            SpeedButShow->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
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

void TMainForm::stopSequences()
{
    m_deadPixels->stop();
    m_deadPixelsPaused = false;
    m_movingBar = false;
    m_barPaused = false;
    if (m_motion) {
        m_motion->setRunning(false);
        m_motion->hide();
    }
}

void TMainForm::drawLabels(const QList<PatternLabel> &labels)
{
    // In device pixels, like the pattern under the text.
    const qreal ratio = m_pattern.devicePixelRatio();
    m_pattern.setDevicePixelRatio(1);
    {
        QPainter painter(&m_pattern);
        painter.setPen(Qt::white);
        for (const PatternLabel &label : labels) {
            QFont text = font();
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
    if (m_patternShown && m_pattern.size() == deviceSize()) {
        // Whole and at the origin, so each pattern pixel lands on one device pixel; the
        // painter's clip keeps the work to the exposed part.
        painter.drawImage(QPointF(0, 0), m_pattern);
        if (!m_buttonCover.isNull() && SpeedButShow->isVisible())
            painter.drawImage(QPointF(m_buttonCoverPlace.topLeft()) / m_pattern.devicePixelRatio(),
                              m_buttonCover);
        return;
    }
    painter.fillRect(event->rect(), QColor::fromRgb(m_color));
}

bool TMainForm::patternOnScreen() const
{
    return m_patternShown || Timer1->isActive() || m_deadPixels->isActive() || m_movingBar;
}

void TMainForm::setDeadPixelPeriod(int milliseconds)
{
    m_deadPixels->setInterval(milliseconds);
}

void TMainForm::setPointerRest(int milliseconds)
{
    m_pointerRest->setInterval(milliseconds);
}

bool TMainForm::event(QEvent *event)
{
    // The window's own hint shows only while the panel is hidden, and never over a pattern.
    if (event->type() == QEvent::ToolTip && (!m_showHint || patternOnScreen())) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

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
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle(); window && window != m_watchedWindow) {
        m_watchedWindow = window;
        window->installEventFilter(this);
        connect(window, &QWindow::screenChanged, this, &TMainForm::followScreen);
    }
    m_pointerRest->start();
    m_reportedRate = reportedRefreshRate(screen());
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepPanelOnScreen(m_lastGeometry);
    m_lastGeometry = geometry();
}

void TMainForm::keepPanelOnScreen(const QRect &before)
{
    if (!before.isValid() || before == geometry())
        return;
    if (CoolBar1->isFloating()) {
        QWidget *floating = CoolBar1->floatingWindow();
        QRect place =
            floating->frameGeometry().translated(geometry().bottomRight() - before.bottomRight());
        if (const QScreen *display = screen()) {
            const QRect area = display->geometry();
            place.moveLeft(std::clamp(place.left(), area.left(),
                                      std::max(area.left(), area.right() + 1 - place.width())));
            place.moveTop(std::clamp(place.top(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - place.height())));
        }
        floating->move(place.topLeft());
        return;
    }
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
    if (!ImageKontr->isHidden())
        ImageKontr->setGeometry(-PictureOverhang.x(), -PictureOverhang.y(),
                                width() + 2 * PictureOverhang.x(),
                                height() + 2 * PictureOverhang.y());
    SpeedButShow->move(width() - ShowButtonFromCorner.x(), height() - ShowButtonFromCorner.y());
    // A pattern is drawn for the window's size: on a new size it is drawn again.
    if (m_patternShown && m_pattern.size() != deviceSize()) {
        if (m_movingBar) {
            m_barPosition %= std::max(1, deviceSize().width());
            drawBar();
        } else if (m_deadPixels->isActive() || m_deadPixelsPaused) {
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

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (!patternKey(event))
        QWidget::keyPressEvent(event);
}

bool TMainForm::patternKey(QKeyEvent *event)
{
    const int key = event->key();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // + and - change the moving bar's speed; + takes Shift on many layouts.
    const bool speedKey = key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus;
    if (modifiers != Qt::NoModifier && !(speedKey && modifiers == Qt::ShiftModifier))
        return false;
    const bool deadPixels = m_lastPattern.kind == PatternKind::DeadPixels &&
                            (deadPixelsRunning() || m_deadPixelsPaused);
    const bool stepKey = key == Qt::Key_Right || key == Qt::Key_Left;
    const int direction = key == Qt::Key_Right ? 1 : -1;
    if (deadPixels && key == Qt::Key_Space) {
        m_deadPixelsPaused = !m_deadPixelsPaused;
        if (m_deadPixelsPaused)
            m_deadPixels->stop();
        else
            m_deadPixels->start();
        return true;
    }
    if (deadPixels && m_deadPixelsPaused && stepKey) {
        showDeadPixelPhase(m_deadPixelPhase + direction);
        return true;
    }
    if (m_movingBar && key == Qt::Key_Space) {
        pauseBar(!m_barPaused);
        return true;
    }
    if (m_movingBar && m_barPaused && stepKey) {
        const int width = std::max(1, deviceSize().width());
        m_barPosition = ((m_barPosition + direction * m_clock.step()) % width + width) % width;
        drawBar();
        refreshInfo();
        return true;
    }
    // Any other key ends the dead-pixel cycle on the colour it shows.
    m_deadPixels->stop();
    m_deadPixelsPaused = false;
    const QList<QToolButton *> spacings{SpeedButton1, SpeedButton2,  SpeedButton3,
                                        SpeedButton6, SpeedButton20, SpeedButton50};
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        stepPattern(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        stepPattern(-1);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
        spacings[key - Qt::Key_1]->click();
        return true;
    case Qt::Key_H:
        if (CoolBar1->isHidden())
            SpeedButShowClick();
        else
            ToolButHideClick();
        return true;
    case Qt::Key_I:
        toggleInfoLine();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_clock.faster();
        refreshInfo();
        return true;
    case Qt::Key_Minus:
        m_clock.slower();
        refreshInfo();
        return true;
    default:
        return false;
    }
}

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

int TMainForm::currentPattern() const
{
    if (ImageKontr->isVisible())
        return 0;
    return std::max(0, sequenceIndex(lastPattern()));
}

void TMainForm::stepPattern(int delta)
{
    showPattern(steppedIndex(currentPattern(), delta));
}

void TMainForm::showPattern(int index)
{
    const QList<PatternEntry> &sequence = patternSequence();
    if (index < 0 || index >= sequence.size())
        return;
    showEntry(sequence[index]);
}

void TMainForm::showEntry(const PatternEntry &entry)
{
    switch (entry.kind) {
    case PatternKind::ControlPicture:
        ToolButKontrClick();
        break;
    case PatternKind::Bars:
        ToolButKolorClick();
        break;
    case PatternKind::GreySteps:
        ToolButGrayClick();
        break;
    case PatternKind::Raster: {
        // As the panel would draw it: its orientation and spacing buttons pressed.
        QToolButton *orientation = entry.orientation == Grid              ? SpeedGrid
                                   : entry.orientation == HorizontalLines ? SpeedHorizontal
                                                                          : SpeedVertical;
        orientation->setChecked(true);
        const QList<QToolButton *> spacings{SpeedButton1, SpeedButton2,  SpeedButton3,
                                            SpeedButton6, SpeedButton20, SpeedButton50};
        const auto *step = std::find(std::begin(RasterSteps), std::end(RasterSteps), entry.value);
        if (step != std::end(RasterSteps))
            spacings[step - std::begin(RasterSteps)]->click();
        break;
    }
    case PatternKind::ColourField:
        Kolor(quint8(entry.value));
        break;
    case PatternKind::Ramp:
        Ramp(QRgb(entry.value));
        break;
    case PatternKind::Steps:
        Steps(entry.value);
        break;
    case PatternKind::Checkerboard:
        Checkerboard();
        break;
    case PatternKind::WhiteRaster:
        WhiteRaster(entry.orientation, qint8(entry.value));
        break;
    case PatternKind::Uniform:
        Uniform(entry.value);
        break;
    case PatternKind::DeadPixels:
        startDeadPixels();
        break;
    case PatternKind::MovingBar:
        startMovingBar();
        break;
    case PatternKind::Gamma:
        Gamma();
        break;
    case PatternKind::Levels:
        Levels(entry.value);
        break;
    case PatternKind::Bars75:
        Bars75();
        break;
    case PatternKind::Subpixels:
        Subpixels(entry.orientation == HorizontalLines);
        break;
    case PatternKind::Geometry:
        Geometry();
        break;
    case PatternKind::Overscan:
        Overscan();
        break;
    case PatternKind::ZonePlate:
        ZonePlate();
        break;
    case PatternKind::AnyColour:
        // From the keyboard, the colour chosen last; the menu item opens the dialog.
        AnyColour(anyColour());
        break;
    }
}

bool TMainForm::deadPixelsRunning() const
{
    return m_deadPixels->isActive();
}

void TMainForm::startDeadPixels()
{
    startPattern();
    m_lastPattern = {PatternKind::DeadPixels};
    showDeadPixelPhase(0);
    m_deadPixels->start();
}

void TMainForm::deadPixelTick()
{
    showDeadPixelPhase(m_deadPixelPhase + 1);
}

void TMainForm::showDeadPixelPhase(int phase)
{
    m_deadPixelPhase = (phase % DeadPixelPhases + DeadPixelPhases) % DeadPixelPhases;
    const QRgb colour = deadPixelColour(m_deadPixelPhase);
    drawPattern(colour, [colour](Surface surface) { fillSurface(surface, colour); });
}

void TMainForm::startMovingBar()
{
    startPattern();
    m_lastPattern = {PatternKind::MovingBar};
    m_barPosition = 0;
    m_barFrames = 0;
    m_barPaused = false;
    m_clock.restart();
    m_clock.setReportedRate(m_reportedRate.value_or(0));
    // Frames wait for the display only through OpenGL, and only where the display says how
    // often it refreshes (a virtual X server does not, and does not wait either).
    m_clock.setSynchronised(m_motion && m_reportedRate.has_value());
    drawPattern(colours::Black, [](Surface surface) { paintMovingBar(surface, 0); });
    m_movingBar = true;
    if (m_motion) {
        m_motion->setGeometry(rect());
        m_motion->lower();
        m_motion->show();
        m_motion->setPacing(m_clock.synchronised(), double(m_clock.interval()) / 1e6);
        drawBar();
        m_motion->setRunning(true);
    } else if (QWindow *window = windowHandle()) {
        window->requestUpdate();
    }
    refreshInfo();
}

void TMainForm::pauseBar(bool paused)
{
    m_barPaused = paused;
    if (m_motion && m_motion->isVisible()) {
        m_motion->setRunning(!paused);
    } else if (!paused) {
        m_clock.restart(); // the pause is no late frame
        if (QWindow *window = windowHandle())
            window->requestUpdate();
    }
    refreshInfo();
}

void TMainForm::drawBar()
{
    const int width = deviceSize().width();
    if (m_motion && m_motion->isVisible()) {
        m_motion->showBar(m_barPosition, movingBarWidth(width));
        return;
    }
    const int position = m_barPosition;
    drawPattern(colours::Black, [position](Surface surface) { paintMovingBar(surface, position); });
}

void TMainForm::advanceBar()
{
    const int width = deviceSize().width();
    if (!m_movingBar || m_barPaused || width <= 0)
        return;
    const int from = m_barPosition;
    m_barPosition = (m_barPosition + m_clock.presented()) % width;
    ++m_barFrames;
    if (m_motion && m_motion->isVisible()) {
        // A display that says it refreshes but presents far faster does not wait for it: the
        // frames then come from a timer at its rate.
        if (m_clock.synchronised() && m_clock.measured() && m_reportedRate &&
            double(m_clock.interval()) * *m_reportedRate < 0.6e9) {
            m_clock.setSynchronised(false);
            m_motion->setPacing(false, 1000.0 / *m_reportedRate);
        }
        drawBar();
        refreshInfo();
        return;
    }
    if (!m_patternShown || m_pattern.size() != deviceSize()) {
        // Repainted meanwhile (the panel hidden, a new size): the bar is drawn afresh.
        drawBar();
    } else {
        moveBar(surfaceOf(m_pattern), from, m_barPosition);
        // Only the columns of the old and the new bar change.
        const qreal ratio = m_pattern.devicePixelRatio();
        const int bar = movingBarWidth(width);
        for (int start : {from, m_barPosition}) {
            const int left = qFloor(start / ratio);
            const int right = qCeil((start + bar) / ratio);
            update(QRect(left, 0, right - left + 1, height()));
            if (start + bar > width) // wraps round to the left edge
                update(QRect(0, 0, qCeil((start + bar - width) / ratio) + 1, height()));
        }
        refreshInfo();
    }
    if (QWindow *window = windowHandle())
        window->requestUpdate();
}

void TMainForm::toggleInfoLine()
{
    m_info->setVisible(m_info->isHidden());
    refreshInfo();
}

QString TMainForm::infoText() const
{
    const QScreen *display = screen();
    const QSize pixels = deviceSize();
    QString text = u"%1  %2×%3  skala %4  %5  %6"_s.arg(display ? display->name() : QString())
                       .arg(pixels.width())
                       .arg(pixels.height())
                       .arg(QLocale(QLocale::Polish).toString(devicePixelRatioF(), 'g', 3))
                       .arg(refreshText(display))
                       .arg(patternName(patternSequence().value(currentPattern())));
    if (m_movingBar) {
        text += u"  %1 px/s  %2 px  pominięte klatki: %3"_s.arg(m_clock.speed())
                    .arg(m_clock.step())
                    .arg(m_clock.skipped());
        if (!m_clock.synchronised())
            text += u"  bez synchronizacji"_s;
    }
    return text;
}

QString TMainForm::refreshText(const QScreen *display) const
{
    std::optional<double> rate =
        display == screen() ? m_reportedRate : reportedRefreshRate(display);
    // The moving bar, paced by the display, measures the rate more closely than it is told.
    if (display == screen() && m_movingBar && m_clock.synchronised() && m_clock.measured())
        rate = 1e9 / double(m_clock.interval());
    if (!rate || *rate <= 0)
        return u"odświeżanie nieznane"_s;
    return u"%1 Hz"_s.arg(QLocale(QLocale::Polish).toString(*rate, 'f', 0));
}

void TMainForm::refreshInfo()
{
    if (m_info->isHidden())
        return;
    const QString text = infoText();
    if (m_info->text() != text) {
        m_info->setText(text);
        m_info->adjustSize();
    }
    m_info->raise();
}

void TMainForm::FormActivate()
{
    ToolButKontrClick();
    SpeedButShow->move(width() - ShowButtonFromCorner.x(), height() - ShowButtonFromCorner.y());
}

void TMainForm::ToolButKontrClick()
{
    stopSequences();
    Timer1->stop();
    setColor(colours::White);
    ImageKontr->setGeometry(-PictureOverhang.x(), -PictureOverhang.y(),
                            width() + 2 * PictureOverhang.x(), height() + 2 * PictureOverhang.y());
    ImageKontr->show();
    ImageKontr->lower();
    discardPattern();
    CoolBar1->dockAt(QPoint(width() - PanelFromCorner.x(), height() - PanelFromCorner.y()));
    refreshInfo();
}

void TMainForm::ToolButBWClick()
{
    stopSequences();
    if (!Timer1->isActive())
        Timer1->start();
    ImageKontr->hide();
    Refresh();
    setColor(colours::White);
}

void TMainForm::Timer1Timer()
{
    setColor(m_color == colours::Black ? colours::White : colours::Black);
}

void TMainForm::ToolButHideClick()
{
    CoolBar1->hide();
    Refresh();
    SpeedButShow->show();
    SpeedButShow->raise();
    m_showHint = true;
}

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
