/*
 * Computes a skinned window's frame without drawing, except when building its region.
 * FrameTraits::of turns style bits into a frame kind and caption capabilities. borderSizes reads
 * the border extents from the skin bitmaps, and clientRectIn, frameHitTest and frameRegion work
 * from those sizes. A caption button must pass two visibility codes and an action check.
 * rightButtonsExtent feeds layoutCaptionText, and its text block then anchors the title-aligned
 * buttons in placeCaptionButtons, so the text must be laid out before the buttons are placed.
 */
#include "skin/engine/frame_geometry.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/wm/messages.h"
#include "platform/wm/styles.h"
#include "skin/engine/frame_painter.h"

namespace dz::skin {

using gfx::Rect;
using namespace wm;

namespace {

constexpr std::uint32_t kDialogFrameStyle = 0x80;  // the dialog style bit of a window class

bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The frame size of one border element: its bitmap's extent across the border, per frame.
int stackedHeight(const TDataSkinBorder& b) { return b.bitmap.height() / std::max(b.frames, 1); }
// Side borders hold their frames left to right, so a bitmap 12 wide with 2 frames gives 6. A frame
// count below 1 counts as 1, which avoids a division by zero.
int sideWidth(const TDataSkinBorder& b) { return b.bitmap.width() / std::max(b.frames, 1); }

bool hasMinOrMax(const FrameTraits& t) { return t.has(kCapMinimize) || t.has(kCapMaximize); }

// The visibility codes shared by both readings.
std::optional<bool> commonCode(int code, const CaptionState& s) {
  // Codes 0 to 4 mean the same in both readings. nullopt tells the caller to look in its own
  // table.
  switch (code) {
    case 0: return true;
    case 1: return s.maximised;
    case 2: return !s.maximised;
    case 3: return s.active;
    case 4: return !s.active;
    default: return std::nullopt;
  }
}

// Codes 6 and 8 need a minimise or maximise box plus a system menu. Code 10 needs a help box and
// neither of those boxes. Code 200 needs a window framed as a dialog by style but not by class.
// Codes 201 to 999 always hold. Codes 1000 to 2000 ask the window through query, and fail when no
// query is set. Every other code fails.
bool firstCodeHolds(int code, const TDataSkinSysButton& b, const FrameTraits& t, const CaptionState& s,
                    const VisibilityQuery& query) {
  if (auto c = commonCode(code, s)) return *c;
  switch (code) {
    case 6:
    case 8: return hasMinOrMax(t) && t.has(kCapSystemMenu);
    case 7: return !t.has(kCapMaximize);
    case 9: return !t.has(kCapMinimize);
    case 10: return t.has(kCapHelp) && !hasMinOrMax(t);
    case 100: return false;  // the buttons of a maximised MDI child in its frame's menu bar: no MDI here
    case 200: return !t.dialog && t.kind == FrameKind::Dialog;
    default: break;
  }
  if (code > 200 && code < 1000) return true;
  if (code >= 1000 && code <= 2000) return query && query(code, b.action);
  return false;
}

// Differs from the first reading on 6, 8 and 10, which drop the system-menu and no-box conditions,
// and on 100, which repeats the first code's result. Codes of 200 and above defer to the first
// reading. Code 5 and codes 11 to 199 other than 100 fail in both readings.
bool secondCodeHolds(int code, bool firstResult, const TDataSkinSysButton& b,
                     const FrameTraits& t, const CaptionState& s, const VisibilityQuery& query) {
  if (auto c = commonCode(code, s)) return *c;
  switch (code) {
    case 6:
    case 8: return hasMinOrMax(t);
    case 7: return !t.has(kCapMaximize);
    case 9: return !t.has(kCapMinimize);
    case 10: return t.has(kCapHelp);
    case 100: return firstResult;
    default: break;
  }
  // Codes of 200 and above read as the first code does.
  if (code >= 200) return firstCodeHolds(code, b, t, s, query);
  return false;
}

}  // namespace

// The kind is chosen in priority order. A window without both caption bits is NoCaption, so a
// caption-less dialog class stays NoCaption even though `dialog` is true. Next comes Dialog
// (kDialogFrameStyle, a modal frame or a dialog class), then Sizable for a thick frame, and
// otherwise Fixed.
FrameTraits FrameTraits::of(std::uint32_t style, std::uint32_t exStyle, std::string_view className) {
  FrameTraits t;
  if (style & WS_SYSMENU) t.capabilities |= kCapSystemMenu;
  if (style & WS_MINIMIZEBOX) t.capabilities |= kCapMinimize;
  if (style & WS_MAXIMIZEBOX) t.capabilities |= kCapMaximize;
  if (exStyle & WS_EX_CONTEXTHELP) t.capabilities |= kCapHelp;
  t.dialog = className == "#32770" || sameText(className, "TMessageForm");
  if ((style & WS_CAPTION) != WS_CAPTION) t.kind = FrameKind::NoCaption;
  else if ((style & kDialogFrameStyle) || (exStyle & WS_EX_DLGMODALFRAME) || t.dialog) t.kind = FrameKind::Dialog;
  else if (style & WS_THICKFRAME) t.kind = FrameKind::Sizable;
  else t.kind = FrameKind::Fixed;
  t.rightToLeft = (exStyle & WS_EX_LAYOUTRTL) != 0;
  t.popup = (style & WS_POPUP) != 0;
  t.child = (style & WS_CHILD) != 0;
  t.mdiChild = (exStyle & WS_EX_MDICHILD) != 0;
  return t;
}

BorderSizes borderSizes(const SkinElements& skin, FrameKind kind) {
  // Only NoCaption yields zeros. menuBar is never set here and stays 0 until the caller fills it
  // in.
  if (kind == FrameKind::NoCaption) return {};
  BorderSizes b;
  b.top = stackedHeight(skin.top);
  b.bottom = stackedHeight(skin.bottom);
  b.left = sideWidth(skin.left);
  b.right = sideWidth(skin.right);
  return b;
}

Rect clientRectIn(const Rect& window, const BorderSizes& b, FrameKind kind) {
  if (kind == FrameKind::NoCaption) return window;
  // Example: window {0,0,200,150} with borders 4, 24, 4, 4 and a menu bar of 20 gives the client
  // {4,44,196,146}.
  return {window.left + b.left, window.top + b.top + b.menuBar, window.right - b.right, window.bottom - b.bottom};
}

bool captionButtonVisible(const TDataSkinSysButton& b, const FrameTraits& t, const CaptionState& s,
                          const VisibilityQuery& query) {
  const bool first = firstCodeHolds(b.visibility, b, t, s, query);
  // The second code is evaluated only after the first holds, so the query can run at most once per
  // code reading.
  if (!first || !secondCodeHolds(b.visibility1, first, b, t, s, query)) return false;
  if (b.action == 0 && !t.has(kCapSystemMenu)) return false;
  // The icon actions (3 and 11) and action 12 never show on a frame of kind Dialog.
  if ((b.action == 3 || b.action == 11 || b.action == 12) && t.kind == FrameKind::Dialog) return false;
  return true;
}

bool captionButtonEnabled(const TDataSkinSysButton& b, const FrameTraits& t) {
  // Actions 1 and 2 need their own box and a system menu. Every other action is always enabled.
  if (b.action == 1) return t.has(kCapMaximize) && t.has(kCapSystemMenu);
  if (b.action == 2) return t.has(kCapMinimize) && t.has(kCapSystemMenu);
  return true;
}

CaptionTextLayout layoutCaptionText(const TDataSkinTitle& title, const FrameTraits& traits, int windowWidth,
                                    int captionHeight, gfx::Size textSize, int rightButtonsX) {
  const int w = windowWidth;
  const int blockWidth = textSize.width + title.textBackLeft + title.textBackRight;
  int x = 0;
  if (!traits.rightToLeft) {
    // Left to right, alignment 1 centres the block in the whole window width. Alignment 2 ends it
    // TextRightClip from the right edge. Any other value starts it at TextShift. Example: width
    // 300, text 100 wide, caps 5 and 5, centred, gives a block of 110 at x = 95.
    switch (title.textAlignment) {
      case 1: x = (w - blockWidth) / 2; break;
      case 2: x = w - title.textRightClip - blockWidth; break;
      default: x = title.textShift; break;
    }
  } else {
    // Right to left, the free space leaves out the right-aligned buttons, and the block is then
    // moved 10 right. Example: width 300, buttons extent 60, block 110, alignment 0: free is 130
    // and x is 140. A start below 1 falls back to TextShift.
    const int free = w - rightButtonsX - blockWidth;
    switch (title.textAlignment) {
      case 1: x = free / 2; break;
      case 2: x = title.textShift; break;
      default: x = free; break;
    }
    x += 10;
    if (x < 1) x = title.textShift;
  }
  if (traits.kind == FrameKind::Dialog && title.textAlignment == 0) x -= 16;  // no icon on dialogs
  // Centred in the caption, then moved by half of TextShiftVert with integer division. Example:
  // caption 24, text 14, shift 3 gives y = 5 + 1 = 6.
  const int y = (captionHeight - textSize.height) / 2 + title.textShiftVert / 2;
  // A popup whose right buttons reach beyond 5 clips the text 5 pixels before those buttons. Other
  // windows clip at TextRightClip from the right edge.
  const int rightClip =
      traits.popup && rightButtonsX > 5 ? w - rightButtonsX - 5 : w - title.textRightClip;
  CaptionTextLayout out;
  out.block = Rect::fromSize(x, y, blockWidth, textSize.height);
  out.text = {x + title.textBackLeft, y, std::min(out.block.right - title.textBackRight, rightClip), y + textSize.height};
  // A clip left of the text start would give a negative width, so the text rectangle collapses to
  // zero width instead.
  if (out.text.right < out.text.left) out.text.right = out.text.left;
  return out;
}

int rightButtonsExtent(const SkinElements& skin, const FrameTraits& traits, const CaptionState& state,
                       const VisibilityQuery& query) {
  int extent = 0;
  for (const TDataSkinSysButton& b : skin.captionButtons)
    if (b.align == 1 && captionButtonVisible(b, traits, state, query)) extent = std::max(extent, b.x);
  return extent;
}

std::vector<CaptionButtonPlace> placeCaptionButtons(const SkinElements& skin, const FrameTraits& traits,
                                                    const CaptionState& state, const VisibilityQuery& query,
                                                    int windowWidth, const BorderSizes& borders,
                                                    const Rect& textBlock, gfx::Size smallIcon) {
  std::vector<CaptionButtonPlace> out;
  for (std::size_t i = 0; i < skin.captionButtons.size(); ++i) {
    const TDataSkinSysButton& b = skin.captionButtons[i];
    // Actions 3 and 11 draw the window's small icon, so they are placed even without a bitmap.
    const bool icon = b.action == 3 || b.action == 11;
    if (!icon && b.bitmap.isEmpty()) continue;
    if (!captionButtonVisible(b, traits, state, query)) continue;
    const gfx::Size size = icon ? smallIcon : gfx::Size{b.bitmap.width() / std::max(b.frames, 1), b.bitmap.height()};
    gfx::Point at;
    // Alignment 0 measures from the left edge and 1 from the right. Values 2 and 8 place the
    // button left of the text block, 3 and 9 right of it, and 100 in the menu bar. Any other value
    // is not placed.
    switch (b.align) {
      case 0: at = {b.x, b.y}; break;
      case 1: at = {windowWidth - b.x, b.y}; break;
      case 2:
      case 8: at = {textBlock.left - size.width - b.x, b.y}; break;
      case 3:
      case 9: at = {textBlock.right + b.x, b.y}; break;
      case 100: {
        if (borders.menuBar == 0) continue;  // no menu bar to hold it
        const auto* bar = skin.element(SkinElement::MenuBar);
        // Measured in from the right border and the menu bar's left cap, and centred vertically in
        // the menu-bar strip.
        at = {windowWidth - b.x - borders.right - (bar ? bar->leftWidth : 0),
              borders.top + (borders.menuBar - size.height) / 2};
        break;
      }
      default: continue;
    }
    out.push_back({i, Rect::fromSize(at.x, at.y, size.width, size.height), captionButtonEnabled(b, traits)});
  }
  return out;
}

LResult frameHitTest(gfx::Point p, gfx::Size window, const BorderSizes& b, FrameKind kind, bool maximised) {
  const Rect whole{0, 0, window.width, window.height};
  if (!whole.contains(p)) return HTNOWHERE;
  if (clientRectIn(whole, b, kind).contains(p)) return HTCLIENT;
  if (kind == FrameKind::NoCaption) return HTBORDER;
  // Only a sizable window that is not maximised resizes. The top strip is 4 pixels whatever the
  // caption height, and near a side the corners reach 8 pixels along it. Example: with a left
  // border of 4, point (2,6) is HTTOPLEFT, because being in the side border widens the top test to
  // y < 8.
  if (kind == FrameKind::Sizable && !maximised) {
    constexpr int kTopStrip = 4, kCorner = 8;
    bool l = p.x < b.left, r = p.x >= window.width - b.right;
    bool t = p.y < kTopStrip, btm = p.y >= window.height - b.bottom;
    if (l || r) {
      t = t || p.y < kCorner;
      btm = btm || p.y >= window.height - kCorner;
    }
    if (t || btm) {
      l = l || p.x < kCorner;
      r = r || p.x >= window.width - kCorner;
    }
    if (t && l) return HTTOPLEFT;
    if (t && r) return HTTOPRIGHT;
    if (btm && l) return HTBOTTOMLEFT;
    if (btm && r) return HTBOTTOMRIGHT;
    if (t) return HTTOP;
    if (btm) return HTBOTTOM;
    if (l) return HTLEFT;
    if (r) return HTRIGHT;
  }
  // Rows 0 to 3 of the top band answer border unless the window is maximised. The rows below them
  // are caption.
  if (p.y < b.top) return p.y > 3 || maximised ? HTCAPTION : HTBORDER;
  // The strip between the caption and the client, inside the side borders, is the menu bar.
  // Anything left over counts as border.
  if (p.y < b.top + b.menuBar && p.x >= b.left && p.x < window.width - b.right) return HTMENU;
  return HTBORDER;
}

gfx::Region frameRegion(const SkinElements& skin, const BorderSizes& b, FrameKind kind, gfx::Size window,
                        bool active) {
  const Rect whole{0, 0, window.width, window.height};
  const bool anyTransparent = skin.left.transparent || skin.right.transparent || skin.top.transparent ||
                              skin.bottom.transparent;
  // The region is the full rectangle for a window without caption, for one whose borders are all
  // opaque, and for an empty window.
  if (kind == FrameKind::NoCaption || !anyTransparent || whole.isEmpty()) return gfx::Region(whole);
  const int w = window.width, h = window.height;
  gfx::Region region(Rect{b.left, b.top, w - b.right, h - b.bottom});
  // Each border adds its opaque pixels when transparent, else its whole rectangle.
  auto add = [&](const TDataSkinBorder& border, const Rect& r, BorderSide side, bool transparent) {
    if (r.isEmpty()) return;
    if (!transparent || border.bitmap.isEmpty()) {
      region |= gfx::Region(r);
      return;
    }
    // Pixels the border leaves untouched keep kKeyPixel. The region is then built from this
    // bitmap, placed at the border's own top-left.
    gfx::Bitmap drawn(r.width(), r.height(), gfx::kKeyPixel);
    drawBorder(drawn, Rect{0, 0, r.width(), r.height()}, border, side, active, Blend::Opaque);
    region |= gfx::Region::fromBitmap(drawn, r.topLeft());
  };
  // Transparency is used only for borders thick enough: the sides need a window taller than one
  // pixel, the top more than one row and the bottom at least two. Thinner borders add their whole
  // rectangle.
  add(skin.left, Rect{0, 0, b.left, h}, BorderSide::Left, skin.left.transparent && h > 1);
  add(skin.right, Rect{w - b.right, 0, w, h}, BorderSide::Right, skin.right.transparent && h > 1);
  add(skin.top, Rect{b.left, 0, w - b.right, b.top}, BorderSide::Top, skin.top.transparent && b.top > 1);
  add(skin.bottom, Rect{b.left, h - b.bottom, w - b.right, h}, BorderSide::Bottom,
      skin.bottom.transparent && b.bottom >= 2);
  return region;
}

// Example: text 120 wide, TextShift 8 and TextRightClip 30 give 158.
int dialogLeastWidth(const TDataSkinTitle& title, int textWidth) {
  return textWidth + title.textShift + title.textRightClip;
}

}  // namespace dz::skin
