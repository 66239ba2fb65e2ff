#pragma once
// TColor values and their names. A colour is a ColorRef: red in the low byte, then green and
// blue; a top byte of 0xFF names a system colour; clNone and clDefault are markers that are never
// drawn. Layouts and the text form of properties write a colour by its name when it has one,
// else as a decimal number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/system_colors.h"

namespace dz::fw {

using TColor = gfx::ColorRef;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = gfx::kColorNone;
constexpr TColor clDefault = gfx::kColorDefault;

using gfx::clBtnFace;
using gfx::clBtnHighlight;
using gfx::clBtnShadow;
using gfx::clBtnText;
using gfx::clGrayText;
using gfx::clHighlight;
using gfx::clHighlightText;
using gfx::clWindow;
using gfx::clWindowText;
constexpr TColor clInfoBk = gfx::systemColor(gfx::SystemColor::InfoBackground);
constexpr TColor clInfoText = gfx::systemColor(gfx::SystemColor::InfoText);

// The name of a colour ("clRed", "clBtnFace"), or nothing for an unnamed one.
std::optional<std::string> ColorName(TColor color);
// The colour of a name (ASCII case ignored), or nothing.
std::optional<TColor> ColorFromName(std::string_view name);
// A number as a colour: 32-bit values, signed or unsigned; nothing outside that range.
std::optional<TColor> ColorFromNumber(std::int64_t value);
// A name, else the decimal value.
std::string ColorToString(TColor color);
// A name, a decimal number or "$" followed by hex digits; EConvertError for anything else.
TColor StringToColor(std::string_view text);

}  // namespace dz::fw
