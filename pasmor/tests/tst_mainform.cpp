// SPDX-License-Identifier: MIT
#include "program.h"

#include "app/activationwatch.h"
#include "app/controlpanel.h"
#include "app/controlpictureview.h"
#include "app/coverablebutton.h"
#include "core/colours.h"
#include "core/imagewindow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

using Handler = std::function<void(TMainForm &)>;

// A point well away from the panel and the show-panel button.
constexpr QPoint Open{10, 10};

} // namespace

// Checks the pattern window as a whole against a 1024 by 768 screen: its start, its drawing,
// panel, menus, help, focus and end. Each test gets a new Program from init(), runs commands
// through buttons, menu items or direct calls of the handlers, then reads the form's state and the
// pixels grabbed from the screen. Much of it turns on one difference: a repaint asked for by the
// window system keeps the drawn pattern, while one made by the program itself leaves the plain
// window colour. The tests that end the program run the event loop themselves and expect exit code
// 0.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpState();
    void exposureKeepsThePattern();
    void programRepaintsShowTheWindowColour_data();
    void programRepaintsShowTheWindowColour();
    void rasterFromMenuCoversShowPanelButton();
    void hiddenShowPanelButtonLeavesThePattern_data();
    void hiddenShowPanelButtonLeavesThePattern();
    void stabilityTest();
    void orientationButtonDrawsStepTwo();
    void menuSpacingUsesPanelOrientation();
    void backgroundListEnabledOnlyByDrawing();
    void popupMenuItems();
    void panelBands();
    void buttonAndItemRunOneCommand_data();
    void buttonAndItemRunOneCommand();
    void calibrationMenu_data();
    void calibrationMenu();
    void anyColourFromDialog();
    void showPanelItemKeepsItsMark();
    void rightClickOpensMenu();
    void panelDragFloatsAndComesBack();
    void floatingPanelLandsWhereDropped();
    void comingBackFromAboutShowsControlPicture();
    void help();
    void helpKeyOutsidePanelAsksNothing();
    void helpTopicsShownFromTheirHeading_data();
    void helpTopicsShownFromTheirHeading();
    void missingHelpFileReportedByViewer();
    void activationFromOwnWindowsOnly_data();
    void activationFromOwnWindowsOnly();
    void hints_data();
    void hints();
    void closeEndsProgram();
    void closeEndsProgramWithAboutOpen();
    void titles();
    void closingWindowEndsProgramWithHelpOpen();

private:
    std::unique_ptr<Program> m_program;
    TMainForm *form() { return &m_program->form; }
};

void TestMainForm::init()
{
    m_program = std::make_unique<Program>();
}

void TestMainForm::cleanup()
{
    // Freed here and not left to the next init(), which builds the new Program before it lets go
    // of the old pointer, so that two would exist side by side for a while.
    m_program.reset();
}

void TestMainForm::startUpState()
{
    TMainForm &f = *form();
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(f.ImageKontr->isVisible());
    // The picture is larger than the screen and centred on it: (1024 - 1074) / 2 = -25 and (768 -
    // 808) / 2 = -20.
    QCOMPARE(f.ImageKontr->geometry(), QRect(-25, -20, 1074, 808));
    // The panel's home is 300 pixels from the right edge and 120 from the bottom. Later tests
    // expect the panel back at this point.
    QCOMPARE(f.CoolBar1->pos(), QPoint(724, 648));
    QVERIFY(f.CoolBar1->isVisible());
    QCOMPARE(f.SpeedButShow->pos(), QPoint(974, 728));
    QVERIFY(f.SpeedButShow->isHidden());
    QCOMPARE(f.SpeedButShow->size(), QSize(23, 22));
    QVERIFY(!f.ComboBox1->isEnabled());
    QCOMPARE(f.ComboBox1->currentText(), u"Kolor Tła"_s);
    // No entry is chosen: the text is a caption put into the editable field, which is why the
    // index is -1.
    QCOMPARE(f.ComboBox1->currentIndex(), -1);
    QVERIFY(f.SpeedVertical->isChecked());
    // A direction is chosen from the start but no spacing, as no raster has been drawn yet.
    for (QToolButton *spacing : {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton6,
                                 f.SpeedButton20, f.SpeedButton50})
        QVERIFY(!spacing->isChecked());
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.Color(), colours::White);
    QVERIFY(!f.ShowHint());
}

void TestMainForm::exposureKeepsThePattern()
{
    TMainForm &f = *form();
    f.ToolButKolorClick();
    QVERIFY(f.isPatternShown());
    // Another window passed over it: the window system asks for a repaint.
    f.repaint();
    // Nothing has drawn the bars again since the repaint, so what is read here comes from the kept
    // pattern.
    const QImage shown = m_program->screen();
    // On 1024 pixels a bar is 171 wide, so column 170 is the last of the first bar and 171 the
    // first of the second. The sixth begins at 5 * 171 = 855 and runs to the edge at 1023.
    QCOMPARE(shown.pixel(170, 10), colours::Yellow);
    QCOMPARE(shown.pixel(171, 10), colours::Blue);
    QCOMPARE(shown.pixel(855, 400), colours::Cyan);
    QCOMPARE(shown.pixel(1023, 767), colours::Cyan);
    QVERIFY(f.isPatternShown());
}

// Each row names a pattern, the index of a background in the list, a command that makes the
// program repaint, and the colour left on screen after it.
void TestMainForm::programRepaintsShowTheWindowColour_data()
{
    QTest::addColumn<Handler>("pattern");
    QTest::addColumn<int>("background");
    QTest::addColumn<Handler>("repaint");
    QTest::addColumn<QRgb>("colour");

    // std::mem_fn turns a member function into a Handler that is called with the form, so a row
    // can carry a command as data.
    const Handler raster = std::mem_fn(&TMainForm::SpeedButton6Click);
    const Handler hide = std::mem_fn(&TMainForm::ToolButHideClick);
    QTest::newRow("raster, panel hidden: plain olive")
        << raster << 5 << hide << QRgb(colours::Olive);
    // The field itself is red. The repaint brings back the background from the list and not the
    // colour of the field.
    QTest::newRow("colour field on olive, panel hidden: olive")
        << Handler(std::mem_fn(&TMainForm::ToolRedClick)) << 5 << hide << QRgb(colours::Olive);
    // Drawing the bars sets the window colour to white, so the background chosen before them is
    // lost.
    QTest::newRow("bars on Seledyn, panel hidden: white, not green")
        << Handler(std::mem_fn(&TMainForm::ToolButKolorClick)) << 4 << hide << QRgb(colours::White);
    QTest::newRow("raster, end of a panel drag")
        << raster << 2 << Handler(std::mem_fn(&TMainForm::CoolBar1EndDock))
        << QRgb(colours::Yellow);
    // The stability test begins on white whatever the list says, so the yellow of entry 2 must not
    // show.
    QTest::newRow("raster, stability test starts")
        << raster << 2 << Handler(std::mem_fn(&TMainForm::ToolButBWClick)) << QRgb(colours::White);
}

void TestMainForm::programRepaintsShowTheWindowColour()
{
    QFETCH(Handler, pattern);
    QFETCH(int, background);
    QFETCH(Handler, repaint);
    QFETCH(QRgb, colour);

    TMainForm &f = *form();
    f.ToolButGrayClick(); // makes the background list usable
    // Chosen before the pattern is drawn, because the row is about the window colour that the
    // pattern leaves behind.
    f.ComboBox1->setCurrentIndex(background);
    pattern(f);
    QVERIFY(f.isPatternShown());
    repaint(f);
    // The program's own repaint drops the pattern, unlike the one in exposureKeepsThePattern().
    QVERIFY(!f.isPatternShown());
    QCOMPARE(m_program->screen().pixel(Open), colour);
}

void TestMainForm::rasterFromMenuCoversShowPanelButton()
{
    TMainForm &f = *form();
    f.ToolButKolorClick();
    f.ComboBox1->setCurrentIndex(3);
    // Hiding the panel repaints, so the bars go and the plain cyan of entry 3 is left, as read
    // below.
    f.ToolButHideClick();
    QVERIFY(f.CoolBar1->isHidden());
    QVERIFY(f.SpeedButShow->isVisible());
    QCOMPARE(f.SpeedButShow->pos(), QPoint(974, 728));
    QVERIFY(f.ShowHint());
    QCOMPARE(m_program->screen().pixel(Open), colours::Cyan);

    f.N1linia2->trigger(); // "co 2 linia", vertical as the panel says
    QVERIFY(f.SpeedButShow->isCovered());
    // The button covers columns 974 to 996 and rows 728 to 749, so row 740 runs through it. Even
    // columns have to be black there as on the rest of the screen.
    const QImage shown = m_program->screen();
    // Lines run over the button as over the rest of the screen.
    for (int x = 974; x < 974 + 23; ++x)
        QCOMPARE(shown.pixel(x, 740) == colours::Black, x % 2 == 0);
    // The lines go on to the right edge: 1022 is even and black, 1023 is odd and shows the
    // background.
    QCOMPARE(shown.pixel(1022, 10), colours::Black);
    QCOMPARE(shown.pixel(1023, 10), colours::Cyan);

    // Still clickable: the panel comes back.
    QTest::mouseClick(f.SpeedButShow, Qt::LeftButton);
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.SpeedButShow->isHidden());
    QVERIFY(!f.ShowHint());
}

void TestMainForm::hiddenShowPanelButtonLeavesThePattern_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("step");

    QTest::newRow("co 21 linia") << u"co21linia2"_s << 21;
    QTest::newRow("co 2 linia") << u"N1linia2"_s << 2;
}

void TestMainForm::hiddenShowPanelButtonLeavesThePattern()
{
    QFETCH(QString, item);
    QFETCH(int, step);

    TMainForm &f = *form();
    f.ToolButHideClick();
    f.findChild<QAction *>(item)->trigger();
    const QRect button = f.SpeedButShow->geometry();
    // Makes sure that the button leaves a trace on screen before it is hidden. Without that the
    // comparison after the click would prove nothing.
    QVERIFY(m_program->screen().copy(button) != f.pattern().copy(button)); // the button shows
    QTest::mouseClick(f.SpeedButShow, Qt::LeftButton);
    QVERIFY(f.SpeedButShow->isHidden());
    QVERIFY(f.isPatternShown());
    // Its place shows the raster, nothing of the button.
    const QImage shown = m_program->screen();
    // QRect's right() and bottom() are still inside the rectangle, hence <=. With step 21 a single
    // line crosses the place of the button, at column 47 * 21 = 987; with step 2 it is each even
    // column.
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            QCOMPARE(shown.pixel(x, y), x % step == 0 ? colours::Black : colours::White);
    QCOMPARE(f.pattern().copy(button), shown.copy(button));
}

void TestMainForm::stabilityTest()
{
    TMainForm &f = *form();
    // The bars enable the background list, which the stability test would not do by itself.
    f.ToolButKolorClick();
    QTest::mouseClick(f.ToolButBW, Qt::LeftButton);
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 500);
    QVERIFY(f.ImageKontr->isHidden());
    QCOMPARE(m_program->screen().pixel(Open), colours::White);
    // The tick is called directly, so the test doesn't wait for the interval of 500 ms. Each tick
    // swaps white and black.
    f.Timer1Timer();
    QCOMPARE(m_program->screen().pixel(Open), colours::Black);
    f.Timer1Timer();
    QCOMPARE(m_program->screen().pixel(Open), colours::White);
    // A background chosen meanwhile lasts until the next tick.
    f.ComboBox1->setCurrentIndex(2);
    QCOMPARE(m_program->screen().pixel(Open), colours::Yellow);
    f.Timer1Timer();
    // The last tick had left white, so black is next: the colour chosen in between has not upset
    // the alternation.
    QCOMPARE(m_program->screen().pixel(Open), colours::Black);
    // Hiding the panel does not disturb it; a pattern command stops it.
    f.ToolButHideClick();
    QVERIFY(f.Timer1->isActive());
    f.ToolRedClick();
    QVERIFY(!f.Timer1->isActive());
    // Started a second time to show that the control picture stops the test as well, not only a
    // colour field.
    f.ToolButBWClick();
    f.ToolButKontrClick();
    QVERIFY(!f.Timer1->isActive());
}

void TestMainForm::orientationButtonDrawsStepTwo()
{
    TMainForm &f = *form();
    QTest::mouseClick(f.SpeedButton20, Qt::LeftButton);
    QVERIFY(f.SpeedButton20->isChecked());
    QCOMPARE(m_program->screen().pixel(21, 10), colours::Black);
    QTest::mouseClick(f.SpeedHorizontal, Qt::LeftButton);
    QVERIFY(f.SpeedHorizontal->isChecked());
    QVERIFY(!f.SpeedVertical->isChecked());
    QVERIFY(f.SpeedButton20->isChecked());
    // A direction button draws step 2 although button 20 stays pressed. Rows 0 and 2 are black and
    // row 1 is white. The pixel in column 21 of row 1 is white too, so nothing is left of the
    // vertical lines.
    const QImage shown = m_program->screen();
    QCOMPARE(shown.pixel(5, 0), colours::Black);
    QCOMPARE(shown.pixel(5, 1), colours::White);
    QCOMPARE(shown.pixel(5, 2), colours::Black);
    QCOMPARE(shown.pixel(21, 1), colours::White);
    // Clicking the pressed button again keeps it pressed and draws again.
    f.ToolButKontrClick();
    // The control picture was put up just before, so a pattern can be showing afterwards only if
    // this click drew one.
    QTest::mouseClick(f.SpeedButton20, Qt::LeftButton);
    QVERIFY(f.SpeedButton20->isChecked());
    QVERIFY(f.isPatternShown());
}

void TestMainForm::menuSpacingUsesPanelOrientation()
{
    TMainForm &f = *form();
    QTest::mouseClick(f.SpeedGrid, Qt::LeftButton);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    f.co50linia1->trigger(); // "co 50 linia": 51 apart
    // Both directions are read because the panel says grid: column 51 and row 102, twice 51, are
    // lines, while column 50 and row 101 beside them are not.
    const QImage shown = m_program->screen();
    QCOMPARE(shown.pixel(51, 5), colours::Black);
    QCOMPARE(shown.pixel(50, 5), colours::White);
    QCOMPARE(shown.pixel(5, 102), colours::Black);
    QCOMPARE(shown.pixel(5, 101), colours::White);
    QVERIFY(f.SpeedButton3->isChecked()); // the menu leaves the buttons as they are
    QVERIFY(!f.SpeedButton50->isChecked());
}

void TestMainForm::backgroundListEnabledOnlyByDrawing()
{
    TMainForm &f = *form();
    // None of these commands enables the list: the control picture, a colour field, the stability
    // test and hiding the panel.
    for (const Handler &command : {Handler(std::mem_fn(&TMainForm::ToolButKontrClick)),
                                   Handler(std::mem_fn(&TMainForm::ToolYellowClick)),
                                   Handler(std::mem_fn(&TMainForm::ToolButBWClick)),
                                   Handler(std::mem_fn(&TMainForm::ToolButHideClick))}) {
        command(f);
        QVERIFY(!f.ComboBox1->isEnabled());
    }
    f.SpeedButton1Click();
    QVERIFY(f.ComboBox1->isEnabled());
    // Once a raster has enabled the list it stays enabled, also through the commands that could
    // not enable it themselves.
    f.ToolButKontrClick();
    f.ToolRedClick();
    QVERIFY(f.ComboBox1->isEnabled());
}

void TestMainForm::popupMenuItems()
{
    TMainForm &f = *form();
    // What a menu entry should look like. An empty caption stands for a separator, whose text and
    // icon are not compared.
    struct Item
    {
        QString name;
        QString caption;
        bool icon;
    };
    // Compares count and order as well as content. A failing QCOMPARE returns only from the
    // lambda, so the menus checked after it are still compared.
    auto check = [](const QList<QAction *> &actions, const QList<Item> &expected) {
        QCOMPARE(actions.size(), expected.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item &item = expected[i];
            QCOMPARE(actions[i]->objectName(), item.name);
            if (item.caption.isEmpty()) {
                QVERIFY(actions[i]->isSeparator());
                continue;
            }
            QCOMPARE(actions[i]->text(), item.caption);
            QCOMPARE(!actions[i]->icon().isNull(), item.icon);
            // Only "Pokaż przyciski" carries a mark.
            QCOMPARE(actions[i]->isCheckable(), item.name == u"Pokaprzyciski1"_s);
        }
    };
    // check() compares the name of an action before it asks whether it is a separator, so the
    // separators need names too. Pomoc1 is one of them, in spite of sounding like the help item.
    f.N2->setObjectName(u"N2"_s);
    f.N3->setObjectName(u"N3"_s);
    f.Pomoc1->setObjectName(u"Pomoc1"_s);
    f.N1->setObjectName(u"N1"_s);
    check(f.PopupMenu1->actions(), {
                                       {u"Pokaprzyciski1"_s, u"Pokaż przyciski"_s, false},
                                       {u"N2"_s, {}, false},
                                       {u"ObrazKontrolny1"_s, u"Obraz Kontrolny"_s, true},
                                       {u"Parykolorowe1"_s, u"Pary kolorowe"_s, true},
                                       {u"Gradacjaszaroci1"_s, u"Gradacja szarości"_s, true},
                                       {u"Teststabilnoci1"_s, u"Test stabilności"_s, true},
                                       {u"N3"_s, {}, false},
                                       {u"rozdzielczopionowa1"_s, u"rozdzielczość"_s, false},
                                       {u"Kolor1"_s, u"Kolor"_s, false},
                                       {u"Wiecejwzorow1"_s, u"Więcej wzorów"_s, false},
                                       {u"Kalibracja1"_s, u"Kalibracja"_s, false},
                                       {u"Ekran1"_s, u"Ekran"_s, false},
                                       {u"Pomoc1"_s, {}, false},
                                       {u"Pomoc2"_s, u"Pomoc"_s, true},
                                       {u"Oprogramie1"_s, u"O programie"_s, true},
                                       {u"N1"_s, {}, false},
                                       {u"Koniec1"_s, u"Koniec"_s, true},
                                   });
    QVERIFY(f.Pokaprzyciski1->isChecked());
    // The captions give the distance between lines, except the last: its lines are 51 apart, as
    // menuSpacingUsesPanelOrientation() shows.
    check(f.rozdzielczopionowa1->menu()->actions(), {
                                                        {u"N1linia2"_s, u"co 2 linia"_s, false},
                                                        {u"N2Linie2"_s, u"co 3 linia"_s, false},
                                                        {u"co4linie1"_s, u"co 4 linia"_s, false},
                                                        {u"co7linia2"_s, u"co 7 linia"_s, false},
                                                        {u"co21linia2"_s, u"co 21 linia"_s, false},
                                                        {u"co50linia1"_s, u"co 50 linia"_s, false},
                                                    });
    // The object names don't follow the captions everywhere: Fioletowy1 reads "Błękitny" and
    // Purpurowy1 "Różowy". Go by the caption for the colour.
    check(f.Kolor1->menu()->actions(), {
                                           {u"Czerwony1"_s, u"Czerwony"_s, true},
                                           {u"Zielony1"_s, u"Zielony"_s, true},
                                           {u"Niebieski1"_s, u"Niebieski"_s, true},
                                           {u"ty1"_s, u"Żółty"_s, true},
                                           {u"Fioletowy1"_s, u"Błękitny"_s, true},
                                           {u"Purpurowy1"_s, u"Różowy"_s, true},
                                       });
}

void TestMainForm::panelBands()
{
    TMainForm &f = *form();
    // A button by its name (with its text where it shows one instead of a picture), or an
    // empty space by its width and hint.
    struct Place
    {
        QString name;
        QString label = {};
        bool checkable = false;
        int gap = 0;
        QString gapHint = {};
    };
    // Walks the layout and not the children, so the order of buttons and gaps along the band is
    // checked too.
    auto check = [](QWidget *bar, const QList<Place> &expected) {
        QLayout *layout = bar->layout();
        QCOMPARE(layout->count(), expected.size());
        for (int i = 0; i < layout->count(); ++i) {
            QWidget *widget = layout->itemAt(i)->widget();
            QVERIFY(widget);
            const Place &place = expected[i];
            auto *button = qobject_cast<QToolButton *>(widget);
            // A gap is any widget that is not a button. Its width has to be above zero in the
            // table, since that is what tells it from a button here.
            if (place.gap > 0) {
                QVERIFY2(!button, qPrintable(widget->objectName()));
                QCOMPARE(widget->minimumWidth(), place.gap);
                QCOMPARE(widget->toolTip(), place.gapHint);
                continue;
            }
            QVERIFY(button);
            QCOMPARE(button->objectName(), place.name);
            QCOMPARE(button->size(), QSize(23, 22));
            QCOMPARE(button->text(), place.label);
            // A button has either a text or a picture: the icon has to be missing exactly where
            // the table gives a label.
            QCOMPARE(button->icon().isNull(), !place.label.isEmpty());
            QCOMPARE(button->isCheckable(), place.checkable);
        }
    };
    check(f.ToolFunkcja, {{u"ToolButKontr"_s},
                          {u"ToolButKolor"_s},
                          {u"ToolButGray"_s},
                          {u"ToolButBW"_s},
                          {{}, {}, false, 21},
                          {u"ToolButHelp"_s},
                          {u"ToolButAbout"_s},
                          {u"ToolButHide"_s},
                          {{}, {}, false, 19},
                          {u"ToolButClose"_s}});
    // All buttons of this band can stay down, while those of the other two bands only run a
    // command.
    check(f.ToolRes, {{u"SpeedVertical"_s, {}, true},
                      {u"SpeedHorizontal"_s, {}, true},
                      {u"SpeedGrid"_s, {}, true},
                      {{}, {}, false, 20, u"."_s},
                      {u"SpeedButton1"_s, u"1"_s, true},
                      {u"SpeedButton2"_s, u"2"_s, true},
                      {u"SpeedButton3"_s, u"3"_s, true},
                      {u"SpeedButton6"_s, u"6"_s, true},
                      {u"SpeedButton20"_s, u"20"_s, true},
                      {u"SpeedButton50"_s, u"50"_s, true}});
    check(f.ToolBar1, {{u"ToolRed"_s},
                       {u"ToolGreen"_s},
                       {u"ToolBlue"_s},
                       {u"ToolYellow"_s},
                       {u"ToolNavy"_s},
                       {u"ToolPurple"_s}});
    // Each choice is its own: one direction and one spacing down at a time.
    f.SpeedGrid->click();
    // Now the grid and 20 are down. The horizontal button has to release the grid and leave 20,
    // and the click on 3 has to release 20 and leave the direction, so the two groups don't touch
    // each other.
    f.SpeedButton20->click();
    f.SpeedHorizontal->click();
    QVERIFY(!f.SpeedGrid->isChecked());
    QVERIFY(f.SpeedHorizontal->isChecked());
    QVERIFY(f.SpeedButton20->isChecked());
    f.SpeedButton3->click();
    QVERIFY(!f.SpeedButton20->isChecked());
    QVERIFY(f.SpeedHorizontal->isChecked());
}

void TestMainForm::buttonAndItemRunOneCommand_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");

    QTest::newRow("control picture") << u"ToolButKontr"_s << u"ObrazKontrolny1"_s;
    QTest::newRow("bars") << u"ToolButKolor"_s << u"Parykolorowe1"_s;
    QTest::newRow("grey") << u"ToolButGray"_s << u"Gradacjaszaroci1"_s;
    QTest::newRow("stability") << u"ToolButBW"_s << u"Teststabilnoci1"_s;
    QTest::newRow("every 2nd line") << u"SpeedButton1"_s << u"N1linia2"_s;
    QTest::newRow("every 3rd line") << u"SpeedButton2"_s << u"N2Linie2"_s;
    QTest::newRow("every 7th line") << u"SpeedButton6"_s << u"co7linia2"_s;
    QTest::newRow("every 51st line") << u"SpeedButton50"_s << u"co50linia1"_s;
    QTest::newRow("red") << u"ToolRed"_s << u"Czerwony1"_s;
    QTest::newRow("yellow") << u"ToolYellow"_s << u"ty1"_s;
    QTest::newRow("light blue") << u"ToolNavy"_s << u"Fioletowy1"_s;
    QTest::newRow("pink") << u"ToolPurple"_s << u"Purpurowy1"_s;
}

void TestMainForm::buttonAndItemRunOneCommand()
{
    QFETCH(QString, button);
    QFETCH(QString, item);

    TMainForm &f = *form();
    // Searched for under the panel and under the menu, so each name has to belong to the right one
    // of the two.
    auto *control = f.CoolBar1->findChild<QToolButton *>(button);
    auto *action = f.PopupMenu1->findChild<QAction *>(item);
    QVERIFY(control);
    QVERIFY(action);
    // One picture for both, or none for both.
    QCOMPARE(action->icon().isNull(), control->icon().isNull());
    // Copies of one QIcon share the cache key, so equal keys mean one shared picture and not two
    // that look alike.
    if (!control->icon().isNull())
        QCOMPARE(action->icon().cacheKey(), control->icon().cacheKey());
    // All that a command can change on screen, taken once after the button and once after the menu
    // item.
    struct State
    {
        bool patternShown;
        QImage pattern;
        QRgb colour;
        bool stability;
        bool controlPicture;
    };
    auto state = [&f] {
        // The pattern is read only while it is showing. Otherwise an empty image stands for it, so
        // a leftover picture can't make two states differ.
        return State{f.isPatternShown(), f.isPatternShown() ? f.pattern() : QImage(), f.Color(),
                     f.Timer1->isActive(), f.ImageKontr->isVisible()};
    };
    // Something else in between, so the item has to draw its own.
    auto other = [&f, &button] {
        // The bars serve as the other picture, except when the bars are under test; then it is the
        // red field.
        if (button == u"ToolButKolor"_s)
            f.ToolRedClick();
        else
            f.ToolButKolorClick();
    };
    other();
    control->click();
    const State fromButton = state();
    other();
    // Proves that the picture in between really differs. If it didn't, an item that does nothing
    // would pass the comparisons below.
    QVERIFY(state().colour != fromButton.colour || state().pattern != fromButton.pattern ||
            state().controlPicture != fromButton.controlPicture);
    action->trigger();
    const State fromItem = state();
    QCOMPARE(fromItem.patternShown, fromButton.patternShown);
    QCOMPARE(fromItem.pattern, fromButton.pattern);
    QCOMPARE(fromItem.colour, fromButton.colour);
    QCOMPARE(fromItem.stability, fromButton.stability);
    QCOMPARE(fromItem.controlPicture, fromButton.controlPicture);
}

void TestMainForm::calibrationMenu_data()
{
    // The number is the place in the calibration menu, and the function draws the same pattern
    // with the core alone, for comparison.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<std::function<void(ImageWindow &)>>("draw");

    using Draw = std::function<void(ImageWindow &)>;
    QTest::newRow("gamma") << 0 << u"Gamma"_s << Draw([](ImageWindow &w) { w.Gamma(); });
    QTest::newRow("levels near black")
        << 1 << u"Poziomy 0–16"_s << Draw([](ImageWindow &w) { w.Levels(0); });
    // The argument is the first value of the caption, and both items span 17 levels: 0 to 16 and
    // 239 to 239 + 16 = 255.
    QTest::newRow("levels near white")
        << 2 << u"Poziomy 239–255"_s << Draw([](ImageWindow &w) { w.Levels(239); });
    QTest::newRow("75 % bars") << 3 << u"Pasy kolorowe 75%"_s
                               << Draw([](ImageWindow &w) { w.Bars75(); });
    // The flag chooses rows; false gives columns.
    QTest::newRow("sub-pixel columns")
        << 4 << u"Subpiksele w kolumnach"_s << Draw([](ImageWindow &w) { w.Subpixels(false); });
    QTest::newRow("sub-pixel rows")
        << 5 << u"Subpiksele w wierszach"_s << Draw([](ImageWindow &w) { w.Subpixels(true); });
    QTest::newRow("geometry") << 6 << u"Geometria"_s << Draw([](ImageWindow &w) { w.Geometry(); });
    QTest::newRow("overscan") << 7 << u"Overscan"_s << Draw([](ImageWindow &w) { w.Overscan(); });
    QTest::newRow("zone plate") << 8 << u"Płytka strefowa"_s
                                << Draw([](ImageWindow &w) { w.ZonePlate(); });
}

void TestMainForm::calibrationMenu()
{
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(std::function<void(ImageWindow &)>, draw);

    TMainForm &f = *form();
    // The whole screen is compared below, so the panel has to be out of the way. The pattern must
    // also cover the show-panel button that appears instead.
    f.ToolButHideClick();
    const QList<QAction *> items = f.calibration->actions();
    QCOMPARE(items.size(), 11); // nine patterns, a separator, "Dowolny kolor…"
    QCOMPARE(items[9]->isSeparator(), true);
    QCOMPARE(items[10]->text(), u"Dowolny kolor…"_s);
    // Checked before the item is triggered, so that a changed menu order shows up as a wrong
    // caption and not as a puzzling difference in pixels.
    QCOMPARE(items[item]->text(), caption);
    items[item]->trigger();
    // The same pattern in the same device size, drawn without the form. What the window shows has
    // to match it pixel for pixel.
    ImageWindow expected(f.deviceSize());
    draw(expected);
    const QImage shown = m_program->screen();
    // The window shows the core's pixels (the gamma's values written in its bottom strip).
    const int rows = item == 0 ? shown.height() - shown.height() / 10 : shown.height();
    QCOMPARE(shown.copy(0, 0, shown.width(), rows), expected.image.copy(0, 0, shown.width(), rows));
    if (item == 0) {
        // Only the presence of writing is checked, by counting light pixels in the strip, so a
        // change of font doesn't matter.
        int lit = 0;
        for (int y = rows; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lit += qGray(shown.pixel(x, y)) > 128;
        QVERIFY2(lit > 0, "no values written under the gamma columns");
    }
    // A pattern chosen in the menu moves the keyboard's place in the sequence with it.
    QCOMPARE(f.currentPattern(), sequenceIndex(f.lastPattern()));
    QVERIFY(!f.ImageKontr->isVisible());
}

void TestMainForm::anyColourFromDialog()
{
    TMainForm &f = *form();
    QColor offered;
    auto answer = [&offered](QColor choice) {
        // The dialog blocks trigger() in an event loop of its own, so the answer has to be queued
        // beforehand and runs inside that loop. The choice is captured by value because the
        // parameter is gone by then, while offered belongs to the test and outlives it.
        QTimer::singleShot(0, [&offered, choice] {
            auto *dialog = qApp->activeModalWidget()
                               ? qobject_cast<QColorDialog *>(qApp->activeModalWidget())
                               : nullptr;
            QVERIFY(dialog);
            // Read before the answer changes it: this is the colour on which the dialog opened.
            offered = dialog->currentColor();
            // An invalid colour stands for Cancel.
            if (choice.isValid()) {
                dialog->setCurrentColor(choice);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    };
    QAction *any = f.calibration->actions().last();
    answer(QColor(12, 200, 99));
    any->trigger();
    // Nothing has been chosen yet, so the dialog opens on white.
    QCOMPARE(offered, QColor(Qt::white));
    // The field stays once the dialog has closed: no return to the control picture.
    QVERIFY(Program::activate(&f));
    QVERIFY(!f.ImageKontr->isVisible());
    QCOMPARE(m_program->screen().pixel(500, 400), qRgb(12, 200, 99));
    QCOMPARE(f.lastPattern().kind, PatternKind::AnyColour);
    // Opened again, on the last choice; cancelled, the field is left as it is.
    f.ToolButKolorClick();
    answer(QColor());
    any->trigger();
    QCOMPARE(offered, QColor(12, 200, 99));
    QCOMPARE(m_program->screen().pixel(10, 10), colours::Yellow);
}

void TestMainForm::showPanelItemKeepsItsMark()
{
    TMainForm &f = *form();
    f.ToolButGrayClick();
    // Triggering a checkable action flips its mark. The mark is on here, so the program has to set
    // it again for the item to stay ticked.
    f.Pokaprzyciski1->trigger();
    QVERIFY(f.Pokaprzyciski1->isChecked());
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.SpeedButShow->isHidden());
    QVERIFY(f.isPatternShown()); // no Refresh
    f.ToolButHideClick();
    // The same with the panel hidden, when the item has something to do: the panel returns and the
    // mark is still on.
    f.Pokaprzyciski1->trigger();
    QVERIFY(f.Pokaprzyciski1->isChecked());
    QVERIFY(f.CoolBar1->isVisible());
    QVERIFY(f.SpeedButShow->isHidden());
}

void TestMainForm::rightClickOpensMenu()
{
    TMainForm &f = *form();
    // The window and the panel both have to open the same menu. The casts give the list one
    // element type.
    for (QWidget *place : {static_cast<QWidget *>(&f), static_cast<QWidget *>(f.CoolBar1)}) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                place->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(place, &click);
        QTRY_VERIFY(f.PopupMenu1->isVisible());
        // Hidden before the next round, or the check for the panel would be met by the menu still
        // open from the window.
        f.PopupMenu1->hide();
    }
}

void TestMainForm::panelDragFloatsAndComesBack()
{
    TMainForm &f = *form();
    f.ToolButKolorClick();
    // Set up before the drag, as a spy counts only what is emitted after it is made.
    QSignalSpy endDock(f.CoolBar1, &ControlPanel::endDock);
    // The points are relative to the panel, so negative ones lie above it and to its left. The
    // press is in the corner, on the panel itself and not on a button.
    QTest::mousePress(f.CoolBar1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(f.CoolBar1, QPoint(-100, -200));
    QTest::mouseMove(f.CoolBar1, QPoint(-300, -400));
    QTest::mouseRelease(f.CoolBar1, Qt::LeftButton, {}, QPoint(-300, -400));
    // One drag ends once, however many moves it had.
    QCOMPARE(endDock.size(), 1);
    QVERIFY(f.CoolBar1->isFloating());
    QVERIFY(f.CoolBar1->floatingWindow()->isVisible());
    QVERIFY(!f.isPatternShown()); // the end of the drag repaints: plain white
    QCOMPARE(m_program->screen().pixel(Open), colours::White);

    // Hidden and shown again while floating, the floating window follows.
    f.ToolButHideClick();
    QVERIFY(!f.CoolBar1->floatingWindow()->isVisible());
    f.SpeedButShowClick();
    QVERIFY(f.CoolBar1->floatingWindow()->isVisible());

    // The control picture puts the panel back: it is a child of the form again and stands at its
    // home place.
    f.ToolButKontrClick();
    QVERIFY(!f.CoolBar1->isFloating());
    QCOMPARE(f.CoolBar1->parentWidget(), &f);
    QCOMPARE(f.CoolBar1->pos(), QPoint(724, 648));
    QVERIFY(f.CoolBar1->isVisible());
}

void TestMainForm::floatingPanelLandsWhereDropped()
{
    TMainForm &f = *form();
    ControlPanel &panel = *f.CoolBar1;
    // The pointer's way in screen coordinates; the panel moves under it meanwhile.
    auto drag = [&panel](QPoint by) {
        // The start is kept in screen coordinates and turned into panel coordinates anew for each
        // event. A fixed point in the panel would travel along with it and the distance would come
        // out wrong.
        const QPoint start = panel.mapToGlobal(QPoint(2, 2));
        QTest::mousePress(&panel, Qt::LeftButton, {}, panel.mapFromGlobal(start));
        QTest::mouseMove(&panel, panel.mapFromGlobal(start + by / 2));
        QTest::mouseMove(&panel, panel.mapFromGlobal(start + by));
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.mapFromGlobal(start + by));
    };
    // The first drag lifts the docked panel off the window, the other two move it while it floats.
    // Each has to end exactly where the pointer took it.
    for (const QPoint by : {QPoint(-300, -400), QPoint(50, 70), QPoint(-20, 30)}) {
        const QPoint before = panel.mapToGlobal(QPoint(0, 0));
        drag(by);
        QVERIFY(panel.isFloating());
        // Waited for, because the window system may carry out a move of a window later than it was
        // asked to.
        QTRY_COMPARE(panel.mapToGlobal(QPoint(0, 0)), before + by);
    }
    QCOMPARE(panel.floatingWindow()->windowTitle(), u"Panel sterowania"_s);
}

void TestMainForm::comingBackFromAboutShowsControlPicture()
{
    TMainForm &f = *form();
    QTest::mouseClick(f.ToolButKolor, Qt::LeftButton);
    // Moved away from home, so that finding it at (724, 648) later shows that the return put it
    // back.
    f.CoolBar1->move(10, 10);
    f.ToolButAboutClick();
    QVERIFY(Program::waitForFocus(&m_program->about));
    QVERIFY(f.isPatternShown()); // unchanged until the user comes back
    // It is the return of the focus that brings the control picture and resets the panel, not the
    // opening of the About box.
    QVERIFY(Program::activate(&f));
    QVERIFY(f.ImageKontr->isVisible());
    QCOMPARE(f.CoolBar1->pos(), QPoint(724, 648));
    QVERIFY(!f.isPatternShown());
}

void TestMainForm::help()
{
    TMainForm &f = *form();
    // The viewer is made by the first request for help, which it then answers.
    QVERIFY(!m_program->help.isViewerMade());
    f.ToolButHelpClick();
    QVERIFY(m_program->help.isViewerMade());
    HelpViewer &viewer = *m_program->help.viewer();
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.place(), u"spis"_s);
    QVERIFY(viewer.toPlainText().contains(u"Spis treści"_s));
    // Hidden after each request, so that a visible viewer further down can only come from the next
    // one.
    viewer.hide();

    // F1 in the panel (its list is the one control taking the focus) asks for topic 2.
    f.ToolButKolorClick();
    // Works only because the bars have just enabled the list; a disabled one can't take the focus.
    f.ComboBox1->setFocus();
    QTest::keyClick(f.ComboBox1, Qt::Key_F1);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.place(), u"kontekst2"_s);
    // The name has to be in the loaded document too, since place() only tells what was asked for.
    QVERIFY(viewer.document()->toHtml().contains(u"kontekst2"_s));
    viewer.hide();
    // Elsewhere in the pattern window F1 asks for nothing.
    QTest::keyClick(&f, Qt::Key_F1);
    QVERIFY(viewer.isHidden());
}

void TestMainForm::helpKeyOutsidePanelAsksNothing()
{
    // F1 goes where the window's focus is after activation: not into the panel.
    TMainForm &f = *form();
    const QList<QToolButton *> buttons = f.CoolBar1->findChildren<QToolButton *>();
    // Eight in the function band, nine in the raster band and six colours. The count guards the
    // loop below against finding too few.
    QCOMPARE(buttons.size(), 23);
    for (QToolButton *button : buttons)
        QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
    QTest::keyClick(f.windowHandle(), Qt::Key_F1);
    QVERIFY(!m_program->help.isShown());
    // Now the list is enabled and could take the focus. F1 sent to the window still must not end
    // up in it.
    f.ToolButKolorClick();
    QTest::keyClick(f.windowHandle(), Qt::Key_F1);
    QVERIFY(!m_program->help.isShown());
}

void TestMainForm::helpTopicsShownFromTheirHeading_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("heading");
    QTest::newRow("topic 2") << 2 << u"Panel sterowania"_s;
    // The last topic is the hard one: little text follows it, and a text view normally doesn't
    // scroll past its end, so the heading might stay below the top.
    QTest::newRow("topic 3, the last") << 3 << u"O programie i reklama"_s;
}

void TestMainForm::helpTopicsShownFromTheirHeading()
{
    QFETCH(int, topic);
    QFETCH(QString, heading);

    m_program->help.showTopic(topic);
    HelpViewer &viewer = *m_program->help.viewer();
    // Finds the paragraph in the top left corner of the view, which has to be the heading of the
    // topic. The wait leaves time for layout and scrolling.
    QTRY_COMPARE(viewer.cursorForPosition(QPoint(10, 10)).block().text(), heading);
}

void TestMainForm::missingHelpFileReportedByViewer()
{
    TMainForm &f = *form();
    // Set before help is first asked for, so the viewer has no readable file at any time in this
    // test.
    m_program->help.setHelpFile(u"/nonexistent/share/pasmor/Pasmor.hlp"_s);
    f.ToolButGrayClick();
    f.Pomoc2->trigger();
    HelpViewer &viewer = *m_program->help.viewer();
    QVERIFY(viewer.isVisible());
    QVERIFY(viewer.toPlainText().contains(u"Nie można otworzyć pliku pomocy"_s));
    QVERIFY(viewer.toPlainText().contains(u"/nonexistent/share/pasmor/Pasmor.hlp"_s));
    // The failure is told in the viewer alone; the pattern and the panel stay as they were.
    QVERIFY(f.isPatternShown());
    QVERIFY(f.CoolBar1->isVisible());
}

void TestMainForm::activationFromOwnWindowsOnly_data()
{
    // Focus windows in turn: m main, a About box, r advert, h help viewer, p pop-up menu,
    // o another program.
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("activations");

    // The first arrival at the main window counts as one activation, so a return that counts adds
    // to 1 and one that doesn't leaves it at 1.
    QTest::newRow("start") << u"m"_s << 1;
    QTest::newRow("back from another program") << u"m o m"_s << 1;
    QTest::newRow("back from the About box") << u"m a m"_s << 2;
    // From the About box through the advert is one return, however many windows lay between.
    QTest::newRow("back from the advert") << u"m a r m"_s << 2;
    QTest::newRow("back from the help viewer") << u"m h m"_s << 1;
    QTest::newRow("a pop-up menu on the way") << u"m p m"_s << 1;
    // Another program on the way doesn't cancel the return: the About box was left before it, so
    // the main window still counts it.
    QTest::newRow("About, another program, back to the window") << u"m a o m"_s << 2;
    QTest::newRow("twice from the About box") << u"m a m a m"_s << 3;
}

void TestMainForm::activationFromOwnWindowsOnly()
{
    QFETCH(QString, sequence);
    QFETCH(int, activations);

    Program &p = *m_program;
    ActivationWatch watch(&p.form);
    // Cuts the watch off from the application's real focus changes. Only the windows passed in by
    // hand below are counted.
    QObject::disconnect(qGuiApp, nullptr, &watch, nullptr);
    QSignalSpy activated(&watch, &ActivationWatch::activated);
    const QHash<QChar, QWidget *> windows{{u'm', &p.form},
                                          {u'a', &p.about},
                                          {u'r', &p.advert},
                                          {u'h', p.help.viewer()},
                                          {u'p', p.form.PopupMenu1}};
    for (const QString &step : sequence.split(u' ')) {
        // The letter o is not in the table, so value() gives a null pointer, which is how a focus
        // outside this program is passed on.
        QWidget *window = windows.value(step[0]);
        if (window)
            window->winId();
        watch.focusWindowChanged(window ? window->windowHandle() : nullptr);
    }
    QCOMPARE(activated.size(), activations);
}

void TestMainForm::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");

    QTest::newRow("panel") << u"CoolBar1"_s << u"Przesuń panel w dogodne miejsce"_s;
    QTest::newRow("control picture") << u"ToolButKontr"_s << u"Obraz kontrolny"_s;
    QTest::newRow("grey") << u"ToolButGray"_s << u"gradacja szarości"_s;
    QTest::newRow("stability") << u"ToolButBW"_s << u"test stabilności obrazu"_s;
    QTest::newRow("hide") << u"ToolButHide"_s << u"Ukryj przyciski"_s;
    QTest::newRow("horizontal") << u"SpeedHorizontal"_s << u"Pozoime linie"_s;
    // The button's number is the count of lines left between two drawn ones, the hint gives the
    // distance: 6 and 7.
    QTest::newRow("spacing 6") << u"SpeedButton6"_s << u"co 7 linii"_s;
    QTest::newRow("yellow") << u"ToolYellow"_s << u"Żółty"_s;
    QTest::newRow("list") << u"ComboBox1"_s << u"Wybierz tło"_s;
    QTest::newRow("show panel") << u"SpeedButShow"_s << u"Pokaż panel sterowania"_s;
}

void TestMainForm::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);

    // The search goes through all descendants, so controls inside the panel are found from the
    // form as well.
    auto *widget = form()->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), hint);
}

void TestMainForm::closeEndsProgram()
{
    // Queued, because a quit before exec() would have no loop to end.
    QTimer::singleShot(0, form()->Koniec1, &QAction::trigger);
    // Ends the loop with 1 if the program doesn't end by itself, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestMainForm::closeEndsProgramWithAboutOpen()
{
    // The About box refuses a window manager's close, not the program's end.
    QTimer::singleShot(0, form(), [this] {
        form()->ToolButAboutClick();
        Program::closeFromWindowManager(&m_program->about);
        // If the box did close, the lambda returns here without ending the program, and the timer
        // below makes the test fail.
        QVERIFY(m_program->about.isVisible());
        form()->Koniec1->trigger();
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestMainForm::titles()
{
    QCOMPARE(form()->windowTitle(), u"Rastrik"_s);
    QCOMPARE(m_program->about.windowTitle(), u"O programie"_s);
    QCOMPARE(m_program->advert.windowTitle(), u"Reklama"_s);
    QCOMPARE(m_program->help.viewer()->windowTitle(), u"Pomoc"_s);
}

void TestMainForm::closingWindowEndsProgramWithHelpOpen()
{
    QTimer::singleShot(0, form(), [this] {
        // Help and the About box are both left open. Qt by itself quits only after the last window
        // has closed, so closing the main window has to end the program in spite of them.
        m_program->help.showContents();
        form()->ToolButAboutClick();
        form()->close();
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Unlike the frame clock's test this needs a QApplication, which QTEST_MAIN creates before the
// first test.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
