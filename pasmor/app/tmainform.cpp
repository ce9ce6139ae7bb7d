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

#include "platform/widgets/hints.h"
#include "platform/widgets/inputguard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

constexpr QSize ButtonSize{23, 22};
constexpr QPoint PanelFromCorner{300, 120};
constexpr QPoint ShowButtonFromCorner{50, 40};
constexpr QPoint PictureOverhang{25, 20};
constexpr int StabilityPeriod = 500;

QWidget *toolBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return bar;
}

} // namespace

TMainForm::TMainForm(HelpViewer *help, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_help(help),
      m_activation(new ActivationWatch(this)), m_color(colours::White)
{
    setWindowTitle(u"MainForm"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    platform::setHint(SpeedButShow, u"Pokaż panel sterowania"_s);
    SpeedButShow->hide();
    connect(SpeedButShow, &QToolButton::clicked, this, &TMainForm::SpeedButShowClick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(StabilityPeriod);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    createPanel();
    createMenu();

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
    platform::setHint(CoolBar1, u"Przesuń panel w dogodne miejsce"_s);
    CoolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CoolBar1, &QWidget::customContextMenuRequested, this,
            [this](QPoint place) { showMenu(CoolBar1, place); });
    connect(CoolBar1, &ControlPanel::endDock, this, &TMainForm::CoolBar1EndDock);
    connect(CoolBar1, &ControlPanel::helpRequested, this,
            [this] { m_help->showTopic(2); }); // the panel's help context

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
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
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

    Pomoc1 = PopupMenu1->addSeparator();
    Pomoc2 =
        item(PopupMenu1, u"Pomoc2"_s, u"Pomoc"_s, ImageFunkcje[4], &TMainForm::ToolButHelpClick);
    Oprogramie1 = item(PopupMenu1, u"Oprogramie1"_s, u"O programie"_s, ImageFunkcje[5],
                       &TMainForm::ToolButAboutClick);
    N1 = PopupMenu1->addSeparator();
    Koniec1 =
        item(PopupMenu1, u"Koniec1"_s, u"Koniec"_s, ImageFunkcje[7], &TMainForm::ToolButCloseClick);
}

void TMainForm::showMenu(QWidget *from, QPoint place)
{
    PopupMenu1->popup(from->mapToGlobal(place));
}

void TMainForm::showOnScreen()
{
    if (QScreen *display = screen())
        setGeometry(display->geometry());
    showFullScreen();
}

QSize TMainForm::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void TMainForm::discardPattern()
{
    m_patternShown = false;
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
    // A raster leaves the show-panel button visible between its lines.
    if (lines && SpeedButShow->isVisible()) {
        {
            QPainter painter(&m_pattern);
            SpeedButShow->render(&painter, SpeedButShow->pos(), QRegion(), QWidget::DrawChildren);
        }
        const qreal ratio = m_pattern.devicePixelRatio();
        const QRect place(
            QPoint(qFloor(SpeedButShow->x() * ratio), qFloor(SpeedButShow->y() * ratio)),
            QPoint(qCeil((SpeedButShow->x() + SpeedButShow->width()) * ratio),
                   qCeil((SpeedButShow->y() + SpeedButShow->height()) * ratio)));
        drawRasterLines(
            surfaceOf(m_pattern).part(place.x(), place.y(), place.width(), place.height()),
            place.x(), place.y(), lines->orientation, lines->step);
    }
    m_patternShown = true;
    SpeedButShow->setCovered(SpeedButShow->isVisible());
    update();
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

void TMainForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_patternShown && m_pattern.size() == deviceSize()) {
        // Whole and at the origin, so each pattern pixel lands on one device pixel; the
        // painter's clip keeps the work to the exposed part.
        painter.drawImage(QPointF(0, 0), m_pattern);
        return;
    }
    painter.fillRect(event->rect(), QColor::fromRgb(m_color));
}

bool TMainForm::event(QEvent *event)
{
    // The window's own hint shows only while the panel is hidden.
    if (event->type() == QEvent::ToolTip && !m_showHint) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void TMainForm::FormActivate()
{
    ToolButKontrClick();
    SpeedButShow->move(width() - ShowButtonFromCorner.x(), height() - ShowButtonFromCorner.y());
}

void TMainForm::ToolButKontrClick()
{
    Timer1->stop();
    setColor(colours::White);
    ImageKontr->setGeometry(-PictureOverhang.x(), -PictureOverhang.y(),
                            width() + 2 * PictureOverhang.x(), height() + 2 * PictureOverhang.y());
    ImageKontr->show();
    ImageKontr->lower();
    discardPattern();
    CoolBar1->dockAt(QPoint(width() - PanelFromCorner.x(), height() - PanelFromCorner.y()));
}

void TMainForm::ToolButBWClick()
{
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
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TMainForm::ToolButCloseClick()
{
    QCoreApplication::quit();
}

} // namespace pasmor
