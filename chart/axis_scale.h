#pragma once
// The arithmetic of an axis: its working range and pixel span during one paint, the mapping
// between values and pixels, and the choice of a label step (increment) for values and dates.
#include <array>

namespace dz::chart {

// The smallest label step of a value axis.
constexpr double SmallestIncrement = 1e-12;
// Pixels beyond this (either sign) are clamped, so far-off values never overflow an int.
constexpr int PixelLimit = 67108863;

// Label steps of date-time axes, in days, numbered 0 to 26.
namespace dts {
constexpr double OneSecond = 1.0 / 86400;
constexpr double OneMinute = 60 * OneSecond;
constexpr double OneHour = 60 * OneMinute;
constexpr double OneDay = 1;
constexpr double OneWeek = 7;
constexpr double HalfMonth = 15;
constexpr double OneMonth = 30;
constexpr double OneYear = 365;
}  // namespace dts
constexpr std::array<double, 27> DateTimeSteps = {
    dts::OneSecond / 1e6, dts::OneSecond / 1000, dts::OneSecond, 5 * dts::OneSecond, 10 * dts::OneSecond,
    15 * dts::OneSecond,  30 * dts::OneSecond,   dts::OneMinute, 5 * dts::OneMinute, 10 * dts::OneMinute,
    15 * dts::OneMinute,  30 * dts::OneMinute,   dts::OneHour,   2 * dts::OneHour,   6 * dts::OneHour,
    12 * dts::OneHour,    dts::OneDay,           2.0,            3.0,                dts::OneWeek,
    dts::HalfMonth,       dts::OneMonth,         60.0,           90.0,               120.0,
    182.0,                dts::OneYear};
// Step numbers with a meaning of their own.
constexpr int dtOneDay = 16;
constexpr int dtOneWeek = 19;
constexpr int dtHalfMonth = 20;
constexpr int dtOneMonth = 21;
constexpr int dtTwoMonths = 22;
constexpr int dtThreeMonths = 23;
constexpr int dtFourMonths = 24;
constexpr int dtSixMonths = 25;
constexpr int dtOneYear = 26;
constexpr int dtNone = 27;

// The nearest integer, halves to the even neighbour.
int RoundPixel(double value);

// The next step of the 1-2-5 sequence above x: 0.37 -> 0.5, 3.7 -> 5, 7 -> 10, 10 -> 20.
double NextNiceStep(double x);
// The date-time step after the largest step x reaches; one year when x is below every step.
double NextDateTimeStep(double x);
// The number of the date-time step within a microsecond of x, dtNone when there is none.
int FindDateTimeStep(double x);

// Label steps for `maxLabels` (at least 1) labels over a range of `range`.
// Values: at least `wanted` (when above 0), stepped up the 1-2-5 sequence until the labels fit
// (only when `labelsSeparation` > 0); `atLeastOne` makes the step at least 1 (a series along the
// axis has no more points than labels).
double ValueIncrement(double range, int maxLabels, double wanted, int labelsSeparation, bool atLeastOne);
// Dates: from `wanted` (or one microsecond) up the date-time steps until the labels fit.
double DateTimeIncrement(double range, int maxLabels, double wanted);

// The working range and pixel span of an axis during one paint, and the mapping between them.
class TAxisScale {
 public:
  TAxisScale(bool horizontal, bool inverted) : fHorizontal(horizontal), fInverted(inverted) {}

  void SetInverted(bool value) { fInverted = value; }
  bool Horizontal() const { return fHorizontal; }
  bool Inverted() const { return fInverted; }

  void SetRange(double minimum, double maximum);
  void SetSpan(int startPixel, int endPixel);

  double WorkMinimum() const { return fWorkMinimum; }
  double WorkMaximum() const { return fWorkMaximum; }
  double WorkRange() const { return fWorkRange; }
  bool RangeIsZero() const { return fRangeIsZero; }
  int StartPixel() const { return fStartPixel; }
  int EndPixel() const { return fEndPixel; }
  int PixelLength() const { return fEndPixel - fStartPixel; }
  int CenterPixel() const { return (fStartPixel + fEndPixel) / 2; }

  // Values grow rightwards on horizontal axes and upwards on vertical ones (the other way when
  // inverted); a zero range maps everything to the centre; the result is clamped to PixelLimit.
  int ValueToPixel(double value) const;
  // 0 when the span is shorter than one pixel.
  double PixelToValue(int pixel) const;

  // Widens the range so that the values keep `startMargin` pixels free at the start of the span
  // and `endMargin` at its end.
  void WidenForMargins(int startMargin, int endMargin);

 private:
  void UpdatePixelsPerUnit();

  bool fHorizontal;
  bool fInverted;
  double fWorkMinimum = 0;
  double fWorkMaximum = 0;
  double fWorkRange = 0;
  bool fRangeIsZero = true;
  int fStartPixel = 0;
  int fEndPixel = 0;
  double fPixelsPerUnit = 0;
};

}  // namespace dz::chart
