// SPDX-License-Identifier: MIT
#include "patterncommands.h"

#include "calibration.h"
#include "colours.h"
#include "patterns.h"

namespace pasmor {

// Turns button clicks and pattern requests into an ordered series of calls on the window that
// derives from this class. A command stops what is running, hides the control picture, sets the
// window colour and calls Refresh, then paints into the surface from beginPattern and finishes
// with endPattern. What it draws is noted in m_lastPattern in the form the catalogue uses, so that
// sequenceIndex can find it. Pasy, Rysuj and Kolor spell these steps out, while the later patterns
// share startPattern and, apart from Gamma, drawPattern.
void PatternCommands::Pasy(quint8 Mode)
{
    stopSequences();
    hideControlPicture();
    enableBackgroundList();
    stopStabilityTest();
    setColor(colours::White);
    Refresh();
    // Mode 1 is recorded as {Bars, 1} and any other mode as {GreySteps, 0}, matching the
    // catalogue's entries.
    m_lastPattern = {Mode == 1 ? PatternKind::Bars : PatternKind::GreySteps, Mode == 1 ? 1 : 0};
    paintBars(beginPattern(), Mode);
    endPattern(std::nullopt);
}

void PatternCommands::Rysuj(quint8 Orientation, qint8 Step)
{
    stopSequences();
    hideControlPicture();
    stopStabilityTest();
    enableBackgroundList();
    // Has to come before Refresh and paintRaster: it sets the window colour from the background
    // list, and color() below hands that to the raster as its background.
    ComboBox1Change();
    Refresh();
    const RasterLines lines{Orientation, Step};
    m_lastPattern = {PatternKind::Raster, Step, Orientation};
    paintRaster(beginPattern(), lines.orientation, lines.step, color());
    endPattern(lines);
}

void PatternCommands::Kolor(quint8 Index)
{
    stopSequences();
    hideControlPicture();
    stopStabilityTest();
    ComboBox1Change();
    Refresh();
    // Only 1 to 6 name a colour; another index leaves the window as Refresh painted it.
    const auto field = colours::fieldColour(Index);
    // By now the running sequence is stopped and the control picture hidden, but m_lastPattern
    // still names the earlier pattern and no surface has been begun.
    if (!field)
        return;
    m_lastPattern = {PatternKind::ColourField, Index};
    fillSurface(beginPattern(), *field);
    endPattern(std::nullopt);
}

void PatternCommands::ComboBox1Change()
{
    // Going through white makes choosing the current colour again count as a change, so the window
    // becomes due for a repaint. Blue to blue runs blue, white, blue.
    setColor(colours::White);
    setColor(colours::backgroundColour(backgroundIndex()));
}

void PatternCommands::rasterCommand(qint8 step)
{
    Refresh();
    // The grid button wins if both are down; horizontal lines are the fallback when neither is.
    const quint8 orientation = gridDown() ? Grid : verticalDown() ? VerticalLines : HorizontalLines;
    Rysuj(orientation, step);
}

void PatternCommands::ToolButKolorClick()
{
    Pasy(1);
}
void PatternCommands::ToolButGrayClick()
{
    Pasy(0);
}
// The numbers in these names are not the steps: button 3 draws every 4th line, button 20 every
// 21st. The steps passed must occur in RasterSteps, or sequenceIndex returns -1 for the recorded
// pattern.
void PatternCommands::SpeedButton1Click()
{
    rasterCommand(2);
}
void PatternCommands::SpeedButton2Click()
{
    rasterCommand(3);
}
void PatternCommands::SpeedButton3Click()
{
    rasterCommand(4);
}
void PatternCommands::SpeedButton6Click()
{
    rasterCommand(7);
}
void PatternCommands::SpeedButton20Click()
{
    rasterCommand(21);
}
void PatternCommands::SpeedButton50Click()
{
    rasterCommand(51);
}
void PatternCommands::ToolRedClick()
{
    Kolor(1);
}
void PatternCommands::ToolGreenClick()
{
    Kolor(2);
}
void PatternCommands::ToolBlueClick()
{
    Kolor(3);
}
void PatternCommands::ToolYellowClick()
{
    Kolor(4);
}
// Index 5 is the field that patternName calls "Błękitny"; the index, not the method's name, picks
// the colour.
void PatternCommands::ToolNavyClick()
{
    Kolor(5);
}
void PatternCommands::ToolPurpleClick()
{
    Kolor(6);
}

void PatternCommands::startPattern()
{
    stopSequences();
    hideControlPicture();
    stopStabilityTest();
}

void PatternCommands::drawPattern(QRgb windowColour, const std::function<void(Surface)> &paint,
                                  std::optional<RasterLines> lines)
{
    // The colour is set first so that Refresh already paints with it and later repaints keep it.
    // The painter runs once, before this method returns.
    setColor(windowColour);
    Refresh();
    paint(beginPattern());
    endPattern(lines);
}

void PatternCommands::Ramp(QRgb channels)
{
    startPattern();
    // Dropping the alpha byte makes the entry equal to the catalogue's: 0xffff0000 is stored as
    // 0x00ff0000.
    m_lastPattern = {PatternKind::Ramp, int(channels & 0xffffff)};
    drawPattern(colours::Black, [channels](Surface surface) { paintRamp(surface, channels); });
}

void PatternCommands::Steps(int firstLevel)
{
    startPattern();
    m_lastPattern = {PatternKind::Steps, firstLevel};
    drawPattern(colours::Black, [firstLevel](Surface surface) { paintSteps(surface, firstLevel); });
}

void PatternCommands::Checkerboard()
{
    startPattern();
    m_lastPattern = {PatternKind::Checkerboard};
    drawPattern(colours::Black, [](Surface surface) { paintCheckerboard(surface); });
}

void PatternCommands::WhiteRaster(quint8 orientation, qint8 step)
{
    startPattern();
    // The white line colour travels to endPattern too; with the default black, the lines redrawn
    // over the window's elements would vanish into the background.
    const RasterLines lines{orientation, step, colours::White};
    m_lastPattern = {PatternKind::WhiteRaster, step, orientation};
    drawPattern(
        colours::Black,
        [lines](Surface surface) {
            paintRaster(surface, lines.orientation, lines.step, colours::Black, lines.colour);
        },
        lines);
}

void PatternCommands::Uniform(int level)
{
    startPattern();
    // The level should lie in 0 to 255: qRgb keeps the low eight bits of each channel, so 256
    // would come out black.
    const QRgb grey = qRgb(level, level, level);
    m_lastPattern = {PatternKind::Uniform, level};
    drawPattern(grey, [grey](Surface surface) { fillSurface(surface, grey); });
}

void PatternCommands::Gamma()
{
    startPattern();
    m_lastPattern = {PatternKind::Gamma};
    setColor(colours::Black);
    Refresh();
    const Surface surface = beginPattern();
    paintGamma(surface);
    // Labels go on after the pixels, which would overwrite them, and before endPattern shows the
    // result. drawPattern leaves no room for this step, so the sequence is written out here.
    drawLabels(gammaLabels(surface.width, surface.height));
    endPattern(std::nullopt);
}

void PatternCommands::Levels(int firstLevel)
{
    startPattern();
    m_lastPattern = {PatternKind::Levels, firstLevel};
    drawPattern(colours::Black,
                [firstLevel](Surface surface) { paintLevels(surface, firstLevel); });
}

void PatternCommands::Bars75()
{
    startPattern();
    m_lastPattern = {PatternKind::Bars75};
    drawPattern(colours::Black, [](Surface surface) { paintBars75(surface); });
}

void PatternCommands::Subpixels(bool rows)
{
    startPattern();
    // Rows are recorded as HorizontalLines and columns as VerticalLines, the convention
    // patternName reads back.
    m_lastPattern = {PatternKind::Subpixels, 0, rows ? HorizontalLines : VerticalLines};
    drawPattern(colours::Black, [rows](Surface surface) { paintSubpixels(surface, rows); });
}

void PatternCommands::Geometry()
{
    startPattern();
    m_lastPattern = {PatternKind::Geometry};
    drawPattern(colours::Black, [](Surface surface) { paintGeometry(surface); });
}

void PatternCommands::Overscan()
{
    startPattern();
    m_lastPattern = {PatternKind::Overscan};
    drawPattern(colours::Black, [](Surface surface) { paintOverscan(surface); });
}

void PatternCommands::ZonePlate()
{
    startPattern();
    m_lastPattern = {PatternKind::ZonePlate};
    drawPattern(colours::Black, [](Surface surface) { paintZonePlate(surface); });
}

void PatternCommands::AnyColour(QRgb colour)
{
    startPattern();
    // Forces the colour opaque, so 0x00336699 becomes 0xff336699. The entry below carries no
    // colour, so it matches the catalogue's whatever was chosen; m_anyColour keeps the colour
    // itself.
    colour |= 0xff000000;
    m_anyColour = colour;
    m_lastPattern = {PatternKind::AnyColour};
    drawPattern(colour, [colour](Surface surface) { fillSurface(surface, colour); });
}

} // namespace pasmor
