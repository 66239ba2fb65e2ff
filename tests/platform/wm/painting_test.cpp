// Update regions, erase and paint messages, clipping of window painting, the default frame,
// window regions and the damage the host presents.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

constexpr gfx::ColorRef kRed = gfx::makeColorRef(255, 0, 0);
constexpr gfx::ColorRef kGreen = gfx::makeColorRef(0, 255, 0);
constexpr gfx::ColorRef kBlue = gfx::makeColorRef(0, 0, 255);
constexpr gfx::Pixel kRedPixel = gfx::pixelFromRgb(kRed);
constexpr gfx::Pixel kGreenPixel = gfx::pixelFromRgb(kGreen);
constexpr gfx::Pixel kBluePixel = gfx::pixelFromRgb(kBlue);

// Windows that have an entry in colors are painted solid in that colour on each WM_PAINT. Every
// other message, and any paint to a window without a colour, gets std::nullopt from the hook and
// is left unanswered by it.
class Painting : public WindowTest {
 protected:
  // Windows paint themselves in the colour given here.
  std::map<Hwnd, gfx::ColorRef> colors;
  Painting() {
    answer = [this](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
      if (m != WM_PAINT || !colors.contains(h)) return std::nullopt;
      paintSolid(ws, h, colors[h]);
      return 0;
    };
  }
  // Takes a new screenshot on every call, so each check sees the surface as it is at that moment.
  gfx::Pixel at(gfx::Point screen) { return host.screenshot().pixel(screen.x, screen.y); }
  gfx::Pixel desktop() const { return ws.settings().colors().pixel(gfx::SystemColor::Desktop); }
  gfx::Pixel systemPixel(gfx::SystemColor c) const { return ws.settings().colors().pixel(c); }
};

TEST_F(Painting, AChildNeverPaintsOutsideItsParentsClientArea) {
  const Hwnd parent = topLevel({100, 100, 400, 300});
  const gfx::Rect client = ws.clientRect(parent);
  // Child coordinates are relative to the parent's client area, so the child reaches 20 pixels
  // past that area on every side.
  const Hwnd kid = child(parent, {-20, -20, client.right + 20, client.bottom + 20});
  colors[kid] = kRed;
  host.processPending();
  {
    WindowDc whole = ws.getWindowDC(kid);  // the whole-window context is clipped the same way
    whole->fillRect({-1000, -1000, 1000, 1000}, kRed);
  }
  // The first and last client pixels must be red. The pixel one step up and to the left is the
  // frame, and (110,110) is the caption. (99,99) and (400,300) lie just outside the window
  // {100,100,400,300}, because right and bottom are exclusive.
  const gfx::Point clientOrigin = ws.clientToScreen(parent, {0, 0});
  EXPECT_EQ(at(clientOrigin), kRedPixel);
  EXPECT_EQ(at(clientOrigin + gfx::Point{client.right - 1, client.bottom - 1}), kRedPixel);
  EXPECT_NE(at(clientOrigin + gfx::Point{-1, -1}), kRedPixel);  // the frame
  EXPECT_NE(at({110, 110}), kRedPixel);                           // the caption
  EXPECT_EQ(at({99, 99}), desktop());
  EXPECT_EQ(at({400, 300}), desktop());
}

// A painter may drop or replace the clip of its context; it still cannot leave its window.
TEST_F(Painting, APainterThatRemovesOrReplacesTheClipStaysInsideItsWindow) {
  // Each widening is tried on a fresh parent, which is destroyed at the end of its pass so the
  // next pass starts from an empty desktop.
  const std::pair<const char*, std::function<void(gfx::DeviceContext&)>> widenings[] = {
      {"removeClip", [](gfx::DeviceContext& dc) { dc.removeClip(); }},
      {"setClipRegion", [](gfx::DeviceContext& dc) { dc.setClipRegion(gfx::Region(dc.target().bounds())); }},
      {"excludeClipRect", [](gfx::DeviceContext& dc) { dc.removeClip(); dc.excludeClipRect({0, 0, 1, 1}); }},
  };
  for (const auto& [name, widen] : widenings) {
    const Hwnd parent = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    const Hwnd kid = child(parent, {50, 50, 100, 100});
    colors[parent] = kGreen;
    host.processPending();
    // Clears the damage left by the first paint, so the check at the end sees only what the child
    // drew.
    ws.takeDamage(parent);
    {
      PaintInfo info;
      // The child must be invalid first so that beginPaint has a region to paint.
      ws.invalidateRect(kid);
      WindowDc dc = ws.beginPaint(kid, info);
      widen(dc.dc());
      // The closing brace ends the context before any pixel is read.
      dc->fillRect({-1000, -1000, 1000, 1000}, kRed);
    }
    // The child spans 50..99 on both axes. The three outside points are just before it, just after
    // it, and to its right, and all of them must keep the parent's green.
    EXPECT_EQ(at({51, 51}), kRedPixel) << name;
    EXPECT_EQ(at({99, 99}), kRedPixel) << name;
    for (gfx::Point outside : {gfx::Point{49, 49}, gfx::Point{100, 100}, gfx::Point{150, 60}}) {
      EXPECT_EQ(at(outside), kGreenPixel) << name << " at " << outside.x << "," << outside.y;
    }
    // The damage the painter caused is exactly the child's rectangle, whatever it did to its clip.
    EXPECT_EQ(ws.takeDamage(parent).bounds(), (gfx::Rect{50, 50, 100, 100})) << name;
    ws.destroyWindow(parent);
  }
}

TEST_F(Painting, ClipSiblingsKeepsALowerSiblingFromOverdrawingAHigherOne) {
  struct Case {
    std::uint32_t lowerStyle;
    gfx::Pixel overlap;
  };
  // With WS_CLIPSIBLINGS the overlap keeps the upper sibling's blue. Without it, the lower
  // sibling's later paint overwrites the overlap with green.
  for (const Case& c : {Case{WS_CLIPSIBLINGS, kBluePixel}, Case{0, kGreenPixel}}) {
    const Hwnd parent = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
    const Hwnd lower = child(parent, {10, 10, 110, 110}, c.lowerStyle);
    const Hwnd upper = child(parent, {60, 60, 160, 160});
    // Raises the upper sibling explicitly, so it is highest whatever the creation order set.
    ws.setWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    colors[lower] = kGreen;
    colors[upper] = kBlue;
    host.processPending();
    ws.invalidateRect(lower);  // the lower one paints again, after the upper one
    host.processPending();
    // (80,80) lies in both siblings (10..109 and 60..159). (20,20) lies only in the lower one and
    // (150,150) only in the upper one.
    EXPECT_EQ(at({80, 80}), c.overlap) << "lower style " << c.lowerStyle;
    EXPECT_EQ(at({20, 20}), kGreenPixel);
    EXPECT_EQ(at({150, 150}), kBluePixel);
    ws.destroyWindow(parent);
  }
}

// Many overlapping siblings, each painting itself after the others: every pixel shows the
// highest sibling there, also after siblings moved, were hidden, shown, restacked, given a
// region, created and destroyed (the index of siblings by place must follow each change).
TEST_F(Painting, ManyOverlappingSiblingsEachShowWhereNoHigherOneCovers) {
  // WS_CLIPCHILDREN keeps the parent's own paint from covering the children, so only the stacking
  // of siblings decides each pixel.
  const Hwnd parent = topLevel({0, 0, 400, 300}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  std::vector<Hwnd> kids;
  std::uint32_t seed = 7;
  // A fixed seed makes every run pick the same windows and positions. Bits from the eighth up are
  // reduced to the range [0, n).
  const auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % std::uint32_t(n));
  };
  const auto addChild = [&] {
    const int x = next(360), y = next(260);
    // x is 0..359 and y is 0..259. The width is 20..79 and the height is 10..49, so many windows
    // overlap.
    const Hwnd h = child(parent, {x, y, x + 20 + next(60), y + 10 + next(40)}, WS_CLIPSIBLINGS);
    // The colour comes from the number of children at creation. The uint8 casts wrap, so larger
    // counts fold back into 0..255.
    colors[h] = gfx::makeColorRef(std::uint8_t(kids.size() * 37), std::uint8_t(kids.size() * 11 + 40), 200);
    kids.push_back(h);
  };
  for (int i = 0; i < 120; ++i) addChild();
  const auto check = [&](const char* after) {
    // Paint the siblings from the highest down, so a lower one paints last wherever its clip
    // would let it.
    for (Hwnd h : ws.children(parent)) ws.invalidateRect(h);
    for (Hwnd h : ws.children(parent)) ws.updateWindow(h);
    host.processPending();
    const gfx::Bitmap shot = host.screenshot();
    int wrong = 0;
    // Samples every third pixel, which gives 134 columns by 100 rows.
    for (int y = 0; y < 300; y += 3) {
      for (int x = 0; x < 400; x += 3) {
        std::optional<gfx::Pixel> expected;
        for (Hwnd h : ws.children(parent)) {  // highest first
          if (!ws.isVisible(h) || !ws.windowRect(h).contains({x, y})) continue;
          // The window region is in window coordinates, so the point is shifted by the window's
          // top-left before the test.
          if (const auto r = ws.windowRegion(h); r && !r->contains(gfx::Point{x, y} - ws.windowRect(h).topLeft())) continue;
          expected = gfx::pixelFromRgb(colors[h]);
          break;
        }
        // Points that no visible child covers have no expectation and are not checked.
        if (expected && shot.pixel(x, y) != *expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "after " << after;
  };
  check("creating them");
  for (int i = 0; i < 40; ++i) {
    // Picks are random, so one window may be moved several times and others not at all.
    const Hwnd h = kids[std::size_t(next(int(kids.size())))];
    // The empty insert-after handle has no effect because SWP_NOZORDER is set.
    ws.setWindowPos(h, {}, next(360), next(260), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  check("moves");
  for (int i = 0; i < 20; ++i) ws.showWindow(kids[std::size_t(next(int(kids.size())))], SW_HIDE);
  check("hiding");
  // Shows random windows, not necessarily the ones hidden above, so some stay hidden through the
  // later checks.
  for (int i = 0; i < 30; ++i) ws.showWindow(kids[std::size_t(next(int(kids.size())))], SW_SHOW);
  for (int i = 0; i < 30; ++i) {
    const Hwnd h = kids[std::size_t(next(int(kids.size())))];
    // Odd passes raise the window to the top and even passes sink it to the bottom.
    ws.setWindowPos(h, i % 2 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  check("showing and restacking");
  for (int i = 0; i < 10; ++i) {
    const Hwnd h = kids[std::size_t(next(int(kids.size())))];
    // Cuts the window down to its top-left 12 by 8 pixels.
    ws.setWindowRegion(h, gfx::Region(gfx::Rect{0, 0, 12, 8}), true);
  }
  for (int i = 0; i < 10; ++i) {
    const std::size_t k = std::size_t(next(int(kids.size())));
    // Erasing the same index keeps kids in step with the windows that still exist.
    ws.destroyWindow(kids[k]);
    kids.erase(kids.begin() + std::ptrdiff_t(k));
  }
  // Adds ten new children, bringing the count back to 120.
  for (int i = 0; i < 10; ++i) addChild();
  check("regions, destruction and new windows");
}

TEST_F(Painting, ChildrenStayOnTopWhenTheirParentRepaints) {
  for (std::uint32_t parentStyle : {WS_CLIPCHILDREN, 0u}) {
    const Hwnd parent = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE | parentStyle);
    const Hwnd kid = child(parent, {50, 50, 100, 100});
    colors[parent] = kRed;
    colors[kid] = kBlue;
    host.processPending();
    // Clears the log so that only the paints caused by the parent's repaint are counted.
    log.clear();
    ws.invalidateRect(parent);
    host.processPending();
    EXPECT_EQ(at({75, 75}), kBluePixel) << parentStyle;
    EXPECT_EQ(at({10, 10}), kRedPixel) << parentStyle;
    // Only a parent that paints over its children makes them paint again.
    EXPECT_EQ(loggedOf(WM_PAINT).size(), parentStyle ? 1u : 2u) << parentStyle;
    ws.destroyWindow(parent);
  }
}

TEST_F(Painting, InvalidationsCoalesceIntoOnePaintOfTheirUnion) {
  const Hwnd h = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
  host.processPending();
  std::vector<gfx::Region> painted;
  // Replaces the fixture's handler. This one only records the region that beginPaint reports and
  // draws nothing.
  answer = [&](Hwnd hw, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m != WM_PAINT) return std::nullopt;
    PaintInfo info;
    // The returned context is discarded at once. The region is read from info.
    ws.beginPaint(hw, info);
    painted.push_back(info.region);
    return 0;
  };
  // a and b overlap in 40..49, and c is apart from both. Invalidating a a second time adds nothing
  // to the union.
  const gfx::Rect a{10, 10, 50, 50}, b{40, 40, 90, 90}, c{200, 0, 210, 300};
  ws.invalidateRect(h, a);
  ws.invalidateRect(h, b);
  ws.invalidateRect(h, c);
  ws.invalidateRect(h, a);
  // The update region is already the union before any paint is delivered.
  EXPECT_EQ(ws.updateRegion(h), gfx::Region(a).united(gfx::Region(b)).united(gfx::Region(c)));
  host.processPending();
  // Four invalidations produce exactly one WM_PAINT.
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], gfx::Region(a).united(gfx::Region(b)).united(gfx::Region(c)));
  EXPECT_TRUE(ws.updateRegion(h).isEmpty());
}

TEST_F(Painting, EraseComesBeforePaintOnlyWhenAsked) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  host.processPending();
  for (bool erase : {true, false}) {
    log.clear();
    // The third argument asks for an erase. Both passes use the same window, and the log is
    // cleared between them.
    ws.invalidateRect(h, std::nullopt, erase);
    host.processPending();
    const auto seen = logged({WM_ERASEBKGND, WM_PAINT});
    if (erase) {
      // In the expected log, WM_ERASEBKGND follows the window's WM_PAINT rather than preceding it.
      EXPECT_EQ(seen, (std::vector<std::pair<Hwnd, MessageId>>{{h, WM_PAINT}, {h, WM_ERASEBKGND}}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::pair<Hwnd, MessageId>>{{h, WM_PAINT}}));
    }
  }
}

TEST_F(Painting, APaintHandlerThatDoesNotValidateIsNotAskedAgain) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  answer = [](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_PAINT) return 0;  // neither beginPaint nor validate
    return std::nullopt;
  };
  host.processPending();
  // A single paint is sent even though the handler never validated. Afterwards the update region
  // is empty, so processPending does not keep sending paints.
  EXPECT_EQ(loggedOf(WM_PAINT).size(), 1u);
  EXPECT_TRUE(ws.updateRegion(h).isEmpty());
}

TEST_F(Painting, HiddenWindowsArePaintedWhenShown) {
  // Created without WS_VISIBLE, so the invalidation below must not lead to a paint until the
  // window is shown.
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP);
  colors[h] = kGreen;
  ws.invalidateRect(h);
  host.processPending();
  EXPECT_TRUE(loggedOf(WM_PAINT).empty());
  ws.showWindow(h, SW_SHOW);
  host.processPending();
  EXPECT_EQ(loggedOf(WM_PAINT).size(), 1u);
  EXPECT_EQ(at({50, 50}), kGreenPixel);
}

TEST_F(Painting, TheDefaultFrameShowsTheCaptionInTheActivationColours) {
  const Hwnd a = topLevel({0, 0, 200, 150});
  host.processPending();
  // The caption is taken to start 4 pixels inside the window edge. The sample point is 5 pixels
  // below the caption's top.
  const gfx::Rect caption{4, 4, 196, 22};  // inside the sizing border
  const gfx::Point captionStart{caption.left, caption.top + 5};
  EXPECT_EQ(at(captionStart), systemPixel(gfx::SystemColor::ActiveCaption));
  EXPECT_EQ(at(ws.clientToScreen(a, {5, 5})), kBackground);
  // The new top-level window becomes active, so the first window's caption must switch to the
  // inactive colour.
  topLevel({300, 300, 400, 400});  // takes the activation
  host.processPending();
  EXPECT_EQ(at(captionStart), systemPixel(gfx::SystemColor::InactiveCaption));
  // (0,75) is the leftmost column of the first window, halfway down it.
  EXPECT_EQ(at({0, 75}), systemPixel(gfx::SystemColor::Light3D));  // the raised outer edge
}

TEST_F(Painting, AWindowRegionClipsPaintingAndPresentation) {
  const Hwnd h = topLevel({100, 100, 200, 200}, WS_POPUP | WS_VISIBLE);
  colors[h] = kRed;
  // The region is in window coordinates, so only screen pixels 120..179 on each axis stay visible.
  ws.setWindowRegion(h, gfx::Region({20, 20, 80, 80}));
  host.processPending();
  EXPECT_EQ(at({150, 150}), kRedPixel);
  EXPECT_EQ(at({110, 110}), desktop());
  // Outside the region, the window neither shows nor takes hits: (110,110) shows the desktop and
  // finds no window.
  EXPECT_EQ(ws.windowFromPoint({110, 110}), Hwnd{});
  EXPECT_EQ(ws.windowFromPoint({150, 150}), h);
}

TEST_F(Painting, TheSurfaceReportsWhatChangedOnce) {
  const Hwnd h = topLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
  host.processPending();
  // Discards the damage from the first paint.
  ws.takeDamage(h);
  colors[h] = kRed;
  ws.invalidateRect(h, gfx::Rect{10, 20, 30, 40});
  host.processPending();
  // The damage equals exactly the rectangle invalidated. Taking the damage clears it, so a second
  // take is empty.
  EXPECT_EQ(ws.takeDamage(h), gfx::Region({10, 20, 30, 40}));
  EXPECT_TRUE(ws.takeDamage(h).isEmpty());
}

TEST_F(Painting, UpdateWindowPaintsTheWindowAndItsChildrenAtOnce) {
  const Hwnd parent = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
  const Hwnd kid = child(parent, {10, 10, 50, 50});
  log.clear();
  // Paints are sent without processPending, first to the parent and then to its child.
  ws.updateWindow(parent);
  EXPECT_EQ(logged({WM_PAINT}), (std::vector<std::pair<Hwnd, MessageId>>{{parent, WM_PAINT}, {kid, WM_PAINT}}));
  log.clear();
  // RDW_FRAME adds a non-client paint, which comes before the client paint.
  ws.redrawWindow(kid, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(logged({WM_NCPAINT, WM_PAINT}), (std::vector<std::pair<Hwnd, MessageId>>{{kid, WM_NCPAINT}, {kid, WM_PAINT}}));
}

// Painting goes parents first, then siblings from the lowest up; a change made while one window
// paints decides what comes next as if the search began again.
TEST_F(Painting, ChangesMadeWhilePaintingSetTheOrderOfWhatFollows) {
  struct Case {
    const char* what;
    int trigger;  // index of the window whose WM_PAINT makes the change
    std::function<void(WindowSystem&, const std::vector<Hwnd>&)> change;
    std::vector<int> order;  // indices of the windows in the order they are painted
  };
  // Trigger 1 re-invalidates window 0, which is painted again before window 2. Sinking window 2
  // after window 0 puts it below window 1, so it is painted first. A destroyed or hidden pending
  // window is skipped.
  const std::vector<Case> cases = {
      {"nothing changes", 0, [](WindowSystem&, const std::vector<Hwnd>&) {}, {0, 1, 2}},
      {"a window already painted is invalidated again", 1,
       [](WindowSystem& ws, const std::vector<Hwnd>& k) { ws.invalidateRect(k[0]); }, {0, 1, 0, 2}},
      {"the highest sinks to the bottom without redrawing", 0,
       [](WindowSystem& ws, const std::vector<Hwnd>& k) {
         ws.setWindowPos(k[2], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
       },
       {0, 2, 1}},
      {"a pending window is destroyed", 0, [](WindowSystem& ws, const std::vector<Hwnd>& k) { ws.destroyWindow(k[1]); },
       {0, 2}},
      {"a pending window is hidden without redrawing", 0,
       [](WindowSystem& ws, const std::vector<Hwnd>& k) {
         ws.setWindowPos(k[1], {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
       },
       {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Hwnd parent = topLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    std::vector<Hwnd> kids;  // the lowest first: each new child is made on top
    // Fixed rectangles: each child is 100 by 100, and their left edges are 30 pixels apart at 20,
    // 50 and 80, so neighbours overlap.
    for (int i = 0; i < 3; ++i) kids.push_back(child(parent, gfx::Rect::fromSize(20 + 30 * i, 20, 100, 100), WS_CLIPSIBLINGS));
    host.processPending();
    // All three children are invalid before the handler is installed, so one processPending paints
    // them all.
    for (Hwnd h : kids) ws.invalidateRect(h);
    std::vector<int> painted;
    bool changed = false;
    answer = [&](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
      if (m != WM_PAINT) return std::nullopt;
      const auto k = std::find(kids.begin(), kids.end(), h);
      if (k == kids.end()) return std::nullopt;
      painted.push_back(int(k - kids.begin()));
      paintSolid(ws, h, kBlue);
      // changed makes the change happen once, even if the trigger window is painted again.
      if (!changed && painted.back() == c.trigger) {
        changed = true;
        c.change(ws, kids);
      }
      return 0;
    };
    host.processPending();
    EXPECT_EQ(painted, c.order);
    // The handler captures this iteration's locals by reference, so it is removed before they go
    // out of scope.
    answer = nullptr;
    ws.destroyWindow(parent);
  }
}

TEST_F(Painting, PrintDrawsAWindowAndItsChildrenIntoAnyContext) {
  // WS_BORDER gives a one-pixel frame, which puts the client area at (1,1) in the picture.
  const Hwnd parent = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_BORDER);
  const Hwnd kid = child(parent, {10, 10, 30, 30});
  answer = [&](Hwnd h, MessageId m, WParam w, LParam) -> std::optional<LResult> {
    if (m != WM_PRINTCLIENT) return std::nullopt;
    dcFromWParam(w)->fillRect({0, 0, 1000, 1000}, h == kid ? kBlue : kGreen);
    return 0;
  };
  gfx::Bitmap picture(100, 100, 0);
  gfx::DeviceContext dc(picture);
  // The context travels in wParam. The flags ask for the frame, the client area and the children.
  ws.sendMessage(parent, WM_PRINT, pointerToWParam(&dc), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(picture.pixel(0, 0), systemPixel(gfx::SystemColor::WindowFrame));
  EXPECT_EQ(picture.pixel(5, 5), kGreenPixel);
  // The child covers client 10..29, which is picture 11..30. (16,16) falls inside it and (31,31)
  // just past it.
  EXPECT_EQ(picture.pixel(1 + 15, 1 + 15), kBluePixel);  // child at (10,10) in the client at (1,1)
  EXPECT_EQ(picture.pixel(1 + 30, 1 + 30), kGreenPixel);
}

}  // namespace
}  // namespace dz::wm::testing
