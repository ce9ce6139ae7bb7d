// SPDX-License-Identifier: MIT
// The further patterns, every pixel, at the usual screen sizes and at a 1.25 scale of
// 1024 x 768 (1280 x 960 device pixels); the order keyboard stepping goes through.
#include "core/colours.h"
#include "core/imagewindow.h"
#include "core/patterncatalogue.h"
#include "core/patterns.h"
#include "patternsizes.h"

#include <QSet>
#include <QTest>

#include <functional>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

using Draw = std::function<void(ImageWindow &)>;
// The colour of pixel (x, y) on a surface w x h.
using Rule = std::function<QRgb(int x, int y, int w, int h)>;

// qRgb sets the alpha byte to 0xff, which matters because pixelsFollow compares whole 32-bit
// words.
QRgb grey(int level)
{
    return qRgb(level, level, level);
}

// Reads the scan lines as QRgb words, so the image must have a 32-bit format. It stops at the
// first pixel that breaks the rule, going row by row from the top, and writes to where only in
// that case.
bool pixelsFollow(const QImage &image, const Rule &rule, QString *where)
{
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The rule gets the size of the image itself, so one rule can serve several screen
            // sizes without knowing them beforehand.
            const QRgb expected = rule(x, y, w, h);
            // The top byte takes part in the comparison: a pixel with the right colour but an
            // alpha other than 0xff counts as wrong.
            if (row[x] != expected) {
                *where = u"pixel (%1, %2) is %3, expected %4"_s.arg(x)
                             .arg(y)
                             .arg(row[x], 8, 16)
                             .arg(expected, 8, 16);
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner named _data once
// for each row of that partner. The tests that need a window build a new one in each run, so no
// state carries over from one row to the next.
class TestMorePatterns : public QObject
{
    Q_OBJECT

private slots:
    void everyPixel_data();
    void everyPixel();
    void knownColumns_data();
    void knownColumns();
    void windowColourAndState_data();
    void windowColourAndState();
    void barMovesLikeRedrawn_data();
    void barMovesLikeRedrawn();
    void sequenceOrder();
    void steppingWraps_data();
    void steppingWraps();
    void lastPatternFindsItsPlace();
    void deadPixelColours();
};

// Crosses a list of patterns with a list of sizes. A further pattern needs one entry with its
// drawing command and its rule; it then gets a row at each size.
void TestMorePatterns::everyPixel_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QSize>("size");

    // Ties a drawing command to a rule that says, from the coordinates alone, what each pixel must
    // be. The two share no code for the geometry, so a slip in one shows up against the other.
    struct Pattern
    {
        QString name;
        Draw draw;
        Rule rule;
    };
    // The ramp rules use whole-number division: x * 256 / w. As x stays below w the result never
    // passes 255. At w = 1024 each level takes four columns: columns 0 to 3 give 0, columns 4 to 7
    // give 1.
    QList<Pattern> patterns{
        {u"grey ramp"_s, [](ImageWindow &w) { w.Ramp(0xffffff); },
         [](int x, int, int w, int) { return grey(x * 256 / w); }},
        {u"red ramp"_s, [](ImageWindow &w) { w.Ramp(0xff0000); },
         [](int x, int, int w, int) { return qRgb(x * 256 / w, 0, 0); }},
        {u"green ramp"_s, [](ImageWindow &w) { w.Ramp(0x00ff00); },
         [](int x, int, int w, int) { return qRgb(0, x * 256 / w, 0); }},
        {u"blue ramp"_s, [](ImageWindow &w) { w.Ramp(0x0000ff); },
         [](int x, int, int w, int) { return qRgb(0, 0, x * 256 / w); }},
        {u"near-black steps"_s, [](ImageWindow &w) { w.Steps(0); },
         [](int x, int, int w, int) {
             // Bar n starts at column n * w / 16, rounded down, so bars can differ by one column
             // when 16 does not divide the width. For w = 1000, bar 1 starts at 62 and bar 2 at
             // 125. The bound of 15 keeps the number within the 16 bars.
             int bar = 0;
             while (bar < 15 && x >= (bar + 1) * w / 16)
                 ++bar;
             // Levels go up by two, from 0 in bar 0 to 30 in bar 15.
             return grey(2 * bar);
         }},
        {u"near-white steps"_s, [](ImageWindow &w) { w.Steps(225); },
         [](int x, int, int w, int) {
             // The same bar edges as for the near-black steps; only the starting level differs.
             int bar = 0;
             while (bar < 15 && x >= (bar + 1) * w / 16)
                 ++bar;
             // The start of 225 is what makes the last bar full white: 225 + 2 * 15 = 255.
             return grey(225 + 2 * bar);
         }},
        {u"checkerboard"_s, [](ImageWindow &w) { w.Checkerboard(); },
         [](int x, int y, int, int) { return (x + y) % 2 == 0 ? colours::White : colours::Black; }},
    };
    // The lambdas capture level by value because they are called long after this loop has ended.
    for (int level : {64, 128, 191})
        patterns.append({u"uniformity %1"_s.arg(level),
                         [level](ImageWindow &w) { w.Uniform(level); },
                         [level](int, int, int, int) { return grey(level); }});
    const std::pair<quint8, QString> directions[]{
        {VerticalLines, u"vertical"_s}, {HorizontalLines, u"horizontal"_s}, {Grid, u"grid"_s}};
    // Three orientations times the list of steps. The name goes into the row name, so a failure
    // tells which raster it was.
    for (const auto &[orientation, name] : directions) {
        for (int step : RasterSteps) {
            // Each flag is tested against the opposite orientation, so that Grid, which equals
            // neither, sets both.
            const bool vertical = orientation != HorizontalLines;
            const bool horizontal = orientation != VerticalLines;
            patterns.append(
                {u"white %1 lines every %2"_s.arg(name).arg(step),
                 [orientation, step](ImageWindow &w) { w.WhiteRaster(orientation, qint8(step)); },
                 [=](int x, int y, int, int) {
                     // Lines are counted from column 0 and row 0, so the first column or row is
                     // itself a line. In a grid one of the two conditions is enough, which makes
                     // the crossings white as well.
                     const bool line = (vertical && x % step == 0) || (horizontal && y % step == 0);
                     return line ? colours::White : colours::Black;
                 }});
        }
    }
    // The rule for the bar does not wrap, so position + w / 32 must not go past the right edge. At
    // 1024 wide, position 500 gives columns 500 to 531. Wrapping is covered by
    // barMovesLikeRedrawn.
    for (int position : {0, 500}) {
        patterns.append(
            {u"moving bar at %1"_s.arg(position),
             [position](ImageWindow &w) { paintMovingBar(surfaceOf(w.image), position); },
             [position](int x, int, int w, int) {
                 return x >= position && x < position + w / 32 ? colours::White : colours::Black;
             }});
    }
    // The values must be streamed in the order in which the columns were added: draw, rule, size.
    for (const auto &[sizeName, size] : patternSizes())
        for (const Pattern &pattern : patterns)
            QTest::addRow("%s, %s", qPrintable(pattern.name), sizeName)
                << pattern.draw << pattern.rule << size;
}

void TestMorePatterns::everyPixel()
{
    QFETCH(Draw, draw);
    QFETCH(Rule, rule);
    QFETCH(QSize, size);

    // The window is created at exactly the tested size, and the rule is later given the size of
    // window.image.
    ImageWindow window(size);
    window.backgroundChoice = 2; // yellow: none of the further patterns may show it
    // Drawing comes after the background choice; the other way round, a pattern that wrongly used
    // the chosen colour would go unnoticed.
    draw(window);
    QString where;
    QVERIFY2(pixelsFollow(window.image, rule, &where), qPrintable(where));
}

void TestMorePatterns::knownColumns_data()
{
    // A few columns worked out by hand, so a rule and a pattern wrong in the same way show.
    QTest::addColumn<Draw>("draw");
    // The rows use a height of 8: the colours depend on x alone, and knownColumns still goes down
    // the whole column.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("x");
    QTest::addColumn<QRgb>("colour");

    // Named Draw objects rather than bare lambdas, since the column type is Draw and the value
    // streamed into it has to be of that very type.
    const Draw greyRamp = [](ImageWindow &w) { w.Ramp(0xffffff); };
    const Draw nearBlack = [](ImageWindow &w) { w.Steps(0); };
    const Draw nearWhite = [](ImageWindow &w) { w.Steps(225); };
    // 3 * 256 / 1024 is 768 / 1024, which rounds down to 0; one column on, 1024 / 1024 gives 1.
    QTest::newRow("ramp 1024: column 3 still 0") << greyRamp << QSize(1024, 8) << 3 << grey(0);
    QTest::newRow("ramp 1024: column 4 is 1") << greyRamp << QSize(1024, 8) << 4 << grey(1);
    // 1023 * 256 / 1024 is 255.75, rounded down to 255: the ramp reaches full level without a
    // clamp.
    QTest::newRow("ramp 1024: last column 255") << greyRamp << QSize(1024, 8) << 1023 << grey(255);
    // A width that 256 does not divide: 7 * 256 / 1920 is 1792 / 1920, still 0, while column 8
    // gives 2048 / 1920, which is 1.
    QTest::newRow("ramp 1920: column 7 still 0") << greyRamp << QSize(1920, 8) << 7 << grey(0);
    QTest::newRow("ramp 1920: column 8 is 1") << greyRamp << QSize(1920, 8) << 8 << grey(1);
    // 639 * 256 / 1280 is 127.8, rounded down; the middle column 640 gives exactly 128.
    QTest::newRow("ramp 1280: column 639 is 127") << greyRamp << QSize(1280, 8) << 639 << grey(127);
    QTest::newRow("ramp 1280: column 640 is 128") << greyRamp << QSize(1280, 8) << 640 << grey(128);
    QTest::newRow("red ramp keeps green and blue at 0")
        << Draw([](ImageWindow &w) { w.Ramp(0xff0000); }) << QSize(1024, 8) << 1023
        << qRgb(255, 0, 0);
    // 1920 / 16 is exactly 120 columns a bar, so columns 119 and 120 lie on either side of the
    // first edge.
    QTest::newRow("near black 1920: bar 1 starts at 120")
        << nearBlack << QSize(1920, 8) << 120 << grey(2);
    QTest::newRow("near black 1920: bar 0 ends at 119")
        << nearBlack << QSize(1920, 8) << 119 << grey(0);
    // 15 * 1000 / 16 is 937.5. Rounding down puts the edge at 937; rounding up would leave that
    // column in bar 14.
    QTest::newRow("near black 1000: bar 15 from 937")
        << nearBlack << QSize(1000, 8) << 937 << grey(30);
    QTest::newRow("near black 1000: bar 14 to 936")
        << nearBlack << QSize(1000, 8) << 936 << grey(28);
    QTest::newRow("near white 1024: first bar 225")
        << nearWhite << QSize(1024, 8) << 0 << grey(225);
    QTest::newRow("near white 1024: last bar 255")
        << nearWhite << QSize(1024, 8) << 1023 << grey(255);
}

void TestMorePatterns::knownColumns()
{
    QFETCH(Draw, draw);
    QFETCH(QSize, size);
    QFETCH(int, x);
    QFETCH(QRgb, colour);

    ImageWindow window(size);
    draw(window);
    // The whole column is read, so a pattern that is right in its first row but varies further
    // down fails too.
    for (int y = 0; y < size.height(); ++y)
        QCOMPARE(window.image.pixel(x, y), colour);
}

void TestMorePatterns::windowColourAndState_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QRgb>("windowColour"); // what a later repaint shows

    QTest::newRow("ramp") << Draw([](ImageWindow &w) { w.Ramp(0xffffff); }) << colours::Black;
    QTest::newRow("steps") << Draw([](ImageWindow &w) { w.Steps(225); }) << colours::Black;
    QTest::newRow("checkerboard") << Draw([](ImageWindow &w) { w.Checkerboard(); })
                                  << colours::Black;
    QTest::newRow("white grid") << Draw([](ImageWindow &w) { w.WhiteRaster(Grid, 7); })
                                << colours::Black;
    // The uniform field is the one row here whose window colour is not black: it takes the grey of
    // the field itself.
    QTest::newRow("uniformity 128") << Draw([](ImageWindow &w) { w.Uniform(128); }) << grey(128);
}

void TestMorePatterns::windowColourAndState()
{
    QFETCH(Draw, draw);
    QFETCH(QRgb, windowColour);

    ImageWindow window(QSize(40, 30));
    // Choice 5 is olive, so a window colour of black or grey afterwards shows that the command
    // passed over the chosen background.
    window.backgroundChoice = 5;
    // Set beforehand so that the check below proves the command ends a running stability test, not
    // merely that none was started.
    window.stabilityTestRunning = true;
    draw(window);
    QCOMPARE(window.colour, windowColour);
    QVERIFY(window.patternShown);
    QVERIFY(!window.controlPictureVisible);
    QVERIFY(!window.stabilityTestRunning);
    // They draw on their own colours: the background list stays as it was.
    QVERIFY(!window.backgroundListEnabled);
}

void TestMorePatterns::barMovesLikeRedrawn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    // The bar is 3840 / 32 = 120 columns wide here; the distance comes from movingBarSpeed, so the
    // row follows any change of speed.
    QTest::newRow("4K, one frame") << 3840 << 0 << movingBarSpeed(3840);
    // The bar is 32 wide and goes from columns 100-131 to 104-135. Only 100-103 turn black and
    // 132-135 turn white; the 28 columns between must stay white.
    QTest::newRow("1024, overlapping") << 1024 << 100 << 104;
    QTest::newRow("1024, apart") << 1024 << 100 << 400;
    // At 1010 the bar covers 1010-1023 and 0-17. At 1014 it covers 1014-1023 and 0-21, so both
    // pieces change in a single move.
    QTest::newRow("wraps at the right edge") << 1024 << 1010 << 1014;
    // At 1020 four columns are at the right edge and 28 at the left; at 0 the bar is in one piece
    // again, columns 0 to 31.
    QTest::newRow("from the wrap to the left edge") << 1024 << 1020 << 0;
    // With from equal to to, old and new bar are the same columns: clearing the old place after
    // drawing the new one would wipe the bar out.
    QTest::newRow("standing still") << 1280 << 7 << 7;
}

void TestMorePatterns::barMovesLikeRedrawn()
{
    QFETCH(int, width);
    QFETCH(int, from);
    QFETCH(int, to);

    // QImage leaves its pixels uninitialised, so the comparison also depends on paintMovingBar
    // filling the black part and not just the bar.
    QImage moved(width, 6, QImage::Format_RGB32);
    paintMovingBar(surfaceOf(moved), from);
    // moveBar starts from a picture that already shows the bar at from, hence the full paint
    // before it.
    moveBar(surfaceOf(moved), from, to);
    QImage drawn(width, 6, QImage::Format_RGB32);
    paintMovingBar(surfaceOf(drawn), to);
    QCOMPARE(moved, drawn);
    // The bar wraps round: W div 32 white columns in every row.
    int white = 0;
    for (int x = 0; x < width; ++x)
        white += drawn.pixel(x, 3) == colours::White;
    // The count holds for a wrapped bar too: at 1014 it is 10 columns on the right plus 22 on the
    // left, 32 in all.
    QCOMPARE(white, width / 32);
}

void TestMorePatterns::sequenceOrder()
{
    const QList<PatternEntry> &sequence = patternSequence();
    // 3 + 18 rasters + 6 fields + 4 ramps + 2 steps + checkerboard + 18 white rasters
    // + 3 uniformity fields + dead pixels + moving bar + 10 calibrated patterns.
    QCOMPARE(sequence.size(), 67);
    QCOMPARE(sequence[0].kind, PatternKind::ControlPicture);
    QCOMPARE(sequence[1], (PatternEntry{PatternKind::Bars, 1}));
    QCOMPARE(sequence[2], (PatternEntry{PatternKind::GreySteps, 0}));
    // The 18 rasters fill 3 to 20, six steps for each orientation: vertical from 3, horizontal
    // from 9, grid from 15.
    QCOMPARE(sequence[3], (PatternEntry{PatternKind::Raster, 2, VerticalLines}));
    QCOMPARE(sequence[8], (PatternEntry{PatternKind::Raster, 51, VerticalLines}));
    QCOMPARE(sequence[9], (PatternEntry{PatternKind::Raster, 2, HorizontalLines}));
    QCOMPARE(sequence[20], (PatternEntry{PatternKind::Raster, 51, Grid}));
    QCOMPARE(sequence[21], (PatternEntry{PatternKind::ColourField, 1}));
    QCOMPARE(sequence[26], (PatternEntry{PatternKind::ColourField, 6}));
    QCOMPARE(sequence[27], (PatternEntry{PatternKind::Ramp, 0xffffff}));
    // Before this come ramps 27-30, steps 31-32, the checkerboard at 33, white rasters 34-51 and
    // uniformity fields 52-54.
    QCOMPARE(sequence[55].kind, PatternKind::DeadPixels);
    QCOMPARE(sequence[56].kind, PatternKind::MovingBar);
    QCOMPARE(sequence[57].kind, PatternKind::Gamma);
    QCOMPARE(sequence[66].kind, PatternKind::AnyColour);
    // Every pattern once, each with a name of its own.
    QSet<QString> names;
    for (const PatternEntry &entry : sequence) {
        // The position is worked out from the address of the entry, so the loop variable has to be
        // a reference into the list. An entry that occurred twice would fail here, since one index
        // cannot match two positions.
        QCOMPARE(sequenceIndex(entry), int(&entry - sequence.data()));
        names.insert(patternName(entry));
    }
    // The set drops repeated names, so equal sizes mean that no two patterns share one.
    QCOMPARE(names.size(), sequence.size());
    // The two names also cover the ending of the noun, which depends on the step: "linia" after 2,
    // "linii" after 7.
    QCOMPARE(patternName(sequence[9]), u"Czarne poziome linie, co 2 linia"_s);
    QCOMPARE(patternName({PatternKind::WhiteRaster, 7, Grid}), u"Biała krata, co 7 linii"_s);
}

void TestMorePatterns::steppingWraps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");

    QTest::newRow("forward") << 0 << 1 << 1;
    // In C++ the remainder -1 % 67 is -1, not 66, so stepping back from the first entry needs more
    // than a plain remainder.
    QTest::newRow("back from the first to the last") << 0 << -1 << 66;
    QTest::newRow("on from the last to the first") << 66 << 1 << 0;
    QTest::newRow("back") << 30 << -1 << 29;
}

void TestMorePatterns::steppingWraps()
{
    QFETCH(int, index);
    QFETCH(int, delta);
    QFETCH(int, expected);
    QCOMPARE(steppedIndex(index, delta), expected);
}

void TestMorePatterns::lastPatternFindsItsPlace()
{
    // Whatever command drew last, stepping goes on from its place in the sequence.
    ImageWindow window(QSize(32, 24));
    // SpeedButton20Click takes its orientation from the window's buttons; with the grid button
    // down it draws a grid with step 21.
    window.gridButtonDown = true;
    window.SpeedButton20Click();
    // Grids start at 15 and 21 is the fifth step, after 2, 3, 4 and 7: 15 + 4 = 19.
    QCOMPARE(sequenceIndex(window.lastPattern()), 19);
    window.ToolNavyClick();
    // This command draws cyan, the fifth colour field: 21 + 4 = 25.
    QCOMPARE(sequenceIndex(window.lastPattern()), 25);
    window.ToolButGrayClick();
    QCOMPARE(sequenceIndex(window.lastPattern()), 2);
    window.WhiteRaster(HorizontalLines, 3);
    // White rasters start at 34, the six vertical ones come first, and 3 is the second step: 34 +
    // 6 + 1 = 41.
    QCOMPARE(sequenceIndex(window.lastPattern()), 41);
    window.Uniform(191);
    // 191 is the last of the three uniformity levels, which take 52, 53 and 54.
    QCOMPARE(sequenceIndex(window.lastPattern()), 54);
}

void TestMorePatterns::deadPixelColours()
{
    // Phase 5 is black again like phase 0, so the list covers the five colours and the return to
    // the first.
    const QList<QRgb> expected{colours::Black, colours::White, colours::Red,
                               colours::Green, colours::Blue,  colours::Black};
    for (int phase = 0; phase < expected.size(); ++phase)
        QCOMPARE(deadPixelColour(phase), expected[phase]);
}

// No application object is created: the tests draw into images in memory and need no event loop.
// The .moc file has to be included below because a class with Q_OBJECT is defined in this .cpp.
QTEST_APPLESS_MAIN(TestMorePatterns)
#include "tst_morepatterns.moc"
