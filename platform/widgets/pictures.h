// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures kept in a program's resources as raw pixels. Stored uncompressed, they are read where
// they lie: showing them needs no image decoder, no image format plug-in and no SVG renderer,
// which would otherwise be loaded at start.
namespace platform {

// The picture of a raw-pixel resource of the given size and format: read in place when stored
// uncompressed, decompressed and copied otherwise. A null image when the resource is missing or
// its length does not fit the size.
QImage storedImage(const QString &path, QSize size, QImage::Format format);

// The icon made of the square RGBA pictures at pathForSize.arg(n) for each n the icons are
// drawn at (16, 24, 32, 48, 64 and 96 pixels), so that plain and scaled screens (1.25, 1.5 and
// 2 times) each find a sharp size. Sizes that are missing are left out.
QIcon storedIcon(const QString &pathForSize);

} // namespace platform
