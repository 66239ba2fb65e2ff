/*
 * Checks the text and date conversions used for display: strict integer and floating-point
 * parsing, general, fixed and pattern-based number formatting, half-to-even rounding, and the
 * day-number form of dates and times with its pattern formatting. Each call that depends on locale
 * takes a FormatSettings. kDefault gives '.' decimals, ',' thousands, '/' dates and ':' times, and
 * commaDecimal swaps in ',' decimals and space thousands to show that separators come from the
 * settings. RoundHalfEven is also checked bit for bit against a floor-based reference.
 */
#include "framework/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace dz::fw {
namespace {

const FormatSettings kDefault;

FormatSettings commaDecimal() {
  FormatSettings s;
  s.DecimalSeparator = ',';
  s.ThousandSeparator = ' ';
  return s;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(StrToInt, AcceptsDecimalIntegersWithSignAndBlanks) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"0", 0},       {"00", 0},           {"42", 42},          {"-17", -17},
      {"+5", 5},      {" 12\t", 12},       {"-0", 0},           {"0007", 7},
      {"2147483647", 2147483647},          {"-2147483648", std::numeric_limits<int>::min()},
  };
  // The throwing and the optional-returning forms must agree. Leading zeros, one sign and
  // surrounding blanks, tabs included, are allowed, and the accepted range is exactly that of int.
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    EXPECT_EQ(TryStrToInt(c.text), c.value) << c.text;
  }
}

TEST(StrToInt, RejectsEverythingElseWithConversionError) {
  for (const char* text : {"", " ", "abc", "12a", "1.5", "+", "-", "--1", "1 2", "0x10", "$10", "2147483648",
                           "-2147483649", "99999999999999999999", "١٢"}) {
    // Going one past the int range fails just as bad text does: 2147483648 is rejected although
    // its negative form fits. Hex, currency signs, doubled signs, inner blanks and non-ASCII text
    // all fail too.
    EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
  }
}

TEST(StrToInt, MessageQuotesTheText) {
  try {
    StrToInt("abc");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(StrToFloat, AcceptsDecimalNumbersWithExponent) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2650", 2650}, {"-0.5", -0.5},   {".5", 0.5},      {"5.", 5},         {"+7", 7},        {" 3.25 ", 3.25},
      {"1e3", 1000},  {"1.5E-2", 0.015}, {"-2.5e+1", -25}, {"100000", 100000}, {"18550.00", 18550},
  };
  // A decimal point may have digits on one side only, and each result must equal the expected
  // double exactly.
  for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text, kDefault), c.value) << c.text;
}

TEST(StrToFloat, RejectsEverythingElseWithConversionError) {
  for (const char* text : {"", " ", ".", "-", "e5", "1e", "1e+", "1,5", "1.2.3", "1 000", "inf", "nan", "INF",
                           "0x1p3", "1e999", "--1", "1.5f", "2650元"}) {
    // Words for infinity or NaN, hex floats, thousands separators, a bare exponent and trailing
    // text are all rejected, and 1e999 fails because it overflows a double.
    EXPECT_EQ(TryStrToFloat(text, kDefault), std::nullopt) << text;
    EXPECT_THROW(StrToFloat(text, kDefault), EConvertError) << text;
  }
  try {
    StrToFloat("x", kDefault);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
  }
}

TEST(StrToFloat, UsesTheLocaleDecimalSeparatorOnly) {
  // Only the settings' decimal separator counts: with a comma set, a point is rejected.
  EXPECT_EQ(StrToFloat("2650,5", commaDecimal()), 2650.5);
  EXPECT_EQ(TryStrToFloat("2650.5", commaDecimal()), std::nullopt);
}

TEST(FloatToStr, GeneralFormHasFifteenDigitsAndNoTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100000, "100000"},
      {0, "0"},
      {-0.0, "0"},
      {2650.5, "2650.5"},
      {-1234.5, "-1234.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {18550.000000000004, "18550"},
      {2650.666666666667, "2650.66666666667"},
      {123456789012345.6, "123456789012346"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {-1.5e20, "-1.5E20"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00009, "9E-5"},
      {1.25e-7, "1.25E-7"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  // Values are rounded to 15 significant digits and trailing zeros are dropped, so 0.1 + 0.2
  // prints 0.3. Exponent form starts where the integer part would need more than 15 digits:
  // 999999999999999.9 rounds up to 16 digits and prints 1E15. It is also used below 0.0001, so
  // 0.00009 gives 9E-5. Negative zero prints 0.
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value, kDefault), c.text) << c.text;
  // The separator from the settings is used in exponent form as well.
  EXPECT_EQ(FloatToStr(2650.5, commaDecimal()), "2650,5");
  EXPECT_EQ(FloatToStr(1.5e20, commaDecimal()), "1,5E20");
}

TEST(FloatToStr, TextReadsBackToTheSameFifteenDigitValue) {
  for (const double value : {2650.3, -0.05, 123.456789012345, 1e-4, 98765.4321}) {
    // These values have at most 15 significant digits, so their text parses back to the same
    // double.
    EXPECT_EQ(StrToFloat(FloatToStr(value, kDefault), kDefault), value) << value;
  }
}

TEST(FormatFixed, RoundsTheExactBinaryValueLikeTheCLibrary) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2650.4, 0, "2650"},
      {2650.5, 0, "2650"},  // an exact half goes to the even neighbour
      {2651.5, 0, "2652"},
      {2650.6, 0, "2651"},
      {252.5, 1, "252.5"},
      {0, 1, "0.0"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {2.675, 2, "2.67"},  // stored just below 2.675
      {18550.000000000004, 2, "18550.00"},
      {-12.3456, 2, "-12.35"},
      {-0.001, 2, "0.00"},  // no minus sign on a zero text
      {-0.4, 0, "0"},
      {1e20, 0, "100000000000000000000"},
      {kNaN, 2, "NAN"},
      {-kInf, 1, "-INF"},
  };
  // Rounding works on the exact binary value with ties to even: 2650.5 gives 2650 but 2651.5 gives
  // 2652, and 2.675, stored slightly below, gives 2.67. A result that reads as zero has no minus
  // sign, and large values print all their integer digits.
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, kDefault), c.text) << c.text;
  EXPECT_EQ(FormatFixed(0.5, 2, commaDecimal()), "0,50");
}

TEST(FormatFloat, AxisPatternGroupsThousandsAndKeepsUpToThreeDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2600, "2,600"},
      {2612.5, "2,612.5"},
      {0.0001, "0"},
      {-0.0001, "0"},
      {0, "0"},
      {123, "123"},
      {1234, "1,234"},
      {1234567.891, "1,234,567.891"},
      {-1234567.8915, "-1,234,567.892"},
      {1.0005, "1.001"},  // half away from zero on the 15-digit decimal form
      {0.0005, "0.001"},
      {999.9996, "1,000"},
      {0.30000000000000004, "0.3"},
      {kNaN, "NAN"},
  };
  // Unlike FormatFixed, this rounds the 15-digit decimal form half away from zero, so 0.0005
  // becomes 0.001. A carry can add a group, as 999.9996 gives 1,000, and values that round to zero
  // lose their sign.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat("#,##0.###", c.value, kDefault), c.text) << c.text;
  // Grouping and decimal characters come from the settings, here a space and a comma.
  EXPECT_EQ(FormatFloat("#,##0.###", 1234.5, commaDecimal()), "1 234,5");
}

TEST(FormatFloat, OtherPatterns) {
  const struct {
    const char* pattern;
    double value;
    const char* text;
  } cases[] = {
      {"0.00", 3.14159, "3.14"},
      {"0.00", 3, "3.00"},
      {"0.0#", 2.5, "2.5"},
      {"0.0#", 2, "2.0"},
      {"000", 7, "007"},
      {"#.##", 0.5, ".5"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"'$'#,##0.00' USD'", 1234.5, "$1,234.50 USD"},
      {"0%", 12, "12%"},
      {"\"a;b\" 0", 4, "a;b 4"},
      {"", 2650.5, "2650.5"},
      {"n/a", 5, "n/a"},
  };
  // 0 forces a digit and # shows one only when needed, so #.## prints 0.5 as .5. Rounding is half
  // away from zero, so 2.5 and -2.5 under 0 give 3 and -3. Text in single or double quotes is
  // copied as is, a semicolon included, and % is copied without scaling 12. An empty pattern falls
  // back to the general form, and a pattern without placeholders prints only its text.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value, kDefault), c.text) << c.pattern;
}

TEST(FormatFloat, UnsupportedOrMalformedPatternsRaise) {
  for (const char* pattern : {"0.00E+00", "#;-#", "'abc", "0.0.0", "0 x 0"}) {
    // Exponent and multi-section patterns are refused, as are an unclosed quote, a second decimal
    // point and literal text between digit placeholders.
    EXPECT_THROW(FormatFloat(pattern, 1, kDefault), EConvertError) << pattern;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value, rounded;
  } cases[] = {
      {0.5, 0},     {1.5, 2},  {2.5, 2},         {3.5, 4},          {-1.5, -2},         {-2.5, -2},
      {-0.4, 0},    {2.4, 2},  {2.6, 3},         {26502.5, 26502},  {26507.5, 26508},
      {2.4999999999999996, 2}, {2.5000000000000004, 3}, {4503599627370497.0, 4503599627370497.0},
      {1e300, 1e300},
  };
  // Only exact halves tie, so 2.4999999999999996 goes down and 2.5000000000000004 goes up. From
  // 2^52 on a double has no fraction bits, so 4503599627370497 and 1e300 come back unchanged.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
}

// The plain definition by floor and parity, as a reference: the result must agree bit for bit
// (the sign of zero included) at the edges where doubles stop having fraction bits, at halves,
// for tiny and huge values, infinities, and across random bit patterns.
double FloorBasedRoundHalfEven(double value) {
  // Infinities and NaN pass through unrounded.
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  // At a tie the even neighbour is chosen by the parity of the floor: for -2.5 the floor is -3,
  // fmod gives -1, and so the result is -2. For -0.4 the result is -1 + 1, a positive zero, which
  // RoundHalfEven must reproduce.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  // Copying the bytes lets the test tell +0 from -0, which compare equal as doubles.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(RoundHalfEven, AgreesBitForBitWithTheFloorBasedDefinition) {
  // 2^52, the smallest magnitude at which every double is an integer.
  constexpr double kTwo52 = 4503599627370496.0;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0, 0.5, 0.49999999999999994, 0.5000000000000001, 1.0, 1.5, 2.5,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(), kInf, kTwo52 - 1.5, kTwo52 - 0.5, kTwo52 - 1,
                                kTwo52, kTwo52 + 1, kTwo52 + 2, 2 * kTwo52 + 2, 1e300};
  for (double v : {kTwo52, 2 * kTwo52, 1.0, 0.5})
    for (double w = v, i = 0; i < 4; ++i, w = std::nextafter(w, 0.0)) values.push_back(w);
  // A fixed seed makes the random cases the same on every run.
  std::mt19937_64 random(14);
  for (int i = 0; i < 20000; ++i) {
    // Raw bit patterns cover every exponent, including subnormals, infinities and NaNs.
    std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
    // An integer below 4096 scaled down by up to 2^-11 gives many exact halves and quarters.
    values.push_back(std::ldexp(double(random() % 4096), -int(random() % 12)));  // halves, quarters...
  }
  const std::size_t count = values.size();
  // Negating every collected value tests both signs.
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  for (double v : values) {
    // NaN bit patterns need not match, so NaN is only checked to stay NaN, after the loop.
    if (std::isnan(v)) continue;
    ASSERT_EQ(BitsOf(RoundHalfEven(v)), BitsOf(FloorBasedRoundHalfEven(v))) << v;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(-kNaN)));
}

// Builds a date and time field by field and leaves dayOfWeek as constructed, which is why decoded
// values clear it before they are compared.
wm::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  wm::DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.millisecond = ms;
  return t;
}

TEST(DayNumber, CountsDaysFrom18991230WithTimeAsFraction) {
  const struct {
    wm::DateTime dateTime;
    double dayNumber;
  } cases[] = {
      {at(1899, 12, 30), 0},
      {at(1899, 12, 31), 1},
      {at(1900, 1, 1), 2},
      {at(1900, 3, 1), 61},
      {at(1970, 1, 1), 25569},
      {at(2000, 1, 1), 36526},
      {at(2024, 2, 29, 18), 45351.75},
      {at(2026, 12, 12, 12), 46368.5},
      {at(1899, 12, 29, 6), -1.25},  // the fraction still counts forward from midnight
      {at(1, 1, 1), -693593},
      {at(9999, 12, 31), 2958465},
  };
  // Day 0 is 1899-12-30 and the time is a fraction of a day, so 18:00 adds .75. Before day 0 the
  // fraction still adds to the magnitude, so 1899-12-29 06:00 is -1.25 and not -0.75. The range
  // runs from 0001-01-01 at -693593 to 9999-12-31 at 2958465, and each value must also decode back
  // to its date.
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToDayNumber(c.dateTime), c.dayNumber) << c.dayNumber;
    wm::DateTime decoded = DayNumberToDateTime(c.dayNumber);
    // Decoding fills in the weekday, which the expected values do not set.
    decoded.dayOfWeek = 0;
    EXPECT_EQ(decoded, c.dateTime) << c.dayNumber;
  }
}

TEST(DayNumber, DecodingRoundsToTheMillisecondAndFillsTheWeekday) {
  const wm::DateTime t = DayNumberToDateTime(DateTimeToDayNumber(at(2026, 12, 15, 10, 20, 37, 913)));
  EXPECT_EQ(t.millisecond, 913);
  EXPECT_EQ(t.second, 37);
  EXPECT_EQ(t.dayOfWeek, 2);  // a Tuesday
  // Decoding rounds to the nearest millisecond and carries into the date, so this value rounds up
  // to midnight of day 45001.
  const wm::DateTime almostMidnight = DayNumberToDateTime(45000.9999999999);
  EXPECT_EQ(almostMidnight, DayNumberToDateTime(45001));
}

TEST(DayNumber, MatchesTheClocksLocalTime) {
  const wm::VirtualClock clock(1797330037913, 480);  // 2026-12-15T10:20:37.913Z, local = UTC+8
  // Day 25569 is 1970-01-01. The 480-minute offset is added in milliseconds before dividing by the
  // 86400000 milliseconds of a day.
  const double expected = 25569 + (1797330037913 + 480 * 60000) / 86400000.0;
  EXPECT_NEAR(DateTimeToDayNumber(clock.localTime()), expected, 1e-9);
}

TEST(DayNumber, OutOfRangeValuesRaise) {
  for (const wm::DateTime& t : {at(2023, 2, 29), at(2026, 13, 1), at(2026, 0, 1), at(0, 1, 1), at(10000, 1, 1),
                                at(2026, 1, 1, 24), at(2026, 1, 1, 0, 60), at(2026, 1, 1, 0, 0, 0, 1000)}) {
    // A leap day in a non-leap year, month 0 or 13, years outside 1 to 9999, hour 24, minute 60
    // and millisecond 1000 are all rejected.
    EXPECT_THROW(DateTimeToDayNumber(t), EConvertError) << t.year << "-" << t.month << "-" << t.day;
  }
  for (const double v : {kNaN, kInf, -kInf, 2958466.0, -693594.0, 1e300}) {
    // Day numbers just outside the range, NaN and the infinities cannot be decoded.
    EXPECT_THROW(DayNumberToDateTime(v), EConvertError) << v;
  }
}

TEST(FormatDateTime, Patterns) {
  const double when = DateTimeToDayNumber(at(2026, 3, 5, 7, 8, 9, 45));
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"yyyy/m/d", "2026/3/5"},
      {"yy-mm-dd", "26-03-05"},
      {"YYYY.MM.DD", "2026.03.05"},
      {"h:nn", "7:08"},
      {"hh:nn:ss.zzz", "07:08:09.045"},
      {"s z", "9 45"},
      {"'at' h", "at 7"},
      {"d \"of\" m", "5 of 3"},
      {"yyyy年m月d日", "2026年3月5日"},
  };
  // Pattern letters are read without regard to case. A single letter prints without padding and a
  // doubled one pads to two digits, with nn for minutes, zzz for milliseconds and yy for the last
  // two digits of the year. Quoted text and other characters are copied as they stand.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, when, kDefault), c.text) << c.pattern;

  FormatSettings settings;
  settings.DateSeparator = '-';
  settings.TimeSeparator = '.';
  // In a pattern, / becomes the date separator and : the time separator from the settings.
  EXPECT_EQ(FormatDateTime("yyyy/m/d h:nn", when, settings), "2026-3-5 7.08");
  // An unclosed quote raises.
  EXPECT_THROW(FormatDateTime("'open", when, kDefault), EConvertError);
}

TEST(FormatDateTime, ShortDateAndTimeUseTheSettings) {
  const double when = DateTimeToDayNumber(at(2026, 12, 15, 16, 5));
  // The short forms format with the settings' ShortDateFormat and ShortTimeFormat.
  EXPECT_EQ(ShortDateText(when, kDefault), "2026/12/15");
  EXPECT_EQ(ShortTimeText(when, kDefault), "16:05");
  FormatSettings settings;
  settings.ShortDateFormat = "dd/mm/yyyy";
  settings.ShortTimeFormat = "hh:nn:ss";
  settings.DateSeparator = '.';
  // The separator substitution applies here too, so dd/mm/yyyy with '.' gives 15.12.2026.
  EXPECT_EQ(ShortDateText(when, settings), "15.12.2026");
  EXPECT_EQ(ShortTimeText(when, settings), "16:05:00");
}

}  // namespace
}  // namespace dz::fw
