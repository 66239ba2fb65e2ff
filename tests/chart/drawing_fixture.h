#pragma once
// Support for tests that paint charts: one font engine per test suite, painting a chart into a
// fresh bitmap, and reading pixels as chart colours.
#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"

namespace dz::chart::testing {

class ChartDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts = std::make_unique<gfx::FontEngine>(); }
  static void TearDownTestSuite() { fonts.reset(); }

  // The chart's paint message into a bitmap of the chart's size.
  static gfx::Bitmap Paint(TChart& chart) {
    gfx::Bitmap picture(chart.Width(), chart.Height());
    gfx::DeviceContext dc(picture, nullptr, fonts.get());
    chart.Paint(dc);
    return picture;
  }

  // The colour of a pixel, as the RGB colour value it was drawn with.
  static ColorRef ColorAt(const gfx::Bitmap& picture, int x, int y) {
    return gfx::rgbFromPixel(picture.pixel(x, y));
  }

  static inline std::unique_ptr<gfx::FontEngine> fonts;
};

}  // namespace dz::chart::testing
