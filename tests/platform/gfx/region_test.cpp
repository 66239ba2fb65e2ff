/*
 * Checks Region's set operations, canonical layout, bounds, offset, hit tests and construction
 * from a bitmap against simple references. Hand-built cases compare united, intersected,
 * subtracted and xored pixel by pixel with the matching boolean rule, using contains. A randomized
 * test builds regions from up to six rectangles and renders inputs and results into a Mask pixel
 * grid. It checks each result against the boolean rule and against expectCanonical, which enforces
 * the band layout of rects(). Because the layout is canonical, identities between operations can
 * be checked with plain region equality.
 */
#include "platform/gfx/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace dz::gfx {
namespace {

// Counts the pixels of a region by brute force over a window, for invariant checks.
int pixelCount(const Region& r, const Rect& window) {
  // Each contains() result is a bool added as 0 or 1.
  int n = 0;
  // The window is half-open, so its right column and bottom row are not counted.
  for (int y = window.top; y < window.bottom; ++y)
    for (int x = window.left; x < window.right; ++x) n += r.contains(Point{x, y});
  return n;
}

TEST(Region, SetOperationsMatchPixelwiseLogic) {
  // Two disjoint squares; b is a thin strip that crosses the gap and overlaps both, so every
  // operation yields several pieces.
  const Region a = Region(Rect{0, 0, 10, 10}).united(Region(Rect{20, 5, 30, 15}));
  const Region b = Region(Rect{5, 5, 25, 8});
  // Reaches two pixels beyond every rectangle on each side, so edges and outside pixels are
  // checked too.
  const Rect window{-2, -2, 32, 18};
  const Region u = a.united(b), i = a.intersected(b), d = a.subtracted(b), x = a.xored(b);
  for (int y = window.top; y < window.bottom; ++y)
    for (int px = window.left; px < window.right; ++px) {
      const bool inA = a.contains(Point{px, y}), inB = b.contains(Point{px, y});
      ASSERT_EQ(u.contains(Point{px, y}), inA || inB) << px << "," << y;
      ASSERT_EQ(i.contains(Point{px, y}), inA && inB) << px << "," << y;
      ASSERT_EQ(d.contains(Point{px, y}), inA && !inB) << px << "," << y;
      ASSERT_EQ(x.contains(Point{px, y}), inA != inB) << px << "," << y;
    }
  // Area is conserved: |A ∪ B| = |A| + |B| - |A ∩ B|.
  EXPECT_EQ(pixelCount(u, window), pixelCount(a, window) + pixelCount(b, window) - pixelCount(i, window));
}

// Equal pixel sets built in different orders must compare equal.
TEST(Region, CanonicalFormMakesEqualSetsEqual) {
  // The same L-shape built two ways.
  const Region a = Region(Rect{0, 0, 10, 5}).united(Region(Rect{0, 5, 5, 10}));
  const Region b = Region(Rect{0, 0, 5, 10}).united(Region(Rect{5, 0, 10, 5}));
  EXPECT_EQ(a, b);
  // Touching rectangles merge into one.
  EXPECT_EQ(Region(Rect{0, 0, 5, 5}).united(Region(Rect{5, 0, 10, 5})), Region(Rect{0, 0, 10, 5}));
  // Removing every pixel must compare equal to a default-constructed Region.
  EXPECT_EQ(Region(Rect{0, 0, 10, 10}).subtracted(Region(Rect{0, 0, 10, 10})), Region());
}

TEST(Region, BoundsOffsetAndEmptyRects) {
  const Region r = Region(Rect{1, 2, 3, 4}).united(Region(Rect{10, 20, 11, 21}));
  EXPECT_EQ(r.bounds(), (Rect{1, 2, 11, 21}));
  // Offset moves every edge: left 1+5=6, top 2-2=0, right 11+5=16, bottom 21-2=19.
  EXPECT_EQ(r.offset(5, -2).bounds(), (Rect{6, 0, 16, 19}));
  // A rectangle of zero width, with left and right both 5, makes an empty region.
  EXPECT_TRUE(Region(Rect{5, 5, 5, 10}).isEmpty());
  // {0,0,2,3} covers pixel (1,2), the first pixel of the first rectangle.
  EXPECT_TRUE(r.intersects(Rect{0, 0, 2, 3}));
  // Columns 3 to 9 lie between the first rectangle's right edge 3 and the second's left edge 10,
  // so touching edges do not count as intersecting.
  EXPECT_FALSE(r.intersects(Rect{3, 0, 10, 20}));
}

TEST(Region, FromBitmapLeavesOutKeyColourWithTolerance) {
  Bitmap bmp(4, 2, makePixel(10, 20, 30));
  bmp.setPixel(0, 0, makePixel(255, 0, 255));
  bmp.setPixel(1, 0, makePixel(255, 1, 255));  // tolerated as key
  bmp.setPixel(2, 0, makePixel(255, 2, 255));  // not key
  bmp.setPixel(3, 1, makePixel(254, 0, 255));  // not key
  // The origin {100, 50} places bitmap pixel (x, y) at (100 + x, 50 + y) in the region.
  const Region r = Region::fromBitmap(bmp, {100, 50});
  EXPECT_FALSE(r.contains(Point{100, 50}));
  EXPECT_FALSE(r.contains(Point{101, 50}));
  EXPECT_TRUE(r.contains(Point{102, 50}));
  EXPECT_TRUE(r.contains(Point{103, 51}));
  // Eight bitmap pixels, minus the two at (0,0) and (1,0) taken as key, leave six.
  EXPECT_EQ(pixelCount(r, {90, 40, 110, 60}), 6);
  EXPECT_TRUE(Region::fromBitmap(Bitmap()).isEmpty());
}

// A region as a pixel mask over a small grid: the reference the banded operations are checked
// against.
class Mask {
 public:
  // 40 columns by 32 rows, from (-4, -4) up to but excluding (36, 28); pixels outside it are not
  // compared.
  static constexpr Rect kGrid{-4, -4, 36, 28};

  // Samples contains() once per grid pixel, so a Mask fixes a region's pixels for later
  // comparison.
  explicit Mask(const Region& r) : bits_(std::size_t(kGrid.width() * kGrid.height())) {
    for (int y = kGrid.top; y < kGrid.bottom; ++y)
      for (int x = kGrid.left; x < kGrid.right; ++x) set(x, y, r.contains(Point{x, y}));
  }
  bool at(int x, int y) const { return bits_[index(x, y)]; }
  void set(int x, int y, bool v) { bits_[index(x, y)] = v; }

 private:
  // Row-major offset from the grid origin: (-4, -4) gives 0, and (35, 27) gives 31 × 40 + 39 =
  // 1279, the last of 1280 bits.
  static std::size_t index(int x, int y) { return std::size_t((y - kGrid.top) * kGrid.width() + x - kGrid.left); }
  std::vector<bool> bits_;
};

// The rules every region keeps: bands top to bottom, spans left to right with gaps between,
// and no two touching bands with the same spans.
void expectCanonical(const Region& r) {
  const auto& rects = r.rects();
  std::size_t previousBand = 0, band = 0;
  bool hasPrevious = false;
  // band is the index of a band's first rectangle; end becomes one past its last, found by
  // scanning for the same top.
  while (band < rects.size()) {
    std::size_t end = band;
    while (end < rects.size() && rects[end].top == rects[band].top) ++end;
    for (std::size_t k = band; k < end; ++k) {
      ASSERT_FALSE(rects[k].isEmpty());
      ASSERT_EQ(rects[k].bottom, rects[band].bottom);
      if (k > band) {
        // Strictly less, so spans must leave at least one pixel of gap; touching spans should have
        // been joined into one.
        ASSERT_LT(rects[k - 1].right, rects[k].left) << "spans touch or overlap";
      }
    }
    if (hasPrevious) {
      ASSERT_LE(rects[previousBand].bottom, rects[band].top) << "bands out of order";
      // Bands count as equal when they hold the same number of spans with pairwise equal left and
      // right edges.
      bool same = band - previousBand == end - band;
      for (std::size_t k = 0; same && k < end - band; ++k)
        same = rects[previousBand + k].left == rects[band + k].left && rects[previousBand + k].right == rects[band + k].right;
      // Equal bands are an error only when they touch, since they could then form one taller band.
      ASSERT_FALSE(same && rects[previousBand].bottom == rects[band].top) << "touching equal bands not merged";
    }
    previousBand = band;
    hasPrevious = true;
    band = end;
  }
  Rect box;
  // bounds() must equal the union of all rectangles, grown from a default Rect.
  for (const Rect& q : rects) box = box.united(q);
  EXPECT_EQ(r.bounds(), box);
}

Region randomRegion(std::mt19937& rng) {
  // A count of zero gives empty regions, and a size of zero gives empty rectangles, so both kinds
  // of input occur.
  std::uniform_int_distribution<int> count(0, 6), coord(-2, 30), size(0, 12);
  std::vector<Region> parts;
  // y is scaled by 3/4 for the shorter grid: coord 30 becomes 22, and -2 becomes -1 because
  // integer division truncates toward zero.
  for (int n = count(rng); n > 0; --n) parts.emplace_back(Rect::fromSize(coord(rng), coord(rng) * 3 / 4, size(rng), size(rng)));
  return Region::unionOf(parts);
}

TEST(Region, RandomOperationsMatchAPixelMask) {
  struct Operation {
    const char* name;
    std::function<Region(const Region&, const Region&)> apply;
    std::function<bool(bool, bool)> keeps;
  };
  const std::vector<Operation> operations = {
      {"union", [](const Region& a, const Region& b) { return a.united(b); }, [](bool a, bool b) { return a || b; }},
      {"intersect", [](const Region& a, const Region& b) { return a.intersected(b); }, [](bool a, bool b) { return a && b; }},
      {"subtract", [](const Region& a, const Region& b) { return a.subtracted(b); }, [](bool a, bool b) { return a && !b; }},
      {"xor", [](const Region& a, const Region& b) { return a.xored(b); }, [](bool a, bool b) { return a != b; }},
  };
  // A fixed seed draws the same regions on every run, so a failing round can be reproduced.
  std::mt19937 rng(20261213);
  for (int round = 0; round < 400; ++round) {
    const Region a = randomRegion(rng), b = randomRegion(rng);
    const Mask ma(a), mb(b);
    for (const Operation& op : operations) {
      SCOPED_TRACE(testing::Message() << op.name << " round " << round);
      const Region result = op.apply(a, b);
      // The layout is checked before the pixels, so a result with correct pixels but a wrong
      // layout still fails.
      expectCanonical(result);
      const Mask got(result);
      for (int y = Mask::kGrid.top; y < Mask::kGrid.bottom; ++y)
        for (int x = Mask::kGrid.left; x < Mask::kGrid.right; ++x)
          ASSERT_EQ(got.at(x, y), op.keeps(ma.at(x, y), mb.at(x, y))) << "at " << x << "," << y;
    }
    // The same pixels built another way give the same rectangles.
    EXPECT_EQ(a.united(b), b.united(a));
    // Exact equality checks the layout too: (A − B) ∪ (A ∩ B) has A's pixels, so it must have A's
    // rectangles.
    EXPECT_EQ(a.subtracted(b).united(a.intersected(b)), a);
    EXPECT_EQ(a.xored(b), a.united(b).subtracted(a.intersected(b)));
  }
}

TEST(Region, EdgeCasesOfOperations) {
  const Region empty;
  const Region box(Rect{0, 0, 10, 10});
  const Region right(Rect{10, 0, 20, 10});  // touches box on its right edge
  const Region below(Rect{0, 10, 10, 20});  // touches box on its bottom edge
  const Region inner(Rect{2, 2, 8, 8});
  struct Case {
    const char* what;
    Region got, want;
  };
  const Case cases[] = {
      {"union with nothing", box.united(empty), box},
      {"nothing with union", empty.united(box), box},
      {"intersect with nothing", box.intersected(empty), empty},
      {"subtract nothing", box.subtracted(empty), box},
      {"subtract from nothing", empty.subtracted(box), empty},
      {"xor with nothing", empty.xored(box), box},
      {"xor with itself", box.xored(box), empty},
      {"touching sideways merge", box.united(right), Region(Rect{0, 0, 20, 10})},
      {"touching vertically merge", box.united(below), Region(Rect{0, 0, 10, 20})},
      {"touching do not intersect", box.intersected(right), empty},
      {"touching subtract leaves all", box.subtracted(below), box},
      {"inside is kept by union", box.united(inner), box},
      {"inside is the intersection", box.intersected(inner), inner},
      {"covered subtracts to nothing", inner.subtracted(box), empty},
      {"hole then filled", box.subtracted(inner).united(inner), box},
      {"ring xor", box.xored(inner), box.subtracted(inner)},
      {"separate pieces joined by a bridge",
       Region(Rect{0, 0, 4, 4}).united(Region(Rect{6, 0, 10, 4})).united(Region(Rect{4, 0, 6, 4})),
       Region(Rect{0, 0, 10, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectCanonical(c.got);
    EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(c.got.bounds(), c.want.bounds());
  }
  const Region ring = box.subtracted(inner);
  // Rows 0–2 hold one span, rows 2–8 two spans (0–2 and 8–10), and rows 8–10 one span: three bands
  // holding four rectangles.
  EXPECT_EQ(ring.rects().size(), 4u);  // top, left and right of the hole, bottom
  EXPECT_FALSE(ring.contains(Point{5, 5}));
  EXPECT_TRUE(ring.contains(Point{1, 5}));
  // {3,3,7,7} lies wholly inside the hole {2,2,8,8}.
  EXPECT_FALSE(ring.intersects(Rect{3, 3, 7, 7}));
  // {7,7,9,9} reaches column 8 and row 8, which belong to the ring.
  EXPECT_TRUE(ring.intersects(Rect{7, 7, 9, 9}));
  EXPECT_EQ(Region::unionOf({}), empty);
  // Empty members add nothing, so the result must equal the chained union of the others.
  EXPECT_EQ(Region::unionOf({box, empty, right, below}), box.united(right).united(below));
}

}  // namespace
}  // namespace dz::gfx
