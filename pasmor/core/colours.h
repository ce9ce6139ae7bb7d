// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>
#include <QtGlobal>

#include <optional>

// The fixed colours of the patterns, as the renderer's tables give them.
namespace pasmor::colours {

inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Green = 0xff00ff00;
inline constexpr QRgb Blue = 0xff0000ff;
inline constexpr QRgb Yellow = 0xffffff00;
inline constexpr QRgb Cyan = 0xff00ffff;
inline constexpr QRgb Magenta = 0xffff00ff;
inline constexpr QRgb Silver = 0xffc0c0c0;
inline constexpr QRgb Olive = 0xff808000;

inline constexpr int BarCount = 6;

// Bar `bar` (0 leftmost) of the colour bars (mode 1) or of the grey steps (any other mode).
QRgb barColour(quint8 mode, int bar);

// The colour field of `Kolor(index)`, 1 to 6; none for any other index.
std::optional<QRgb> fieldColour(quint8 index);

// The window colour for the background list's selected index (-1: nothing selected).
QRgb backgroundColour(int selectedIndex);

} // namespace pasmor::colours
