#pragma once
// Conversions between numbers, date-times and text, in the locale given by a FormatSettings value.
//
// Number texts come in three forms:
//   - the general form (FloatToStr): 15 significant digits, no trailing zeros, no trailing decimal
//     separator; an exponent ("1.5E20", "1E-5") only for magnitudes of 1e15 and above or below 1e-4;
//   - fixed decimals (FormatFixed, the "%0.0f", "%0.1f", "%0.2f" texts): rounded as the C library
//     rounds the exact binary value, so exact halves go to the even neighbour ("0.125" -> "0.12",
//     "2.5" -> "2") and 2.675, stored as 2.67499999..., gives "2.67";
//   - number patterns such as "#,##0.###" (FormatFloat): rounded half away from zero on the value's
//     15-digit decimal form, so 1.0005 gives "1.001" although its binary value lies just below.
// A text whose digits are all zero never carries a minus sign. Infinities and NaN are written
// "INF", "-INF" and "NAN".
//
// Date-times are day numbers: whole days since 1899-12-30, the time of day as the fraction. Before
// that date the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
#include <optional>
#include <string>
#include <string_view>

#include "framework/exception.h"
#include "platform/wm/clock.h"

namespace dz::fw {

// The locale's number and date-time conventions. Passed explicitly; the defaults are a neutral
// locale with Chinese-style short dates.
struct FormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "yyyy/m/d";
  std::string ShortTimeFormat = "h:nn";
};

// Parsing. Blanks around the number are ignored. Integers are decimal with an optional sign and
// must fit 32 bits. Floats take an optional sign, digits with at most one DecimalSeparator (either
// side may be empty, not both) and an optional exponent "e" or "E" with optional sign and digits;
// no thousands separators. Anything else raises EConvertError ("'abc' is not a valid integer
// value", "'x' is not a valid floating point value").
int StrToInt(std::string_view text);
std::optional<int> TryStrToInt(std::string_view text);
double StrToFloat(std::string_view text, const FormatSettings& settings);
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings);

// The general form.
std::string FloatToStr(double value, const FormatSettings& settings);

// Fixed decimals, like printf's "%0.<decimals>f"; decimals from 0 to 17.
std::string FormatFixed(double value, int decimals, const FormatSettings& settings);

// A number pattern: literal text, then the digit placeholders "0" (always written) and "#" (written
// when significant), with "," anywhere before the decimal point for digit grouping and "." for the
// decimal point, then literal text. Literal text may be quoted with ' or ". An empty pattern gives
// the general form. Sections (";") and exponents ("E+00") are not supported and raise
// EConvertError, as does a pattern with more than one digit part.
std::string FormatFloat(std::string_view pattern, double value, const FormatSettings& settings);

// The nearest integer, halves to the even neighbour; independent of the floating-point environment.
double RoundHalfEven(double value);

// Day numbers. DateTimeToDayNumber raises EConvertError for fields out of range (year 1 to 9999);
// DayNumberToDateTime for day numbers outside those years, infinities and NaN. The decoded time is
// rounded to the nearest millisecond.
double DateTimeToDayNumber(const wm::DateTime& dateTime);
wm::DateTime DayNumberToDateTime(double dayNumber);

// Date-time patterns, case-insensitive: y/yy two-digit year, yyy/yyyy four-digit year; m/mm month;
// d/dd day; h/hh hour (0-23); n/nn minute; s/ss second; z millisecond, zz/zzz three-digit
// millisecond; "/" the DateSeparator and ":" the TimeSeparator; text in ' or " quotes and every other
// character as written. A doubled letter pads to two digits; longer runs of m, d, h, n and s are
// read as pairs.
std::string FormatDateTime(std::string_view pattern, double dayNumber, const FormatSettings& settings);
std::string ShortDateText(double dayNumber, const FormatSettings& settings);
std::string ShortTimeText(double dayNumber, const FormatSettings& settings);

}  // namespace dz::fw
