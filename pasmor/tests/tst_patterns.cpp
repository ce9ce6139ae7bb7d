// SPDX-License-Identifier: MIT
#include "core/colours.h"
#include "core/imagewindow.h"
#include "core/patterns.h"

#include <QTest>

#include <functional>

using namespace pasmor;

namespace {

using Command = void (PatternCommands::*)();

// Every column over every row in the colour the rule gives for x.
bool columnsAre(const QImage &image, const std::function<QRgb(int)> &colourAt, QString *where)
{
    // Checks each row against the same rule, so a pattern that stops short of the bottom fails as
    // well. The image must be 32 bits per pixel.
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != colourAt(x)) {
                *where = QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(row[x], 8, 16);
                return false;
            }
        }
    }
    return true;
}

// Like columnsAre, but the rule also sees y, as horizontal lines and grids need. The rule is
// called a second time for the message, so it must give the same answer for the same pixel.
bool pixelsAre(const QImage &image, const std::function<QRgb(int, int)> &colourAt, QString *where)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != colourAt(x, y)) {
                *where = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                             .arg(x)
                             .arg(y)
                             .arg(row[x], 8, 16)
                             .arg(colourAt(x, y), 8, 16);
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Many rows hold a Command, a pointer to a member of PatternCommands, called on an ImageWindow
// with (window.*command)(). This works because ImageWindow derives from PatternCommands, so the
// tests go through the same functions as the buttons.
class TestPatterns : public QObject
{
    Q_OBJECT

private slots:
    void bars_data();
    void bars();
    void barsAlwaysOnWhite();
    void raster_data();
    void raster();
    void rasterCommands_data();
    void rasterCommands();
    void rasterOrientationFromButtons_data();
    void rasterOrientationFromButtons();
    void colourFields_data();
    void colourFields();
    void colourFieldOutsideTableDrawsNothing_data();
    void colourFieldOutsideTableDrawsNothing();
    void backgroundChoice_data();
    void backgroundChoice();
    void backgroundListEnabling_data();
    void backgroundListEnabling();
    void rowCopies_data();
    void rowCopies();
    void linesOverPartMatchWholeRaster_data();
    void linesOverPartMatchWholeRaster();
    void partOfLargerPictureLeavesTheRestAlone();
};

// Bars are W div 6 + 1 columns wide, so the starts are multiples of that, capped at W. For 1024:
// 170 + 1 = 171, giving 0, 171, 342 and so on. The last bar takes what is left, 1024 - 855 = 169
// columns.
void TestPatterns::bars_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<quint8>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("starts"); // first column of bars 0 to 5

    // The two commands go with different modes: 1 for the colour bars, 0 for the grey steps. The
    // mode in a row must match its command, as it picks the expected colours.
    const Command colour = &PatternCommands::ToolButKolorClick;
    const Command grey = &PatternCommands::ToolButGrayClick;
    QTest::newRow("colour bars 1024 x 768")
        << colour << quint8(1) << QSize(1024, 768) << QList<int>{0, 171, 342, 513, 684, 855};
    // 800 div 6 + 1 = 134, and five bars take 670 columns, which leaves 130.
    QTest::newRow("colour bars 800 wide, last bar 130 columns")
        << colour << quint8(1) << QSize(800, 600) << QList<int>{0, 134, 268, 402, 536, 670};
    QTest::newRow("colour bars 640 wide, last bar 535-639")
        << colour << quint8(1) << QSize(640, 480) << QList<int>{0, 107, 214, 321, 428, 535};
    QTest::newRow("grey steps 1024 x 768")
        << grey << quint8(0) << QSize(1024, 768) << QList<int>{0, 171, 342, 513, 684, 855};
    QTest::newRow("colour bars 2560 x 1080")
        << colour << quint8(1) << QSize(2560, 1080) << QList<int>{0, 427, 854, 1281, 1708, 2135};
    // 5 div 6 + 1 = 1, so five bars use up the five columns and bar 5 would start at column 5,
    // just outside the picture.
    QTest::newRow("narrow: last bar gets no column")
        << colour << quint8(1) << QSize(5, 3) << QList<int>{0, 1, 2, 3, 4, 5};
    // 12 div 6 + 1 = 3: bars 0 to 3 fill the width. Bars 4 and 5 both get the start 12, which no
    // column reaches.
    QTest::newRow("narrow: right-hand bars get none")
        << grey << quint8(0) << QSize(12, 2) << QList<int>{0, 3, 6, 9, 12, 12};
    // Six divides 600 exactly, yet one is still added: the bars are 101 wide and the last has only
    // 95 columns.
    QTest::newRow("one row") << colour << quint8(1) << QSize(600, 1)
                             << QList<int>{0, 101, 202, 303, 404, 505};
}

void TestPatterns::bars()
{
    QFETCH(Command, command);
    QFETCH(quint8, mode);
    QFETCH(QSize, size);
    QFETCH(QList<int>, starts);

    ImageWindow window(size);
    (window.*command)();
    // Finds the last bar whose start is not beyond x. The colour comes from the same table as the
    // drawing, so this test is about where the bars lie, not which colours they have.
    auto expected = [&](int x) {
        int bar = 0;
        while (bar + 1 < starts.size() && x >= starts[bar + 1])
            ++bar;
        return colours::barColour(mode, bar);
    };
    QString where;
    QVERIFY2(columnsAre(window.image, expected, &where), qPrintable(where));
    QVERIFY(window.patternShown);
}

void TestPatterns::barsAlwaysOnWhite()
{
    // "Seledyn" chosen: the bars set white, so a later repaint shows white, not green.
    ImageWindow window(QSize(64, 48));
    // Both the choice and the current colour are set to green, so white afterwards can only come
    // from the command.
    window.backgroundChoice = 4;
    window.colour = colours::Green;
    window.ToolButKolorClick();
    QCOMPARE(window.colour, colours::White);
    QVERIFY(window.patternShown);
}

// Lines start at 0, so their number is the width divided by the step, rounded up. For step 21 on
// 1024 that is 49 lines, the last at 48 * 21 = 1008. In a grid the count is of the columns only.
void TestPatterns::raster_data()
{
    QTest::addColumn<quint8>("orientation");
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lineCount"); // lines across (vertical) or down (horizontal)
    QTest::addColumn<int>("lastLine");

    QTest::newRow("vertical, step 2, 1024 x 768: 512 lines, last at 1022")
        << quint8(VerticalLines) << 2 << QSize(1024, 768) << 512 << 1022;
    // 768 / 51 is a little over 15, so there are 16 lines, the last at 15 * 51 = 765.
    QTest::newRow("horizontal, step 51, H 768: 16 lines, last at 765")
        << quint8(HorizontalLines) << 51 << QSize(1024, 768) << 16 << 765;
    QTest::newRow("grid, step 21") << quint8(Grid) << 21 << QSize(1024, 768) << 49 << 1008;
    QTest::newRow("vertical, step 2, 2560 x 1080 reaches the edge")
        << quint8(VerticalLines) << 2 << QSize(2560, 1080) << 1280 << 2558;
    QTest::newRow("vertical, step 51, 800 wide")
        << quint8(VerticalLines) << 51 << QSize(800, 600) << 16 << 765;
    QTest::newRow("grid, step 7, odd size") << quint8(Grid) << 7 << QSize(101, 53) << 15 << 98;
    // Rows that draw no line expect a count of 0 and use -1 as the last line.
    QTest::newRow("unknown orientation: background only")
        << quint8(0) << 2 << QSize(64, 48) << 0 << -1;
    // A loop that moves on by the step would never end with 0, so the drawing has to turn such a
    // step away before it starts.
    QTest::newRow("step 0: background only, no endless loop")
        << quint8(Grid) << 0 << QSize(64, 48) << 0 << -1;
    QTest::newRow("negative step: background only")
        << quint8(VerticalLines) << -3 << QSize(64, 48) << 0 << -1;
}

void TestPatterns::raster()
{
    QFETCH(quint8, orientation);
    QFETCH(int, step);
    QFETCH(QSize, size);
    QFETCH(int, lineCount);
    QFETCH(int, lastLine);

    ImageWindow window(size);
    window.backgroundChoice = 5; // "Oliwkowe"
    // Rysuj takes the step as a signed 8-bit number; the steps in the table, from -3 to 51, pass
    // through the cast unchanged.
    window.Rysuj(orientation, qint8(step));

    // With a step of zero or less both flags below are false. This also protects the rule itself:
    // the && stops before x % step, which would otherwise divide by zero.
    const bool drawn = step > 0;
    const bool vertical = drawn && (orientation == VerticalLines || orientation == Grid);
    const bool horizontal = drawn && (orientation == HorizontalLines || orientation == Grid);
    auto expected = [&](int x, int y) {
        const bool black = (vertical && x % step == 0) || (horizontal && y % step == 0);
        return black ? colours::Black : colours::Olive;
    };
    QString where;
    QVERIFY2(pixelsAre(window.image, expected, &where), qPrintable(where));

    // The count and the last line, read from the pixels along the first free row or column.
    QList<int> lines;
    if (vertical || horizontal) {
        const int across = vertical ? size.width() : size.height();
        for (int i = 0; i < across; ++i) {
            // Row 0 is black all along when there are horizontal lines, and column 0 when there
            // are vertical ones, so the count is read along row or column 1. With steps of 2 or
            // more, that one is never a line itself.
            const QPoint at = vertical ? QPoint(i, 1) : QPoint(1, i);
            if (window.image.pixel(at) == colours::Black)
                lines << i;
        }
    }
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.isEmpty() ? -1 : lines.last(), lastLine);
    // The window colour becomes the chosen background and not the black of the lines.
    QCOMPARE(window.colour, colours::Olive);
    QVERIFY(window.patternShown);
}

// The buttons are named after the free lines between two black ones, so button n draws with step n
// + 1.
void TestPatterns::rasterCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("step");

    QTest::newRow("button 1: every 2nd") << Command(&PatternCommands::SpeedButton1Click) << 2;
    QTest::newRow("button 2: every 3rd") << Command(&PatternCommands::SpeedButton2Click) << 3;
    QTest::newRow("button 3: every 4th") << Command(&PatternCommands::SpeedButton3Click) << 4;
    QTest::newRow("button 6: every 7th") << Command(&PatternCommands::SpeedButton6Click) << 7;
    QTest::newRow("button 20: every 21st") << Command(&PatternCommands::SpeedButton20Click) << 21;
    QTest::newRow("button 50 and 'co 50 linia': every 51st")
        << Command(&PatternCommands::SpeedButton50Click) << 51;
}

void TestPatterns::rasterCommands()
{
    QFETCH(Command, command);
    QFETCH(int, step);

    // The background list never touched: black lines on white.
    ImageWindow window(QSize(300, 40));
    (window.*command)();
    QString where;
    QVERIFY2(columnsAre(
                 window.image,
                 [step](int x) { return x % step == 0 ? colours::Black : colours::White; }, &where),
             qPrintable(where));
}

// Horizontal has no flag of its own in this test: it is what results when grid and vertical are
// both false.
void TestPatterns::rasterOrientationFromButtons_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("blackAtColumn");
    QTest::addColumn<bool>("blackAtRow");

    QTest::newRow("vertical down") << false << true << true << false;
    QTest::newRow("horizontal down") << false << false << false << true;
    QTest::newRow("grid down") << true << false << true << true;
}

void TestPatterns::rasterOrientationFromButtons()
{
    QFETCH(bool, grid);
    QFETCH(bool, vertical);
    QFETCH(bool, blackAtColumn);
    QFETCH(bool, blackAtRow);

    ImageWindow window(QSize(50, 50));
    window.gridButtonDown = grid;
    window.verticalButtonDown = vertical;
    window.SpeedButton20Click();
    // With step 21, lines lie at 0, 21 and 42. Coordinate 5 is off the lines, so the point (21, 5)
    // can be black only from a vertical line and (5, 21) only from a horizontal one.
    QCOMPARE(window.image.pixel(21, 5) == colours::Black, blackAtColumn);
    QCOMPARE(window.image.pixel(5, 21) == colours::Black, blackAtRow);
}

// Two commands draw something other than their names say: ToolNavyClick gives cyan and
// ToolPurpleClick magenta.
void TestPatterns::colourFields_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QRgb>("field");

    QTest::newRow("red") << Command(&PatternCommands::ToolRedClick) << colours::Red;
    QTest::newRow("green") << Command(&PatternCommands::ToolGreenClick) << colours::Green;
    QTest::newRow("blue") << Command(&PatternCommands::ToolBlueClick) << colours::Blue;
    QTest::newRow("yellow") << Command(&PatternCommands::ToolYellowClick) << colours::Yellow;
    QTest::newRow("cyan") << Command(&PatternCommands::ToolNavyClick) << colours::Cyan;
    QTest::newRow("magenta") << Command(&PatternCommands::ToolPurpleClick) << colours::Magenta;
}

void TestPatterns::colourFields()
{
    QFETCH(Command, command);
    QFETCH(QRgb, field);

    // With "Oliwkowe" chosen the field covers everything; olive stays the window colour.
    ImageWindow window(QSize(97, 31));
    window.backgroundChoice = 5;
    // Set to true first, so that the check at the end shows the command switching it off.
    window.stabilityTestRunning = true;
    (window.*command)();
    QString where;
    QVERIFY2(columnsAre(
                 window.image, [field](int) { return field; }, &where),
             qPrintable(where));
    // Field and window colour differ on purpose: the field is in the image, while the window keeps
    // the chosen background.
    QCOMPARE(window.colour, colours::Olive);
    QVERIFY(window.patternShown);
    QVERIFY(!window.stabilityTestRunning);
    QVERIFY(!window.controlPictureVisible);
}

// The values just below and just above the valid range, and the largest a quint8 can hold.
void TestPatterns::colourFieldOutsideTableDrawsNothing_data()
{
    QTest::addColumn<quint8>("index");
    QTest::newRow("0") << quint8(0);
    QTest::newRow("7") << quint8(7);
    QTest::newRow("255") << quint8(255);
}

void TestPatterns::colourFieldOutsideTableDrawsNothing()
{
    QFETCH(quint8, index);

    // Only 1 to 6 name a colour: the window is prepared and repainted, nothing is drawn.
    ImageWindow window(QSize(16, 16));
    window.backgroundChoice = 2;
    // copy() makes a picture with pixels of its own, so later drawing into window.image cannot
    // change it.
    const QImage before = window.image.copy();
    window.Kolor(index);
    QCOMPARE(window.image, before);
    // Nothing was drawn, so no pattern counts as shown, although the window colour and the hidden
    // control picture show that the preparation did run.
    QVERIFY(!window.patternShown);
    QCOMPARE(window.colour, colours::Yellow);
    QVERIFY(!window.controlPictureVisible);
}

// An index outside the list, -1 or 6, falls back to white; 0 to 5 each have their own colour.
void TestPatterns::backgroundChoice_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("none chosen") << -1 << colours::White;
    QTest::newRow("Szare tło") << 0 << QRgb(0xffc0c0c0);
    QTest::newRow("Białe tło") << 1 << colours::White;
    QTest::newRow("Żółte tło") << 2 << colours::Yellow;
    QTest::newRow("Błękitne") << 3 << colours::Cyan;
    QTest::newRow("Seledyn") << 4 << colours::Green;
    QTest::newRow("Oliwkowe") << 5 << QRgb(0xff808000);
    QTest::newRow("index past the list") << 6 << colours::White;
}

void TestPatterns::backgroundChoice()
{
    QFETCH(int, index);
    QFETCH(QRgb, colour);

    // A raster is shown; the choice alone changes the colour and draws nothing.
    ImageWindow window(QSize(40, 40));
    window.backgroundChoice = 2;
    // Draws a raster on yellow first, so there is a picture that the change of choice could
    // wrongly alter.
    window.SpeedButton1Click();
    const QImage raster = window.image.copy();
    // The counter is noted after the raster was drawn, so that only a refresh caused by
    // ComboBox1Change would show.
    const int refreshes = window.refreshes;
    window.backgroundChoice = index;
    // Setting the index alone is not enough: the window colour follows when the command runs, so
    // the two lines belong in this order.
    window.ComboBox1Change();
    QCOMPARE(window.colour, colour);
    QCOMPARE(window.refreshes, refreshes);
    QCOMPARE(window.image, raster);
    // The raster disappears at the next repaint, even when the same yellow is picked again:
    // the colour passes through white on the way.
    QVERIFY(!window.patternShown);
}

// Bars and rasters switch the background list on. A colour field or the choice itself does not,
// and on a new window the list is then still off.
void TestPatterns::backgroundListEnabling_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("enables");

    QTest::newRow("colour bars") << Command(&PatternCommands::ToolButKolorClick) << true;
    QTest::newRow("grey steps") << Command(&PatternCommands::ToolButGrayClick) << true;
    QTest::newRow("raster") << Command(&PatternCommands::SpeedButton6Click) << true;
    QTest::newRow("colour field") << Command(&PatternCommands::ToolGreenClick) << false;
    QTest::newRow("background choice") << Command(&PatternCommands::ComboBox1Change) << false;
}

void TestPatterns::backgroundListEnabling()
{
    QFETCH(Command, command);
    QFETCH(bool, enables);

    // A window is built for each row, since a list enabled by an earlier command would hide a
    // command that fails to enable it.
    ImageWindow window(QSize(20, 20));
    (window.*command)();
    QCOMPARE(window.backgroundListEnabled, enables);
}

void TestPatterns::linesOverPartMatchWholeRaster_data()
{
    QTest::addColumn<quint8>("orientation");
    QTest::addColumn<int>("step");
    QTest::addColumn<QRect>("part");

    // The part covers columns 974 to 996 and rows 728 to 749. Its corner is on no line; the first
    // ones inside are column 987 (47 * 21) and row 735 (35 * 21).
    QTest::newRow("grid 21, part off the lines") << quint8(Grid) << 21 << QRect(974, 728, 23, 22);
    // The part starts at an odd column, so its own first column is not a line. Counting from the
    // part's edge would shift the whole raster by one.
    QTest::newRow("vertical 2") << quint8(VerticalLines) << 2 << QRect(975, 729, 23, 22);
    QTest::newRow("horizontal 7") << quint8(HorizontalLines) << 7 << QRect(3, 5, 40, 30);
    // The part would reach column 1049 and row 809, so only 34 x 18 of its 60 x 60 pixels lie in
    // the picture.
    QTest::newRow("part over the edge") << quint8(Grid) << 4 << QRect(990, 750, 60, 60);
}

void TestPatterns::linesOverPartMatchWholeRaster()
{
    QFETCH(quint8, orientation);
    QFETCH(int, step);
    QFETCH(QRect, part);

    // Lines drawn again over a part (where a button was put back) continue the raster.
    QImage whole(1024, 768, QImage::Format_RGB32);
    paintRaster(surfaceOf(whole), orientation, step, colours::Cyan);
    QImage redrawn(1024, 768, QImage::Format_RGB32);
    // drawRasterLines adds only the lines, so the background has to be filled in first.
    fillSurface(surfaceOf(redrawn), colours::Cyan);
    // The part's position is passed along with its surface, so that lines are counted from the
    // corner of the whole picture. Column 987 of the picture is column 13 of a part that starts at
    // 974.
    drawRasterLines(surfaceOf(redrawn).part(part.x(), part.y(), part.width(), part.height()),
                    part.x(), part.y(), orientation, step);
    // Only what lies within the picture is compared: beyond the edge there is nothing from either
    // drawing.
    const QRect inside = part.intersected(whole.rect());
    QCOMPARE(redrawn.copy(inside), whole.copy(inside));
    // Nothing outside the part is touched.
    QCOMPARE(redrawn.pixel(inside.left() - 1, inside.top() - 1), colours::Cyan);
}

void TestPatterns::rowCopies_data()
{
    // The starts cover offsets 0, 1, 3 and 7 in a block and go on into the next one; the widths
    // lie on both sides of 8 and go up to 100. The furthest end is 9 + 100 = 109, inside the 128
    // columns of the picture.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // Copies are written in aligned blocks of eight pixels where the processor can: a row may
    // start anywhere in a block and end short of one.
    for (const int left : {0, 1, 3, 7, 8, 9})
        for (const int width : {0, 1, 7, 8, 9, 16, 23, 100})
            QTest::addRow("from column %d, %d wide", left, width) << left << width;
}

void TestPatterns::rowCopies()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QImage picture(128, 4, QImage::Format_RGB32);
    picture.fill(colours::Red);
    // The surface refers to the pixels of picture and owns none, so what is written to part
    // appears in picture.
    const Surface part = surfaceOf(picture).part(left, 0, width, 4);
    // Red rises by one with each column, so a copy shifted by a single pixel is noticed. Blue at
    // 200 keeps the pattern apart from the red around it.
    const auto pattern = [](int x) { return qRgb(x, 0, 200); };
    for (int x = 0; x < width; ++x)
        part.row(0)[x] = pattern(x);
    {
        // The copier lives in a block of its own, so its destructor has run before the pixels are
        // checked.
        const RowCopier copier(part);
        // Row 0 is the source and row 2 the target. Row 1 is left out on purpose and must stay
        // red.
        copier.copy(0, 2);
        copier.copy(0, 3);
    }
    for (int y = 0; y < 4; ++y) {
        // Goes over the full 128 columns, not just the part, so that a block written too far to
        // the left or right is found. With a width of 0 the whole picture must still be red.
        for (int x = 0; x < picture.width(); ++x) {
            const bool inside = x >= left && x < left + width;
            const QRgb expected = !inside || y == 1 ? colours::Red : pattern(x - left);
            QCOMPARE(picture.pixel(x, y), expected);
        }
    }
}

void TestPatterns::partOfLargerPictureLeavesTheRestAlone()
{
    // A surface whose rows are longer than its width: each pattern stays inside its block.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(colours::Red);
    // Starts at column 8, row 4 of the larger picture and covers columns 8 to 47 and rows 4 to 23.
    const Surface inner = surfaceOf(picture).part(8, 4, 40, 20);
    QCOMPARE(inner.width, 40);
    // The stride is counted in pixels and is that of the larger picture. Going down a row by width
    // instead would drift 24 pixels to the left each time.
    QCOMPARE(inner.stride, 64);
    paintBars(inner, 1);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 8 && x < 48 && y >= 4 && y < 24;
            // Bars are counted from the left edge of the part. With 40 columns a bar is 40 div 6 +
            // 1 = 7 wide, so column 47 falls in bar 39 / 7 = 5, the last one.
            const QRgb expected =
                inside ? colours::barColour(1, (x - 8) / barWidth(40)) : colours::Red;
            QCOMPARE(picture.pixel(x, y), expected);
        }
    }
    // Painted over the bars without clearing them, so the raster has to bring its own background.
    paintRaster(inner, Grid, 3, colours::White);
    // Columns 7 and 48 are the direct neighbours of the part on the left and the right.
    QCOMPARE(picture.pixel(7, 4), colours::Red);
    QCOMPARE(picture.pixel(48, 23), colours::Red);
    // Column 8 is column 0 of the part and so a line; (9, 5) is (1, 1) there and shows the
    // background.
    QCOMPARE(picture.pixel(8, 5), colours::Black);
    QCOMPARE(picture.pixel(9, 5), colours::White);
}

// As the tests work on images in memory only, no application object is needed.
QTEST_APPLESS_MAIN(TestPatterns)
#include "tst_patterns.moc"
