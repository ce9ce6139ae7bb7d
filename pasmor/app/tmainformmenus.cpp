// SPDX-License-Identifier: MIT
// The pop-up menu with its submenus, and the colour dialog of "Dowolny kolor…".
#include "tmainform.h"

#include "activationwatch.h"
#include "core/patterns.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace pasmor {

// Called once for each menu place with the same full list, and takes from it the commands meant
// for that place, in list order.
void TMainForm::addItems(MenuPlace place, QMenu *menu, const QList<Command> &all)
{
    for (const Command &command : all) {
        if (command.place != place)
            continue;
        QAction *action = menu->addAction(command.picture, command.caption);
        action->setObjectName(command.itemName);
        // The handler is copied into the lambda, because the list the command belongs to is gone
        // once createMenu returns.
        connect(action, &QAction::triggered, this, [this, run = command.run] { run(*this); });
        // Stores the action in the form's own member, so every command with a menu place must also
        // name its item.
        this->*command.item = action;
    }
}

// Items appear in the order they are added, so the order of the calls below is the order of the
// menu. The separators and submenu actions are kept in members like the plain items.
void TMainForm::createMenu()
{
    const QList<Command> all = commands();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    addItems(MenuPlace::Top, PopupMenu1, all);
    // Its check mark is part of its look: nothing ever takes it away.
    Pokaprzyciski1->setCheckable(true);
    Pokaprzyciski1->setChecked(true);
    // A click takes the mark away and emits toggled, which sets it again. That emits toggled once
    // more, but the mark is then already set, so the exchange ends there.
    connect(Pokaprzyciski1, &QAction::toggled, Pokaprzyciski1,
            [this] { Pokaprzyciski1->setChecked(true); });
    N2 = PopupMenu1->addSeparator();
    addItems(MenuPlace::Patterns, PopupMenu1, all);
    N3 = PopupMenu1->addSeparator();

    QMenu *resolution = PopupMenu1->addMenu(u"rozdzielczość"_s);
    rozdzielczopionowa1 = resolution->menuAction();
    rozdzielczopionowa1->setObjectName(u"rozdzielczopionowa1"_s);
    addItems(MenuPlace::Resolution, resolution, all);

    QMenu *colour = PopupMenu1->addMenu(u"Kolor"_s);
    Kolor1 = colour->menuAction();
    Kolor1->setObjectName(u"Kolor1"_s);
    addItems(MenuPlace::Colours, colour, all);

    createMoreMenu();
    createCalibrationMenu();
    screens = PopupMenu1->addMenu(u"Ekran"_s);
    screens->setObjectName(u"screens"_s);
    screens->menuAction()->setObjectName(u"Ekran1"_s);
    // Filled anew at each opening, so screens that have come or gone and changed refresh rates are
    // shown as they are then.
    connect(screens, &QMenu::aboutToShow, this, &TMainForm::fillScreenMenu);
    // The first filling gives the submenu its entries before it has ever been opened.
    fillScreenMenu();

    Pomoc1 = PopupMenu1->addSeparator();
    addItems(MenuPlace::Help, PopupMenu1, all);
    N1 = PopupMenu1->addSeparator();
    addItems(MenuPlace::End, PopupMenu1, all);
}

// Called from createMenu after PopupMenu1 exists. The items carry only a place in the sequence, so
// menu and keyboard end up in the same showPattern.
void TMainForm::createMoreMenu()
{
    morePatterns = PopupMenu1->addMenu(u"Więcej wzorów"_s);
    morePatterns->setObjectName(u"morePatterns"_s);
    morePatterns->menuAction()->setObjectName(u"Wiecejwzorow1"_s);
    // Each item shows its pattern of the sequence, as keyboard stepping would.
    auto add = [this](QMenu *menu, const QString &caption, const PatternEntry &entry) {
        // Looked up once, while the menu is built; the item then keeps the number, not the entry.
        const int index = sequenceIndex(entry);
        // Stops a debug build when a menu entry is not part of the sequence, for which there would
        // be no number to show.
        Q_ASSERT(index >= 0);
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, index] { showPattern(index); });
    };
    // What the second value means depends on the kind: a colour for these ramps, a grey level for
    // the uniform backgrounds further down.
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
        // Each of the three directions gets the same spacings, one item for each value in
        // RasterSteps.
        for (int step : RasterSteps) {
            const PatternEntry entry{PatternKind::WhiteRaster, step, orientation};
            // The caption is borrowed from the ordinary raster of the same step: section drops
            // everything up to the first comma, which leaves the spacing without the direction, as
            // the submenu's title already gives that.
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

// Captions come from patternName, so an item reads the same as the pattern's name in the info
// line. The list's order is the menu's order.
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

// exec waits until the dialog is closed, so the colour is read while the dialog still exists; it
// goes away with the function.
void TMainForm::chooseAnyColour()
{
    // Opens on the last choice of the run; a cancelled dialog leaves the window as it was.
    // Coming back from it is no return to the pattern window that shows the control picture.
    QColorDialog dialog(QColor::fromRgb(anyColour()), this);
    dialog.setObjectName(u"anyColourDialog"_s);
    dialog.setWindowTitle(u"Dowolny kolor"_s);
    // Without this option Qt may open the platform's own dialog instead.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Has to come before exec, because the activation changes it is about happen while the dialog
    // opens and closes.
    ActivationWatch::markOutsideProgram(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        AnyColour(dialog.selectedColor().rgb());
}

// Works out each caption from the screen's present state and ties its item to showOnScreen. The
// numbers start at 1, in the order Qt lists the screens.
void TMainForm::fillScreenMenu()
{
    // Also deletes the old actions, which belong to the menu, and their connections with them.
    screens->clear();
    const QList<QScreen *> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QScreen *display = all[i];
        // QScreen gives its size in scaled units: 1536×864 at a ratio of 1.25 is listed as
        // 1920×1080.
        const QSize pixels = display->size() * display->devicePixelRatio();
        QAction *action = screens->addAction(u"%1: %2 – %3×%4, %5"_s.arg(i + 1)
                                                 .arg(display->name())
                                                 .arg(pixels.width())
                                                 .arg(pixels.height())
                                                 .arg(refreshText(display)));
        // A screen can be unplugged between the filling and the choice. The guarded pointer is
        // then null and the item does nothing, where a plain one would point to a deleted screen.
        QPointer<QScreen> target(display);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                showOnScreen(target);
        });
    }
}

// The place is relative to the widget the request came from, so that widget has to do the mapping.
// popup returns at once, without waiting for a choice.
void TMainForm::showMenu(QWidget *from, QPoint place)
{
    PopupMenu1->popup(from->mapToGlobal(place));
}

} // namespace pasmor
