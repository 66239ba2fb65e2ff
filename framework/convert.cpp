/*
 * Converts text to integers and doubles, formats doubles plainly, to fixed decimals or by a digit
 * pattern, and turns dates and times into day numbers and back. Double formatting goes through
 * Decimal: toDecimal takes 15 significant digits, roundToDecimals cuts them, and integerDigits and
 * fractionDigits split them around the point. Patterns are first parsed into a NumberPattern that
 * FormatFloat fills in. A day number counts whole days and adds the time of day as a fraction;
 * FormatDateTime reads one back through DayNumberToDateTime. Invalid input throws EConvertError,
 * and the Try functions return nullopt instead.
 */
#include "framework/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace dz::fw {
namespace {

// Tests only these six bytes, so every other byte, including non-ASCII ones, counts as text.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// A finite double as at most 15 significant decimal digits: value = ±0.digits × 10^exponent.
// digits has no trailing zeros; zero has no digits, exponent 0 and is never negative.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void dropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = Decimal{};
}

// Example: 1234.5 prints as "1.23450000000000e+03", giving digits "123450000000000" and exponent
// 4, which becomes "12345". Zero prints all zeros and is reset to Decimal{}, so -0.0 ends up not
// negative.
Decimal toDecimal(double value) {
  // Scientific with 14 decimals is "d.dddddddddddddde±x": 15 significant digits, correctly rounded.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view text(buffer, std::size_t(result.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal d;
  d.negative = std::signbit(value);
  d.digits.push_back(text[0]);
  d.digits.append(text.substr(2, e - 2));
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), d.exponent);
  // The printed form is d.ddd × 10^x, while Decimal is 0.dddd × 10^(x+1).
  d.exponent += 1;
  dropTrailingZeros(d);
  return d;
}

// Rounds half away from zero at the given number of decimals.
void roundToDecimals(Decimal& d, int decimals) {
  const int keep = d.exponent + decimals;
  if (keep >= int(d.digits.size())) return;
  // Everything is cut away, even the first digit, so the result is zero. When keep is 0, the first
  // digit alone decides between zero and a carry to 1.
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[std::size_t(keep)] >= '5';
  d.digits.resize(std::size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[std::size_t(i)] == '9') d.digits[std::size_t(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      ++d.digits[std::size_t(i)];
    }
  }
  // A result that rounded down to nothing is reset, which also clears the sign.
  dropTrailingZeros(d);
}

// Pads with zeros when the exponent passes the digits: "12" with exponent 4 gives "1200". A value
// below one gives an empty string.
std::string integerDigits(const Decimal& d) {
  if (d.exponent <= 0) return {};
  const std::size_t count = std::size_t(d.exponent);
  std::string digits = d.digits.substr(0, count);
  digits.append(count - digits.size(), '0');
  return digits;
}

// "12345" with exponent 2 gives "345". "5" with exponent -2 gives "005" (0.005).
std::string fractionDigits(const Decimal& d) {
  if (d.exponent >= int(d.digits.size())) return {};
  if (d.exponent >= 0) return d.digits.substr(std::size_t(d.exponent));
  return std::string(std::size_t(-d.exponent), '0') + d.digits;
}

// The digit part of a number pattern, and the literal text around it.
struct NumberPattern {
  std::string prefix, suffix;
  bool hasDigits = false;
  bool grouping = false;
  int minIntegerDigits = 0;
  int minFractionDigits = 0;
  int maxFractionDigits = 0;
};

[[noreturn]] void badPattern(std::string_view pattern, std::string_view why) {
  throw EConvertError("Number format " + quoted(pattern) + " " + std::string(why));
}

// Example: "#,##0.00 kg" gives grouping, minIntegerDigits 1, minFractionDigits and
// maxFractionDigits 2, and suffix " kg". Literal text before the digit part goes to prefix and
// text after it to suffix. After the point, '#' raises only the maximum, and '0' pulls the minimum
// up to the current maximum.
NumberPattern parseNumberPattern(std::string_view pattern) {
  NumberPattern p;
  bool inDigits = false, afterDigits = false, seenPoint = false;
  auto literal = [&](std::string_view text) {
    if (inDigits) {
      inDigits = false;
      afterDigits = true;
    }
    (afterDigits ? p.suffix : p.prefix).append(text);
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) badPattern(pattern, "has an unterminated quote");
      literal(pattern.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '0' || c == '#' || c == ',' || c == '.') {
      if (afterDigits) badPattern(pattern, "has more than one digit part");
      inDigits = true;
      p.hasDigits = true;
      if (c == '.') {
        if (seenPoint) badPattern(pattern, "has more than one decimal point");
        seenPoint = true;
      } else if (c == ',') {
        // A comma after the point does not turn grouping on.
        p.grouping = p.grouping || !seenPoint;
      } else if (seenPoint) {
        ++p.maxFractionDigits;
        if (c == '0') p.minFractionDigits = p.maxFractionDigits;
      } else if (c == '0') {
        ++p.minIntegerDigits;
      }
    } else if (c == ';' || ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                            (pattern[i + 1] == '+' || pattern[i + 1] == '-'))) {
      badPattern(pattern, "uses sections or exponents, which are not supported");
    } else {
      literal(pattern.substr(i, 1));
    }
  }
  return p;
}

// Counts groups from the right: "1234567" with ',' gives "1,234,567".
std::string groupThousands(const std::string& digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(int year, int month, int day) {
  // Treats January and February as the end of the previous year, so a leap day falls last in its
  // year.
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t(era) * 146097 + dayOfEra - 719468;
}

// Day numbers of these dates bound the range DayNumberToDateTime accepts.
constexpr std::int64_t kUnixEpochDayNumber = 25569;  // 1970-01-01 as a day number
constexpr std::int64_t kMsPerDay = 86400000;
constexpr double kFirstDayNumber = -693593;  // 0001-01-01
constexpr double kLastDayNumber = 2958465;   // 9999-12-31

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValid(const wm::DateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

std::string padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (int(digits.size()) < width) digits.insert(0, std::size_t(width) - digits.size(), '0');
  return digits;
}

std::size_t runLength(std::string_view text, std::size_t start, char lower) {
  std::size_t end = start;
  while (end < text.size() && asciiLower(text[end]) == lower) ++end;
  return end - start;
}

}  // namespace

std::optional<int> TryStrToInt(std::string_view text) {
  std::string_view s = trimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : s) {
    if (!isDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return int(value);
}

int StrToInt(std::string_view text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError(quoted(text) + " is not a valid integer value");
}

std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings) {
  const std::string_view s = trimBlanks(text);
  // Checked here and rewritten with '.' for from_chars, which knows no other separator, no '+'
  // sign and accepts forms (hex, "inf") that are not numbers here.
  std::string ascii;
  ascii.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') ascii.push_back('-');
    ++i;
  }
  std::size_t mantissaDigits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) ascii.push_back(s[i]);
  if (i < s.size() && s[i] == settings.DecimalSeparator) {
    ascii.push_back('.');
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) ascii.push_back(s[i]);
  }
  // Rejects ".", "-" and "e5", where no digit comes before the exponent.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ascii.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ascii.push_back(s[i++]);
    std::size_t exponentDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++exponentDigits) ascii.push_back(s[i]);
    if (exponentDigits == 0) return std::nullopt;
  }
  // Any leftover text, such as a second separator or letters, makes the whole string invalid.
  if (i != s.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // from_chars also reports out-of-range values such as "1e999", which then give nullopt.
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

double StrToFloat(std::string_view text, const FormatSettings& settings) {
  if (const auto value = TryStrToFloat(text, settings)) return *value;
  throw EConvertError(quoted(text) + " is not a valid floating point value");
}

// Uses plain notation for exponents from -3 to 15 and scientific otherwise. 0.0001 (digits "1",
// exponent -3) prints "0.0001", 0.00001 prints "1E-5", and 1e16 (exponent 17) prints "1E16".
std::string FloatToStr(double value, const FormatSettings& settings) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  const Decimal d = toDecimal(value);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  if (d.exponent > 15 || d.exponent < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back(settings.DecimalSeparator);
      out.append(d.digits, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
  }
  const std::string integer = integerDigits(d);
  const std::string fraction = fractionDigits(d);
  out += integer.empty() ? "0" : integer;
  if (!fraction.empty()) out += settings.DecimalSeparator + fraction;
  return out;
}

// Decimals are clamped to 0..17, and the buffer holds a sign, 309 integer digits, a point and 17
// decimals.
std::string FormatFixed(double value, int decimals, const FormatSettings& settings) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  char buffer[400];  // the largest double has 309 integer digits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 17));
  std::string out(buffer, result.ptr);
  std::replace(out.begin(), out.end(), '.', settings.DecimalSeparator);
  // A negative value that rounds to all zeros, such as -0.001 at 2 decimals giving "-0.00", loses
  // its sign.
  if (out.front() == '-' && out.find_first_of("123456789") == std::string::npos) out.erase(0, 1);
  return out;
}

// Example: "#,##0.00" with 1234.5 rounds to "12345" with exponent 4, so integer "1234" is grouped
// to "1,234". Fraction "5" is padded to "50", giving "1,234.50". The minus sign goes before the
// prefix.
std::string FormatFloat(std::string_view pattern, double value, const FormatSettings& settings) {
  if (pattern.empty()) return FloatToStr(value, settings);
  const NumberPattern p = parseNumberPattern(pattern);
  // A pattern made only of literal text prints that text and ignores the value.
  if (!p.hasDigits) return p.prefix;
  if (!std::isfinite(value)) return p.prefix + nonFiniteText(value) + p.suffix;
  Decimal d = toDecimal(value);
  roundToDecimals(d, p.maxFractionDigits);
  std::string integer = integerDigits(d);
  // With no '0' before the point a value below one gets no integer digits: 0.25 with "#.##" gives
  // ".25".
  if (int(integer.size()) < p.minIntegerDigits) integer.insert(0, std::size_t(p.minIntegerDigits) - integer.size(), '0');
  if (p.grouping) integer = groupThousands(integer, settings.ThousandSeparator);
  std::string fraction = fractionDigits(d);
  if (int(fraction.size()) < p.minFractionDigits) fraction.append(std::size_t(p.minFractionDigits) - fraction.size(), '0');
  std::string out = d.negative ? "-" : "";
  out += p.prefix + integer;
  if (!fraction.empty()) out += settings.DecimalSeparator + fraction;
  return out + p.suffix;
}

// Examples: 2.5 gives 2, 3.5 gives 4, and -0.4 gives plain 0.0.
double RoundHalfEven(double value) {
  // From 2^52 up a double has no fraction bits; below it, adding and taking away 2^52 drops the
  // fraction, and the addition rounds to nearest with ties to even (the floating-point default).
  constexpr double kNoFraction = 4503599627370496.0;
  const double magnitude = std::fabs(value);
  if (!(magnitude < kNoFraction)) return value;  // whole already, infinite or not a number
  const double rounded = (magnitude + kNoFraction) - kNoFraction;
  // A negative value rounding to zero gives plain zero; zero itself keeps its sign.
  if (rounded == 0) return value == 0 ? value : 0.0;
  return std::copysign(rounded, value);
}

double DateTimeToDayNumber(const wm::DateTime& t) {
  if (!isValid(t)) {
    char text[80];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    throw EConvertError(quoted(text) + " is not a valid date and time");
  }
  const double day = double(daysFromCivil(t.year, t.month, t.day) + kUnixEpochDayNumber);
  const double time = double(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond) / double(kMsPerDay);
  // For days before day zero the time is subtracted, so the fraction's size is still the time of
  // day: 06:00 on day -1 is -1.25. DayNumberToDateTime undoes this with fabs.
  return day >= 0 ? day + time : day - time;
}

wm::DateTime DayNumberToDateTime(double dayNumber) {
  // The open bounds let any time on the first and last days pass, and a NaN fails every
  // comparison.
  if (!(dayNumber > kFirstDayNumber - 1 && dayNumber < kLastDayNumber + 1)) {
    throw EConvertError(quoted(FloatToStr(dayNumber, FormatSettings{})) + " is not a valid date and time");
  }
  const double day = std::trunc(dayNumber);
  std::int64_t days = std::int64_t(day);
  std::int64_t ms = std::llround(std::fabs(dayNumber - day) * double(kMsPerDay));
  // A fraction that rounds up to a full day, such as 0.9999999999, moves to midnight of the next
  // day.
  if (ms == kMsPerDay) {
    ++days;
    ms = 0;
  }
  return wm::dateTimeFromUnixMs((days - kUnixEpochDayNumber) * kMsPerDay + ms);
}

// Letters are matched case-insensitively. 'm' is always the month and 'n' the minutes. Quoted text
// is copied as it stands. Example: "hh:nn" at 9:05 with ':' as TimeSeparator gives "09:05".
std::string FormatDateTime(std::string_view pattern, double dayNumber, const FormatSettings& settings) {
  const wm::DateTime t = DayNumberToDateTime(dayNumber);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const char lower = asciiLower(c);
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) {
        throw EConvertError("Date-time format " + quoted(pattern) + " has an unterminated quote");
      }
      out.append(pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (lower == 'y') {
      const std::size_t run = runLength(pattern, i, 'y');
      // One or two 'y' give the last two digits of the year; three or more give four digits.
      out += run <= 2 ? padded(t.year % 100, 2) : padded(t.year, 4);
      i += run;
    } else if (lower == 'z') {
      const std::size_t run = runLength(pattern, i, 'z');
      out += run == 1 ? std::to_string(t.millisecond) : padded(t.millisecond, 3);
      i += run;
    } else if (lower == 'm' || lower == 'd' || lower == 'h' || lower == 'n' || lower == 's') {
      const int value = lower == 'm'   ? t.month
                        : lower == 'd' ? t.day
                        : lower == 'h' ? t.hour
                        : lower == 'n' ? t.minute
                                       : t.second;
      // Each token takes at most two letters, so "mmm" is read as "mm" then "m": month 3 gives
      // "033".
      const std::size_t run = std::min<std::size_t>(runLength(pattern, i, lower), 2);
      out += padded(value, int(run));
      i += run;
    } else {
      // '/' and ':' become the date and time separators of the settings; all other characters pass
      // through as they are.
      out.push_back(c == '/' ? settings.DateSeparator : c == ':' ? settings.TimeSeparator : c);
      ++i;
    }
  }
  return out;
}

// Formats with the pattern taken from the settings themselves, so any error in that pattern throws
// here.
std::string ShortDateText(double dayNumber, const FormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, dayNumber, settings);
}

std::string ShortTimeText(double dayNumber, const FormatSettings& settings) {
  return FormatDateTime(settings.ShortTimeFormat, dayNumber, settings);
}

}  // namespace dz::fw
