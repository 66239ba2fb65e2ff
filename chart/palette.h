#pragma once
// Named colours and the default series palette of the chart engine.
#include <array>

#include "platform/gfx/color.h"

namespace dz::chart {

using gfx::ColorRef;

constexpr ColorRef clNone = gfx::kColorNone;
constexpr ColorRef clDefault = gfx::kColorDefault;

constexpr ColorRef clBlack = 0;
constexpr ColorRef clMaroon = 128;
constexpr ColorRef clGreen = 32768;
constexpr ColorRef clOlive = 32896;
constexpr ColorRef clNavy = 8388608;
constexpr ColorRef clPurple = 8388736;
constexpr ColorRef clTeal = 8421376;
constexpr ColorRef clGray = 8421504;
constexpr ColorRef clSilver = 12632256;
constexpr ColorRef clRed = 255;
constexpr ColorRef clLime = 65280;
constexpr ColorRef clYellow = 65535;
constexpr ColorRef clBlue = 16711680;
constexpr ColorRef clFuchsia = 16711935;
constexpr ColorRef clAqua = 16776960;
constexpr ColorRef clWhite = 16777215;
constexpr ColorRef clMoneyGreen = 12639424;
constexpr ColorRef clSkyBlue = 15780518;
constexpr ColorRef clCream = 15793151;
constexpr ColorRef clMedGray = 10789024;

// Colours handed to series in turn, for automatic series colours and ColorEachPoint.
constexpr std::array<ColorRef, 20> kDefaultPalette = {
    clRed,  clGreen,  clYellow, clBlue,   clWhite, clGray,  clFuchsia,    clTeal,     clNavy,  clMaroon,
    clLime, clOlive,  clPurple, clSilver, clAqua,  clBlack, clMoneyGreen, clSkyBlue, clCream, clMedGray};

// Palette colour number `index` (any integer: the palette repeats).
constexpr ColorRef DefaultPaletteColor(int index) {
  const int size = int(kDefaultPalette.size());
  return kDefaultPalette[std::size_t(((index % size) + size) % size)];
}

}  // namespace dz::chart
