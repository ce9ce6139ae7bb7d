// SPDX-License-Identifier: MIT
// The control panel: its bands, buttons and the background list.
#include "tmainform.h"

#include "controlpanel.h"
#include "helpviewer.h"

#include "platform/widgets/hints.h"
#include "platform/widgets/inputguard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

// Builds the control panel as bands added in order: three tool bars filled from one command list,
// then the background list. createPanel first makes the panel and connects its menu, docking, help
// and key signals, then reads commands() once and passes the same list to addButtons for each bar.
// addButtons picks the entries of one band and stores each new button in the form member its entry
// points to. Code that uses such a member must therefore run after its band is filled.
QWidget *toolBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return bar;
}

} // namespace

// Adds the buttons in list order, so the order of the commands is the order on screen. The bar
// needs a layout already, as toolBar gives it. The groups are local to one call, so buttons
// exclude one another only within the same band.
void TMainForm::addButtons(Band band, QWidget *bar, const QList<Command> &all)
{
    // One button of each choice is down at a time.
    std::array<QButtonGroup *, 3> choices{};
    for (const Command &command : all) {
        if (command.band != band)
            continue;
        if (command.gapBefore > 0) {
            // The gap is a widget rather than layout spacing, so that it can carry a hint of its
            // own.
            auto *gap = new QWidget(bar);
            gap->setFixedSize(command.gapBefore, ButtonSize.height());
            if (!command.gapHint.isEmpty())
                platform::setHint(gap, command.gapHint);
            bar->layout()->addWidget(gap);
        }
        auto *control = new QToolButton(bar);
        control->setObjectName(command.buttonName);
        control->setAutoRaise(true);
        control->setFixedSize(ButtonSize);
        control->setIcon(command.picture);
        control->setIconSize(QSize(16, 16));
        if (!command.label.isEmpty()) {
            control->setText(command.label);
            control->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        // The background list is the panel's one control that takes the keyboard focus.
        control->setFocusPolicy(Qt::NoFocus);
        platform::setHint(control, command.hint);
        bar->layout()->addWidget(control);
        // The lambda keeps its own copy of run, because the command list is local to createPanel
        // and gone before the first click.
        connect(control, &QToolButton::clicked, this, [this, run = command.run] { run(*this); });
        if (command.choice != Choice::None) {
            control->setCheckable(true);
            // The choice's value is the index, so it must stay below 3. The reference stores a
            // newly made group back in the array, where the next button of that choice finds it.
            QButtonGroup *&group = choices[std::size_t(command.choice)];
            if (!group)
                group = new QButtonGroup(this);
            group->addButton(control);
        }
        this->*command.button = control;
    }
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

    const QList<Command> all = commands();
    ToolFunkcja = toolBar(CoolBar1);
    addButtons(Band::Functions, ToolFunkcja, all);
    CoolBar1->addBand(ToolFunkcja, 241);

    ToolRes = toolBar(CoolBar1);
    ToolRes->setMinimumHeight(26);
    addButtons(Band::Resolution, ToolRes, all);
    // setChecked does not emit clicked, so the button goes down without running its command.
    SpeedVertical->setChecked(true);
    CoolBar1->addBand(ToolRes, 241);

    ToolBar1 = toolBar(CoolBar1);
    addButtons(Band::Colours, ToolBar1, all);
    CoolBar1->addBand(ToolBar1, 151);

    ComboBox1 = new QComboBox(CoolBar1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    // Typed text never becomes an item, so the indexes keep to the backgrounds listed below.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setFixedWidth(75);
    ComboBox1->addItems({u"Szare tło"_s, u"Białe tło"_s, u"Żółte tło"_s, u"Błękitne"_s,
                         u"Seledyn"_s, u"Oliwkowe"_s});
    // Filling an empty list selects its first item. Without this reset, picking that item first
    // would be no change of index. It also clears the text, so the caption is set afterwards.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(u"Kolor Tła"_s);
    ComboBox1->lineEdit()->setCursorPosition(0); // show the start of the text, not its end
    ComboBox1->setEnabled(false);
    platform::keepCp1250(ComboBox1);
    platform::setHint(ComboBox1, u"Wybierz tło"_s);
    // A screen reader names the text field inside the list by the list's hint too.
    ComboBox1->lineEdit()->setAccessibleName(u"Wybierz tło"_s);
    // Connected after the index and caption are set, so that building the list does not call
    // ComboBox1Change. Picking an item can change both index and text, so one pick may call it
    // twice.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    // A filter sees only the events of the object it is installed on, and in an editable list the
    // text field is a separate widget.
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    CoolBar1->addBand(ComboBox1, 88, false);
}

} // namespace pasmor
