// SPDX-License-Identifier: MIT
#include "imagewindow.h"

#include "colours.h"
#include "patterns.h"

namespace pasmor {

ImageWindow::ImageWindow(QSize size) : image(size, QImage::Format_RGB32), colour(colours::White)
{
    fillSurface(surfaceOf(image), colour);
}

void ImageWindow::setColor(QRgb value)
{
    if (value == colour)
        return;
    colour = value;
    patternShown = false;
}

void ImageWindow::Refresh()
{
    // The image keeps its pixels, like the window's kept pattern; patternShown tells
    // whether they are still what the window shows.
    ++refreshes;
    patternShown = false;
}

} // namespace pasmor
