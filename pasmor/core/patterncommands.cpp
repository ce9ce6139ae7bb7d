// SPDX-License-Identifier: MIT
#include "patterncommands.h"

#include "colours.h"
#include "patterns.h"

namespace pasmor {

void PatternCommands::Pasy(quint8 Mode)
{
    hideControlPicture();
    enableBackgroundList();
    stopStabilityTest();
    setColor(colours::White);
    Refresh();
    paintBars(beginPattern(), Mode);
    endPattern(std::nullopt);
}

void PatternCommands::Rysuj(quint8 Orientation, qint8 Step)
{
    hideControlPicture();
    stopStabilityTest();
    enableBackgroundList();
    ComboBox1Change();
    Refresh();
    const RasterLines lines{Orientation, Step};
    paintRaster(beginPattern(), lines.orientation, lines.step, color());
    endPattern(lines);
}

void PatternCommands::Kolor(quint8 Index)
{
    hideControlPicture();
    stopStabilityTest();
    ComboBox1Change();
    Refresh();
    // Only 1 to 6 name a colour; another index leaves the window as Refresh painted it.
    const auto field = colours::fieldColour(Index);
    if (!field)
        return;
    fillSurface(beginPattern(), *field);
    endPattern(std::nullopt);
}

void PatternCommands::ComboBox1Change()
{
    setColor(colours::White);
    setColor(colours::backgroundColour(backgroundIndex()));
}

void PatternCommands::rasterCommand(qint8 step)
{
    Refresh();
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
void PatternCommands::ToolNavyClick()
{
    Kolor(5);
}
void PatternCommands::ToolPurpleClick()
{
    Kolor(6);
}

} // namespace pasmor
