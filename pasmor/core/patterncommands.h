// SPDX-License-Identifier: MIT
#pragma once

#include "calibration.h"
#include "patterncatalogue.h"
#include "surface.h"

#include <functional>
#include <optional>

namespace pasmor {

// What a finished pattern needs redrawn over the window's lightweight elements that it does
// not cover (a raster's lines); bars and colour fields cover everything.
struct RasterLines
{
    quint8 orientation = 0;
    int step = 0;
    QRgb colour = 0xff000000;
};

// The drawing commands of the pattern window. The window derives from this and provides the
// operations of its surface and controls; the commands themselves need no widgets.
class PatternCommands
{
public:
    virtual ~PatternCommands() = default;

    void Pasy(quint8 Mode);
    void Rysuj(quint8 Orientation, qint8 Step);
    void Kolor(quint8 Index);
    void ComboBox1Change();

    void ToolButKolorClick();
    void ToolButGrayClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton20Click();
    void SpeedButton50Click();
    void ToolRedClick();
    void ToolGreenClick();
    void ToolBlueClick();
    void ToolYellowClick();
    void ToolNavyClick();
    void ToolPurpleClick();

    // The further patterns. Each hides the control picture and stops the stability test and
    // any running sequence; a later repaint shows the window colour it leaves (black, or the
    // level of a uniformity field).
    void Ramp(QRgb channels);
    void Steps(int firstLevel);
    void Checkerboard();
    void WhiteRaster(quint8 orientation, qint8 step);
    void Uniform(int level);

    // The calibrated patterns (calibration.h). Like the further patterns, each leaves black
    // for later repaints; the colour field of AnyColour leaves its own colour.
    void Gamma();
    void Levels(int firstLevel);
    void Bars75();
    void Subpixels(bool rows);
    void Geometry();
    void Overscan();
    void ZonePlate();
    void AnyColour(QRgb colour);
    // The colour AnyColour showed last (white before it first has).
    QRgb anyColour() const { return m_anyColour; }

    // The pattern drawn last by one of these commands.
    PatternEntry lastPattern() const { return m_lastPattern; }

protected:
    // The window colour; setting a different one makes the whole window due for a repaint.
    virtual QRgb color() const = 0;
    virtual void setColor(QRgb colour) = 0;
    // Repaint the whole window now: its colour and the lightweight elements shown on it.
    virtual void Refresh() = 0;
    // The window's pixels, W x H device pixels, for a pattern that writes every one of them.
    virtual Surface beginPattern() = 0;
    // The pattern is drawn: put back the visible lightweight elements the pattern's lines
    // cross, draw those lines over them again, and show the result.
    virtual void endPattern(std::optional<RasterLines> lines) = 0;
    // Texts the pattern carries, drawn over its pixels before endPattern; a window without
    // fonts may leave them out.
    virtual void drawLabels(const QList<PatternLabel> &labels) { Q_UNUSED(labels) }

    virtual void hideControlPicture() = 0;
    virtual void stopStabilityTest() = 0;
    virtual void enableBackgroundList() = 0;
    virtual int backgroundIndex() const = 0;
    virtual bool gridDown() const = 0;
    virtual bool verticalDown() const = 0;
    // Stop the dead-pixel cycle and the moving bar, where the window runs them.
    virtual void stopSequences() {}

    // The common start of every further pattern.
    void startPattern();
    // Writes a whole pattern over the window and leaves `windowColour` for later repaints.
    void drawPattern(QRgb windowColour, const std::function<void(Surface)> &paint,
                     std::optional<RasterLines> lines = std::nullopt);

    PatternEntry m_lastPattern;
    QRgb m_anyColour = 0xffffffff;

private:
    void rasterCommand(qint8 step);
};

} // namespace pasmor
