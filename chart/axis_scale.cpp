/*
 * Rounds values to pixels, steps label increments up the 1-2-5 sequence and the date-time table
 * until the labels fit, and maps between a value range and a pixel span for TAxisScale. SetRange
 * and SetSpan both refresh the cached pixels per unit that ValueToPixel uses, while PixelToValue
 * divides by the span directly. WidenForMargins relies on this: it shrinks the span, reads back
 * the values at the old ends and restores the span with that wider range.
 */
#include "chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/convert.h"

namespace dz::chart {

int RoundPixel(double value) {
  constexpr double limit = std::numeric_limits<int>::max();
  // Clamping to int's range keeps the conversion defined for huge or infinite values.
  return int(std::clamp(fw::RoundHalfEven(value), -limit, limit));
}

double NextNiceStep(double x) {
  if (!(x > 0)) return SmallestIncrement;  // zero, negative or not a number
  if (std::isinf(x)) return x;
  // Scales into [1, 10) by powers of ten: 37 gives 10 * next(3.7) = 50, and 0.37 gives 0.1 *
  // next(3.7) = 0.5.
  if (x >= 10) return 10 * NextNiceStep(x * 0.1);
  if (x < 1) return 0.1 * NextNiceStep(x * 10);
  if (x < 2) return 2;
  if (x < 5) return 5;
  return 10;
}

double NextDateTimeStep(double x) {
  // Searched downwards, so six months or more gives one year, and 1.5 days first passes one day
  // and gives two days.
  for (int i = dtSixMonths; i >= 0; --i)
    if (x >= DateTimeSteps[std::size_t(i)]) return DateTimeSteps[std::size_t(i) + 1];
  return dts::OneYear;
}

int FindDateTimeStep(double x) {
  for (int i = dtOneYear; i >= 0; --i)
    if (std::abs(x - DateTimeSteps[std::size_t(i)]) < DateTimeSteps[0]) return i;
  return dtNone;
}

double ValueIncrement(double range, int maxLabels, double wanted, int labelsSeparation, bool atLeastOne) {
  double step;
  if (wanted > 0) {
    step = wanted;
  } else if (range == 0) {
    step = 1;
  } else {
    // Without a wanted step the range is split into maxLabels+1 parts: range 100 with 9 labels
    // starts at 10.
    step = std::abs(range) / (maxLabels + 1);
    if (atLeastOne) step = std::max(step, 1.0);
  }
  // Each pass counts the steps that fit and moves one 1-2-5 step up while too many do: range 100,
  // at most 4 labels, start 10 gives 10 labels, then step 20 gives 5, then step 50 gives 2 and
  // stops.
  if (labelsSeparation > 0) {
    double labels = maxLabels + 1;
    do {
      const double fit = range / step;
      // Ratios beyond int's range are not rounded; the step is simply raised.
      if (std::abs(fit) < 2147483647) {
        labels = fw::RoundHalfEven(fit);
        if (labels > maxLabels) step = NextNiceStep(step);
      } else {
        step = NextNiceStep(step);
      }
    } while (labels > maxLabels && step <= range && std::isfinite(step));
  }
  // A step that ran to infinity gives the range itself.
  if (!std::isfinite(step)) return range;
  return std::max(SmallestIncrement, step);
}

double DateTimeIncrement(double range, int maxLabels, double wanted) {
  double step = std::max(wanted, DateTimeSteps[0]);
  // The start step is raised so that at most a million steps fit the range.
  if (range / step > 1000000) step = range / 1000000;
  // A range that is not finite never fits: the step runs up to infinity and the loop ends there.
  while (fw::RoundHalfEven(range / step) > maxLabels) {
    if (step >= dts::OneYear)
      step *= 2;
    else if (step >= dts::OneSecond)
      step = NextDateTimeStep(step);
    else
      step = NextNiceStep(step);
  }
  return std::max(step, DateTimeSteps[0]);
}

// ---- TAxisScale -----------------------------------------------------------------------------

void TAxisScale::SetRange(double minimum, double maximum) {
  fWorkMinimum = minimum;
  fWorkMaximum = maximum;
  fWorkRange = maximum - minimum;
  fRangeIsZero = fWorkRange == 0;
  UpdatePixelsPerUnit();
}

void TAxisScale::SetSpan(int startPixel, int endPixel) {
  fStartPixel = startPixel;
  fEndPixel = endPixel;
  UpdatePixelsPerUnit();
}

void TAxisScale::UpdatePixelsPerUnit() {
  // With a zero range the old factor stays; ValueToPixel then returns the centre without using it.
  if (!fRangeIsZero) fPixelsPerUnit = PixelLength() / fWorkRange;
}

int TAxisScale::ValueToPixel(double value) const {
  if (fRangeIsZero) return CenterPixel();
  const double offset = (value - fWorkMinimum) * fPixelsPerUnit;
  const bool fromStart = fHorizontal != fInverted;
  const double pixel = fromStart ? fStartPixel + offset : fEndPixel - offset;
  if (pixel > PixelLimit) return PixelLimit;
  if (pixel < -PixelLimit) return -PixelLimit;
  // NaN fails both clamps above, so it is caught here and mapped to the centre.
  if (std::isnan(pixel)) return CenterPixel();
  return RoundPixel(pixel);
}

double TAxisScale::PixelToValue(int pixel) const {
  if (PixelLength() < 1) return 0;
  const double offset = double(fInverted ? fEndPixel - pixel : pixel - fStartPixel) * fWorkRange / PixelLength();
  return fHorizontal ? fWorkMinimum + offset : fWorkMaximum - offset;
}

void TAxisScale::WidenForMargins(int startMargin, int endMargin) {
  const int start = fStartPixel;
  const int end = fEndPixel;
  SetSpan(start + startMargin, end - endMargin);
  // The old ends read through the shrunken span lie beyond the range: span 0..100, range 0..10 and
  // margins 10 give span 10..90, and pixels 0 and 100 read -1.25 and 11.25 on a horizontal axis.
  const double a = PixelToValue(start);
  const double b = PixelToValue(end);
  SetSpan(start, end);
  SetRange(std::min(a, b), std::max(a, b));
}

}  // namespace dz::chart
