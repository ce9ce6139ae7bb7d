// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QList>

// The program's small pictures, drawn in code at every usual screen scale.
namespace pasmor::icons {

// `ImageFunkcje`: control picture, colour bars, grey steps, stability test, help, about,
// hide the panel, close.
QList<QIcon> functions();
// `Imagekolor`: red, green, blue, yellow, cyan, magenta.
QList<QIcon> colours();
QIcon verticalLines();
QIcon horizontalLines();
QIcon grid();
QIcon showPanel(); // 18 x 18
QIcon help();      // 18 x 18
QIcon advert();    // 20 x 20

} // namespace pasmor::icons
