// SPDX-License-Identifier: MIT
#pragma once

#include "patterncommands.h"

#include <QImage>

namespace pasmor {

// The pattern commands without a screen: the window is an image of W x H device pixels and
// the controls the commands read and set are plain values. It draws exactly what the
// pattern window draws, so patterns can be rendered, measured and checked off screen.
class ImageWindow : public PatternCommands
{
public:
    explicit ImageWindow(QSize size);

    QImage image;
    QRgb colour;
    bool patternShown = false; // false once a repaint would have shown the window colour
    bool controlPictureVisible = true;
    bool stabilityTestRunning = false;
    bool backgroundListEnabled = false;
    int backgroundChoice = -1;
    bool gridButtonDown = false;
    bool verticalButtonDown = true;
    int refreshes = 0;

protected:
    QRgb color() const override { return colour; }
    void setColor(QRgb value) override;
    void Refresh() override;
    Surface beginPattern() override { return surfaceOf(image); }
    void endPattern(std::optional<RasterLines>) override { patternShown = true; }
    void hideControlPicture() override { controlPictureVisible = false; }
    void stopStabilityTest() override { stabilityTestRunning = false; }
    void enableBackgroundList() override { backgroundListEnabled = true; }
    int backgroundIndex() const override { return backgroundChoice; }
    bool gridDown() const override { return gridButtonDown; }
    bool verticalDown() const override { return verticalButtonDown; }
};

} // namespace pasmor
