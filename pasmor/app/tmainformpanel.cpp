// SPDX-License-Identifier: MIT
// The control panel: its bands, buttons and the background list.
#include "tmainform.h"

#include "controlpanel.h"
#include "helpviewer.h"
#include "icons.h"

#include "platform/widgets/hints.h"
#include "platform/widgets/inputguard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

QWidget *toolBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return bar;
}

} // namespace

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

} // namespace pasmor
