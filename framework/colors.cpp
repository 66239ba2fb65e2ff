/*
 * Converts colours to and from their names and text form. One table of name/value pairs serves
 * both directions: ColorName scans it by value, and ColorFromName scans it by name, comparing with
 * SameName. StringToColor tries a name first, then a decimal number or a '$'-prefixed hex number,
 * and range-checks the number through ColorFromNumber. ColorToString writes the name when the
 * table has one, else the decimal value.
 */
#include "framework/colors.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "framework/exception.h"
#include "framework/object.h"

namespace dz::fw {

namespace {

using gfx::SystemColor;

// Short helper so that the system-colour entries of the table stay readable; it is constexpr so
// the whole table can still be built at compile time.
constexpr TColor Sys(SystemColor c) { return gfx::systemColor(c); }

// The declared size must equal the number of entries listed. Lookups stop at the first match, so
// if two entries shared a value, ColorName would return the earlier name.
constexpr std::array<std::pair<std::string_view, TColor>, 47> kNamedColors{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", Sys(SystemColor::ScrollBar)},
    {"clBackground", Sys(SystemColor::Desktop)},
    {"clActiveCaption", Sys(SystemColor::ActiveCaption)},
    {"clInactiveCaption", Sys(SystemColor::InactiveCaption)},
    {"clMenu", Sys(SystemColor::Menu)},
    {"clWindow", Sys(SystemColor::Window)},
    {"clWindowFrame", Sys(SystemColor::WindowFrame)},
    {"clMenuText", Sys(SystemColor::MenuText)},
    {"clWindowText", Sys(SystemColor::WindowText)},
    {"clCaptionText", Sys(SystemColor::CaptionText)},
    {"clActiveBorder", Sys(SystemColor::ActiveBorder)},
    {"clInactiveBorder", Sys(SystemColor::InactiveBorder)},
    {"clAppWorkSpace", Sys(SystemColor::AppWorkspace)},
    {"clHighlight", Sys(SystemColor::Highlight)},
    {"clHighlightText", Sys(SystemColor::HighlightText)},
    {"clBtnFace", Sys(SystemColor::ButtonFace)},
    {"clBtnShadow", Sys(SystemColor::ButtonShadow)},
    {"clGrayText", Sys(SystemColor::GrayText)},
    {"clBtnText", Sys(SystemColor::ButtonText)},
    {"clInactiveCaptionText", Sys(SystemColor::InactiveCaptionText)},
    {"clBtnHighlight", Sys(SystemColor::ButtonHighlight)},
    {"cl3DDkShadow", Sys(SystemColor::DarkShadow3D)},
    {"cl3DLight", Sys(SystemColor::Light3D)},
    {"clInfoText", Sys(SystemColor::InfoText)},
    {"clInfoBk", Sys(SystemColor::InfoBackground)},
    {"clHotLight", Sys(SystemColor::HotLight)},
    {"clGradientActiveCaption", Sys(SystemColor::GradientActiveCaption)},
    {"clGradientInactiveCaption", Sys(SystemColor::GradientInactiveCaption)},
    {"clMenuBar", Sys(SystemColor::MenuBar)},
}};

}  // namespace

std::optional<std::string> ColorName(TColor color) {
  // Linear scan over the table; the first entry with an equal value wins.
  for (const auto& [name, value] : kNamedColors) {
    if (value == color) return std::string(name);
  }
  return std::nullopt;
}

std::optional<TColor> ColorFromName(std::string_view name) {
  for (const auto& [n, value] : kNamedColors) {
    if (SameName(n, name)) return value;
  }
  return std::nullopt;
}

std::optional<TColor> ColorFromNumber(std::int64_t value) {
  // Accepts -2^31 through 2^32-1, so both the signed and the unsigned reading of a 32-bit colour
  // are taken. For example, -16777201 casts to 0xFF00000F, the same colour as 4278190095.
  if (value < INT32_MIN || value > std::int64_t(UINT32_MAX)) return std::nullopt;
  return TColor(std::uint32_t(value));
}

std::string ColorToString(TColor color) {
  if (std::optional<std::string> name = ColorName(color)) return *name;
  return std::to_string(color);
}

TColor StringToColor(std::string_view text) {
  // A name is tried first, so text such as "clRed" never reaches number parsing.
  if (std::optional<TColor> named = ColorFromName(text)) return *named;
  // The size check keeps a lone "$" from becoming a hex parse of no digits; it goes to the decimal
  // parse instead and fails there. "$FF" gives digits "FF" in base 16, which is 255 (clRed).
  const bool hex = text.size() > 1 && text.front() == '$';
  const std::string_view digits = hex ? text.substr(1) : text;
  std::int64_t value = 0;
  const char* end = digits.data() + digits.size();
  // from_chars into a signed type accepts a leading '-' in either base, but no '+' and no spaces;
  // the ptr == end test rejects trailing characters such as "12px".
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value, hex ? 16 : 10);
  if (ec == std::errc() && ptr == end) {
    if (const std::optional<TColor> color = ColorFromNumber(value)) return *color;
  }
  // Empty text, bad digits, 64-bit overflow (ec set) and values outside the 32-bit range all end
  // here.
  throw EConvertError("'" + std::string(text) + "' is not a valid colour");
}

}  // namespace dz::fw
