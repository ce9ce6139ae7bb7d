// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSize>

#include <utility>

// The screens every pattern is checked on, pixel by pixel, in device pixels.
inline const QList<std::pair<const char *, QSize>> &patternSizes()
{
    static const QList<std::pair<const char *, QSize>> all{
        {"1024 x 768", {1024, 768}},
        {"1920 x 1080", {1920, 1080}},
        {"1024 x 768 at scale 1.25", {1280, 960}},
    };
    return all;
}
