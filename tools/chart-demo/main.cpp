// chart-demo OUT.png: paints the game's futures chart with 149 daily candles and its two moving
// averages into a bitmap and writes it as a PNG.
#include <cstdio>
#include <exception>

#include "framework/convert.h"
#include "game/market.h"
#include "platform/gfx/png.h"
#include "ui/game_chart.h"

int main(int argc, char** argv) {
  using namespace dz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: chart-demo OUT.png\n");
    return 2;
  }
  try {
    gfx::FontEngine fonts;
    ui::GameChart game(fonts);
    // The skin gives every panel its background colour.
    game.chart.SetColor(gfx::makeColorRef(224, 224, 224));
    game.Fill(game::FuturesWalk(149), fw::DateTimeToDayNumber({2018, 3, 1}));

    gfx::Bitmap picture(game.chart.Width(), game.chart.Height());
    gfx::DeviceContext dc(picture, nullptr, &fonts);
    game.chart.Paint(dc);
    gfx::writePngFile(picture, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chart-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
