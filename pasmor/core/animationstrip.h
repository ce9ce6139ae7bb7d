// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>

// The About box animation: frames of 60 x 60 stacked from top to bottom in one bitmap.
namespace pasmor::strip {

inline constexpr int FrameCount = 45;
inline constexpr int FrameSize = 60;
inline constexpr QSize StripSize{FrameSize, FrameSize *FrameCount};
inline constexpr int LastFrame = FrameCount - 1; // the resting picture a play stops on

// Reads the strip from the bytes of an uncompressed Windows bitmap; throws platform::Error
// when they are not a whole bitmap of 60 x 2700 pixels. Run-length coded bitmaps are refused:
// the reader fills in what their runs leave out, so a broken one would pass.
QImage loadAnimationStrip(QByteArrayView bmp);

// The rectangle of frame `frame` in a strip of the given size.
QRect frameRect(int frame, QSize strip);

} // namespace pasmor::strip
