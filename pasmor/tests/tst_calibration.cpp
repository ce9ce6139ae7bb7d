// SPDX-License-Identifier: MIT
// The calibrated patterns, every pixel, at 1024 x 768, 1920 x 1080 and a 1.25 scale of
// 1024 x 768 (1280 x 960 device pixels), with a few pixels worked out by hand for each.
#include "core/calibration.h"
#include "core/colours.h"
#include "core/imagewindow.h"
#include "core/patterncatalogue.h"
#include "patternsizes.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace pasmor;
using namespace Qt::StringLiterals;

namespace {

using Draw = std::function<void(ImageWindow &)>;
// Whether pixel (x, y) of a surface w x h may have the colour it has.
using Rule = std::function<bool(QRgb colour, int x, int y, int w, int h)>;

// qRgb sets alpha to 255, so a pixel must be made opaque before it is compared with this.
constexpr QRgb grey(int level)
{
    return qRgb(level, level, level);
}

// The bar of `count` that column x lies in: bar i covers i * w / count to (i + 1) * w / count - 1.
int barOf(int x, int w, int count)
{
    // Compares x with each bar's start instead of computing x * count / w, which rounds
    // differently: with w = 1024 and count = 5, bar 1 starts at 204, but 204 * 5 / 1024 is 0.
    // Columns past the last start stay in the last bar.
    int bar = 0;
    while (bar < count - 1 && x >= (bar + 1) * w / count)
        ++bar;
    return bar;
}

// The areas are tested in order: the black strip at the bottom, then the grey square of the
// column, then the lines of alternating white and black that fill the rest.
bool gammaRule(QRgb colour, int x, int y, int w, int h)
{
    // Written out as numbers, not taken from gammaLevel, so a mistake there cannot hide itself
    // here.
    static constexpr int levels[] = {174, 180, 186, 191, 195};
    if (y >= h - h / 10)
        return colour == colours::Black;
    const int column = barOf(x, w, 5);
    // At 1024 x 768 the side is 204 / 2 = 102. The square of column 4 starts at x = 819 + 51 =
    // 870, and all squares start at y = (692 - 102) / 2 = 295.
    const int side = w / 5 / 2;
    const int left = column * w / 5 + (w / 5 - side) / 2;
    const int top = (h - h / 10 - side) / 2;
    if (x >= left && x < left + side && y >= top && y < top + side)
        return colour == grey(levels[column]);
    return colour == (y % 2 == 0 ? colours::White : colours::Black);
}

bool geometryRule(QRgb colour, int x, int y, int w, int h)
{
    // Twelve squares fit the height. What is left of the width is halved, so the grid is centred:
    // at 1920 x 1080 the pitch is 90, 1920 % 90 is 30 and the first column is x = 15.
    const int s = h / 12;
    const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    const bool grid = (x >= (w % s) / 2 && (x - (w % s) / 2) % s == 0) ||
                      (y >= (h % s) / 2 && (y - (h % s) / 2) % s == 0);
    const qint64 r = h / 2 - 1;
    const qint64 dx = x - w / 2;
    const qint64 dy = y - h / 2;
    // A ring about one pixel wide, found without a square root: distances from r - 0.5 to r + 0.5
    // have squares within about r of r * r. With r = 383, the point (383, 1) from the centre
    // differs by 1 and is white; (382, 1) differs by 764 and is black.
    const bool circle = std::abs(dx * dx + dy * dy - r * r) <= r;
    return colour == (border || grid || circle ? colours::White : colours::Black);
}

bool overscanRule(QRgb colour, int x, int y, int w, int h)
{
    bool white = false;
    // Insets in thousandths of each side: none, 2.5 %, 5 % and 10 %.
    for (int p : {0, 25, 50, 100}) {
        const int ix = w * p / 1000;
        const int iy = h * p / 1000;
        // Without this the sides of a frame would run on to the ends of the surface. At 1024 x
        // 768, (25, 5) is in the column of the 2.5 % frame but above its top, y = 19, so it is
        // black.
        const bool inside = x >= ix && x <= w - 1 - ix && y >= iy && y <= h - 1 - iy;
        const bool edge = x == ix || x == w - 1 - ix || y == iy || y == h - 1 - iy;
        white = white || (inside && edge);
    }
    return colour == (white ? colours::White : colours::Black);
}

bool zonePlateRule(QRgb colour, int x, int y, int w, int h)
{
    const double r2 = std::pow(x - w / 2, 2) + std::pow(y - h / 2, 2);
    // The phase is pi * r2 / h, so the centre is 255 and the rings grow finer outwards. At a
    // distance of h / 2 the phase moves by pi per pixel, a full wave in two pixels, the finest a
    // pixel grid can show.
    const int level = int(std::lround(127.5 + 127.5 * std::cos(M_PI * r2 / h)));
    // The pixel must be grey, but its level may be off by one, so a drawing that rounds
    // differently still passes.
    return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour) &&
           std::abs(qRed(colour) - level) <= 1;
}

} // namespace

// The patterns are checked in two ways: everyPixel compares whole pictures with rules written
// separately from the drawing code, and knownPixels compares single points worked out by hand,
// which would also show up a mistake shared by a rule and the drawing. The other tests cover the
// labels, the window's state and the keyboard order.
class TestCalibration : public QObject
{
    Q_OBJECT

private slots:
    void everyPixel_data();
    void everyPixel();
    void knownPixels_data();
    void knownPixels();
    void gammaLevels();
    void gammaLabelsUnderColumns();
    void windowColourAndState_data();
    void windowColourAndState();
    void inKeyboardSequence();
};

void TestCalibration::everyPixel_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QSize>("size");

    // Each entry pairs a drawing call with its rule. The two level patterns have 17 bars in steps
    // of one: 0 to 16 near black, and 239 to 239 + 16 = 255 near white.
    const QList<std::tuple<QString, Draw, Rule>> patterns{
        {u"gamma"_s, [](ImageWindow &w) { w.Gamma(); }, gammaRule},
        {u"levels near black"_s, [](ImageWindow &w) { w.Levels(0); },
         [](QRgb c, int x, int, int w, int) { return c == grey(barOf(x, w, 17)); }},
        {u"levels near white"_s, [](ImageWindow &w) { w.Levels(239); },
         [](QRgb c, int x, int, int w, int) { return c == grey(239 + barOf(x, w, 17)); }},
        {u"75 % bars"_s, [](ImageWindow &w) { w.Bars75(); },
         [](QRgb c, int x, int, int w, int) {
             static constexpr QRgb bars[] = {
                 qRgb(191, 191, 191), qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                 qRgb(191, 0, 191),   qRgb(191, 0, 0),   qRgb(0, 0, 191),   qRgb(0, 0, 0)};
             // 191 is 75 % of 255, rounded down. At a width of 1024 each bar is 128 columns wide.
             return c == bars[barOf(x, w, 8)];
         }},
        {u"sub-pixel columns"_s, [](ImageWindow &w) { w.Subpixels(false); },
         [](QRgb c, int x, int, int, int) {
             // The colours repeat every three columns: column 4 has remainder 1 and is green.
             return c == (x % 3 == 0 ? colours::Red : x % 3 == 1 ? colours::Green : colours::Blue);
         }},
        {u"sub-pixel rows"_s, [](ImageWindow &w) { w.Subpixels(true); },
         [](QRgb c, int, int y, int, int) {
             return c == (y % 3 == 0 ? colours::Red : y % 3 == 1 ? colours::Green : colours::Blue);
         }},
        {u"geometry"_s, [](ImageWindow &w) { w.Geometry(); }, geometryRule},
        {u"overscan"_s, [](ImageWindow &w) { w.Overscan(); }, overscanRule},
        {u"zone plate"_s, [](ImageWindow &w) { w.ZonePlate(); }, zonePlateRule},
        {u"any colour"_s, [](ImageWindow &w) { w.AnyColour(qRgb(12, 200, 99)); },
         [](QRgb c, int, int, int, int) { return c == qRgb(12, 200, 99); }},
    };
    // Every pattern is paired with every size: 10 patterns on 3 sizes make 30 rows.
    for (const auto &[name, draw, rule] : patterns)
        for (const auto &[sizeName, size] : patternSizes())
            QTest::addRow("%s, %s", qPrintable(name), sizeName) << draw << rule << size;
}

void TestCalibration::everyPixel()
{
    QFETCH(Draw, draw);
    QFETCH(Rule, rule);
    QFETCH(QSize, size);

    ImageWindow window(size);
    // None of the rules accepts this colour, so a pixel the pattern missed fails the test.
    window.image.fill(qRgb(1, 2, 3)); // no pixel may be left as it was
    draw(window);
    QVERIFY(window.patternShown);
    for (int y = 0; y < size.height(); ++y) {
        // Reading the row as QRgb needs an image with 32 bits a pixel. The top byte of an RGB32
        // pixel carries no meaning, so it is set to 255 before the rule compares colours. The
        // first wrong pixel ends the test.
        const auto *row = reinterpret_cast<const QRgb *>(window.image.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (!rule(row[x] | 0xff000000, x, y, size.width(), size.height()))
                QFAIL(qPrintable(u"pixel (%1, %2) is %3"_s.arg(x).arg(y).arg(row[x], 8, 16)));
    }
}

void TestCalibration::knownPixels_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QRgb>("colour");

    const Draw gamma = [](ImageWindow &w) { w.Gamma(); };
    const Draw geometry = [](ImageWindow &w) { w.Geometry(); };
    const Draw overscan = [](ImageWindow &w) { w.Overscan(); };
    const QSize small{1024, 768};
    const QSize full{1920, 1080};
    const QSize scaled{1280, 960};
    // 1024 x 768: columns from i * 1024 / 5, squares of 102 from 51 into each and from y = 295;
    // the strip from y = 692.
    QTest::newRow("gamma 1.8 square, first pixel")
        << gamma << small << QPoint(51, 295) << grey(174);
    // The last pixel is 101 past the first: 51 + 101 = 152 and 295 + 101 = 396.
    QTest::newRow("gamma 1.8 square, last pixel")
        << gamma << small << QPoint(152, 396) << grey(174);
    QTest::newRow("gamma, left of 1.8 square") << gamma << small << QPoint(50, 296) << grey(255);
    // One row below the square the lines are back, and row 397 is odd, so black.
    QTest::newRow("gamma, under 1.8 square") << gamma << small << QPoint(152, 397) << grey(0);
    QTest::newRow("gamma 2.6 square") << gamma << small << QPoint(819 + 51, 300) << grey(195);
    // Row 692 is even and would be white if the lines went on, so black here proves the strip.
    QTest::newRow("gamma strip") << gamma << small << QPoint(10, 692) << grey(0);
    // Row 691 is odd and black like the strip, so the last row that can tell them apart is 690.
    QTest::newRow("gamma above strip") << gamma << small << QPoint(10, 690) << grey(255);
    // 1920 x 1080: columns of 384, squares of 192 from x = 96 and y = 390.
    QTest::newRow("gamma 2.2 square, 1920") << gamma << full << QPoint(768 + 96, 390) << grey(186);
    // The far corner of the square: 96 + 191 = 287 into the column, and 390 + 191 = 581.
    QTest::newRow("gamma 2.4 square, 1920")
        << gamma << full << QPoint(1152 + 287, 581) << grey(191);
    QTest::newRow("gamma 2.0 square edge, 1920")
        << gamma << full << QPoint(384 + 95, 390) << grey(255);
    // 1280 x 960: columns of 256, squares of 128 from x = 64 and y = (864 - 128) / 2 = 368.
    QTest::newRow("gamma 2.0 square, scaled")
        << gamma << scaled << QPoint(256 + 64, 368) << grey(180);
    QTest::newRow("gamma strip, scaled") << gamma << scaled << QPoint(1279, 864) << grey(0);

    // Pitch 64 from 0 at 1024 x 768, 90 from (15, 0) at 1920 x 1080; circles of radius 383
    // and 539 about (512, 384) and (960, 540).
    QTest::newRow("geometry grid column") << geometry << small << QPoint(64, 10) << colours::White;
    QTest::newRow("geometry between lines")
        << geometry << small << QPoint(65, 10) << colours::Black;
    // One row below the centre, because row 384 is itself a grid line and would be white without a
    // circle. The column is 512 + 383 = 895.
    QTest::newRow("geometry circle, right")
        << geometry << small << QPoint(895, 385) << colours::White;
    QTest::newRow("geometry inside circle")
        << geometry << small << QPoint(894, 385) << colours::Black;
    QTest::newRow("geometry circle, left")
        << geometry << small << QPoint(129, 385) << colours::White;
    // The grid's next column would be 1024, outside the picture, so only the border makes 1023
    // white.
    QTest::newRow("geometry border") << geometry << small << QPoint(1023, 500) << colours::White;
    QTest::newRow("geometry centred grid, 1920")
        << geometry << full << QPoint(15, 7) << colours::White;
    QTest::newRow("geometry off grid, 1920") << geometry << full << QPoint(14, 7) << colours::Black;
    QTest::newRow("geometry circle left, 1920")
        << geometry << full << QPoint(421, 541) << colours::White;
    // The radius is 480 - 1 = 479, so the column is 640 + 479 = 1119; row 480 is a grid line,
    // hence 481.
    QTest::newRow("geometry circle, scaled")
        << geometry << scaled << QPoint(1119, 481) << colours::White;

    // Insets of 25 x 19, 51 x 38 and 102 x 76 at 1024 x 768.
    QTest::newRow("overscan 2.5 % corner") << overscan << small << QPoint(25, 19) << colours::White;
    // The right side mirrors the left: 1024 - 1 - 25 = 998.
    QTest::newRow("overscan 2.5 % right side")
        << overscan << small << QPoint(998, 400) << colours::White;
    QTest::newRow("overscan inside 2.5 %")
        << overscan << small << QPoint(26, 400) << colours::Black;
    // 768 - 1 - 76 = 691.
    QTest::newRow("overscan 10 % bottom")
        << overscan << small << QPoint(500, 691) << colours::White;
    QTest::newRow("overscan 10 % right, 1920")
        << overscan << full << QPoint(1727, 540) << colours::White;
    QTest::newRow("overscan 5 % top, scaled")
        << overscan << scaled << QPoint(640, 48) << colours::White;
}

void TestCalibration::knownPixels()
{
    QFETCH(Draw, draw);
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    QFETCH(QRgb, colour);

    ImageWindow window(size);
    draw(window);
    QCOMPARE(window.image.pixel(place), colour);
}

// Each level gives half the light of white at its gamma, as the even mix of white and black lines
// around it does: 255 * 0.5^(1 / 2.2) is 186.07, rounded to 186.
void TestCalibration::gammaLevels()
{
    QCOMPARE(gammaLevel(1.8), 174);
    QCOMPARE(gammaLevel(2.0), 180);
    QCOMPARE(gammaLevel(2.2), 186);
    QCOMPARE(gammaLevel(2.4), 191);
    QCOMPARE(gammaLevel(2.6), 195);
}

void TestCalibration::gammaLabelsUnderColumns()
{
    const QList<PatternLabel> labels = gammaLabels(1024, 768);
    QCOMPARE(labels.size(), 5);
    QCOMPARE(labels[0].place, QRect(0, 692, 204, 76));
    // Column 4 starts at 4 * 1024 / 5 = 819 and runs to the edge, so it is one pixel wider than
    // the first. The labels fill the strip, 768 - 692 = 76 high.
    QCOMPARE(labels[4].place, QRect(819, 692, 205, 76));
    QCOMPARE(labels[0].text, u"γ = 1,8"_s);
    QCOMPARE(labels[2].text, u"γ = 2,2"_s);
}

void TestCalibration::windowColourAndState_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QRgb>("windowColour");

    QTest::newRow("gamma") << Draw([](ImageWindow &w) { w.Gamma(); }) << colours::Black;
    QTest::newRow("zone plate") << Draw([](ImageWindow &w) { w.ZonePlate(); }) << colours::Black;
    QTest::newRow("any colour") << Draw([](ImageWindow &w) { w.AnyColour(qRgb(1, 2, 3)); })
                                << qRgb(1, 2, 3);
}

void TestCalibration::windowColourAndState()
{
    QFETCH(Draw, draw);
    QFETCH(QRgb, windowColour);

    // A small picture is enough, as only the window's state is checked. The test is marked as
    // running first, so that finding it stopped is the work of the drawing.
    ImageWindow window({64, 48});
    window.stabilityTestRunning = true;
    draw(window);
    // Like the further patterns: the picture hidden, the test stopped, the list untouched.
    QCOMPARE(window.colour, windowColour);
    QVERIFY(!window.controlPictureVisible);
    QVERIFY(!window.stabilityTestRunning);
    QVERIFY(!window.backgroundListEnabled);
}

void TestCalibration::inKeyboardSequence()
{
    const QList<PatternEntry> &sequence = patternSequence();
    // Counted from the moving bar, so entries added before it do not disturb the test.
    const int first = sequenceIndex({PatternKind::MovingBar}) + 1;
    // Levels and Subpixels stand twice because each has two variants; only the kinds are compared
    // here.
    const QList<PatternKind> expected{PatternKind::Gamma,     PatternKind::Levels,
                                      PatternKind::Levels,    PatternKind::Bars75,
                                      PatternKind::Subpixels, PatternKind::Subpixels,
                                      PatternKind::Geometry,  PatternKind::Overscan,
                                      PatternKind::ZonePlate, PatternKind::AnyColour};
    // A wrong size ends the test here, before the loop could index past the end. It also means
    // that nothing may follow AnyColour.
    QCOMPARE(sequence.size(), first + expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(sequence[first + i].kind, expected[i]);
    QCOMPARE(patternName(sequence[first]), u"Gamma"_s);
    // A step forward from the last pattern goes round to the first.
    QCOMPARE(steppedIndex(int(sequence.size()) - 1, 1), 0);
}

// No application object is made, so the tests here must do without widgets.
QTEST_APPLESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
