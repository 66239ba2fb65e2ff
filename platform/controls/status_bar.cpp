/*
 * A status bar control that keeps a list of part right edges, each part's text and SBT_* flags,
 * and a separate text for simple mode. SB_SETPARTS replaces the edges and resizes the part list to
 * match. Painting turns each edge into a rectangle with partRect, or uses simpleRect in simple
 * mode, and draws a bevel and the text in it. When the top-level window can be resized and is not
 * maximized, a size grip is drawn in the bottom-right corner. A press on the grip makes that
 * window start sizing.
 */
#include "platform/controls/status_bar.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"

namespace dz::controls {
namespace {

using namespace wm;

constexpr int kTopGap = 2;   // above the parts
constexpr int kPartGap = 2;  // between two parts
// The most parts SB_SETPARTS accepts. Part indexes in wParam come from its low byte only.
constexpr int kMaxParts = 254;

class StatusBar final : public Control {
 public:
  // The bar starts with one part whose edge is -1, so it reaches the right edge. The creation name
  // becomes that part's text.
  StatusBar(WindowSystem& ws, Hwnd h, const CreateStruct& cs) : Control(ws, h) { parts_[0].text = cs.windowName; }

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case SB_SETPARTS: {
        const auto* edges = pointerFromParam<const int>(l);
        const int n = int(w);
        // A null array or a count outside 1..kMaxParts returns 0 and leaves the parts unchanged.
        if (!edges || n < 1 || n > kMaxParts) return 0;
        edges_.assign(edges, edges + n);
        // Resizing keeps the text and flags of parts that still exist. Going from three parts to
        // two drops the third part's text, and new parts start empty.
        parts_.resize(std::size_t(n));
        invalidate();
        return 1;
      }
      case SB_GETPARTS: {
        if (auto* out = pointerFromParam<int>(l)) {
          // Copies at most w edges but always returns the full count, so a null output just asks
          // for the count.
          std::copy_n(edges_.begin(), std::min(edges_.size(), std::size_t(w)), out);
        }
        return LResult(edges_.size());
      }
      case SB_SETTEXT: {
        Part* part = partOf(int(w & 0xFF));
        const auto* text = pointerFromParam<const std::string>(l);
        // The index is checked only after the text pointer is read. An unknown index returns 0 and
        // changes nothing.
        if (!part) return 0;
        part->text = text ? *text : std::string();
        // The flags are every bit above the low byte of wParam, stored unshifted.
        part->flags = unsigned(w & ~WParam(0xFF));
        invalidate();
        return 1;
      }
      case SB_GETTEXT: {
        const Part* part = partOf(int(w & 0xFF));
        if (!part) return 0;
        if (auto* out = pointerFromParam<std::string>(l)) *out = part->text;
        // Packs the text length and the flags shifted down by eight bits with makeWParam.
        return LResult(makeWParam(unsigned(part->text.size()), part->flags >> 8));
      }
      case SB_GETSTYLE: {
        const Part* part = partOf(int(w & 0xFF));
        return part ? LResult(part->flags) : 0;
      }
      case SB_GETRECT: {
        auto* out = pointerFromParam<gfx::Rect>(l);
        const int index = int(w & 0xFF);
        if (!out) return 0;
        // SB_SIMPLEID gives the simple-mode rectangle whether or not the bar is in simple mode.
        if (index == SB_SIMPLEID) {
          *out = simpleRect();
          return 1;
        }
        // The index is a low byte, so it is never negative. Only indexes past the last edge fail.
        if (index >= int(edges_.size())) return 0;
        *out = partRect(index);
        return 1;
      }
      case SB_SIMPLE:
        // Only switches what is painted. The parts and their texts are kept for when simple mode
        // ends.
        simple_ = w != 0;
        invalidate();
        return 1;
      case SB_ISSIMPLE: return simple_ ? 1 : 0;
      case WM_SETTEXT: {
        const auto* text = pointerFromParam<const std::string>(l);
        // Part 0 follows the window text, and the default procedure still stores the window text
        // itself.
        parts_[0].text = text ? *text : std::string();
        invalidate();
        return defaultProc(m, w, l);
      }
      case WM_LBUTTONDOWN:
        // gripRect is empty without a grip, so presses elsewhere do nothing.
        if (gripRect().contains(pointFromLParam(l))) startSizing();
        return 0;
      case WM_SIZE: invalidate(); return 0;
      case WM_ERASEBKGND: return 1;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    // The parent's WM_CTLCOLORSTATIC answer supplies the brush. The text colour is read back from
    // the dc afterwards, so a colour the parent set is used.
    const gfx::Brush background = askColors(WM_CTLCOLORSTATIC, dc, gfx::clBtnText, gfx::clBtnFace);
    const gfx::ColorRef textColor = dc.textColor();
    dc.fillRect(clientRect(), background);
    dc.setFont(font());
    if (simple_) {
      paintPart(dc, simpleRect(), simpleText_, textColor);
    } else {
      // parts_ and edges_ always have the same size, because SB_SETPARTS sets both together.
      for (int i = 0; i < int(edges_.size()); ++i) paintPart(dc, partRect(i), parts_[std::size_t(i)], textColor);
    }
    if (hasGrip()) drawSizeGrip(dc, gripRect());
  }

 private:
  struct Part {
    std::string text;
    unsigned flags = 0;  // SBT_*
  };

  // Mapping SB_SIMPLEID to simpleText_ lets SB_SETTEXT and SB_GETTEXT reach the simple-mode text.
  Part* partOf(int index) {
    if (index == SB_SIMPLEID) return &simpleText_;
    return index >= 0 && index < int(parts_.size()) ? &parts_[std::size_t(index)] : nullptr;
  }

  bool hasGrip() const {
    const Hwnd top = ws().topLevelOf(hwnd());
    return (style() & SBARS_SIZEGRIP) && (ws().style(top) & WS_THICKFRAME) && !ws().isMaximized(top);
  }
  gfx::Rect gripRect() const {
    if (!hasGrip()) return {};
    const gfx::Rect c = clientRect();
    return {c.right - kSizeGripSize, c.bottom - kSizeGripSize, c.right, c.bottom};
  }
  gfx::Rect simpleRect() const {
    const gfx::Rect c = clientRect();
    return {0, kTopGap, c.right, c.bottom};
  }
  gfx::Rect partRect(int index) const {
    const gfx::Rect c = clientRect();
    // For edges {100, 200, -1} on a 300-wide bar, the parts span [0,100), [102,200) and [202,300).
    // A negative earlier edge counts as 0.
    const int left = index == 0 ? 0 : std::max(0, edges_[std::size_t(index) - 1]) + kPartGap;
    const int edge = edges_[std::size_t(index)];
    const int right = edge < 0 ? c.right : std::min(edge, c.right);
    // If an edge lies left of the previous one, min(left, right) gives an empty rectangle, which
    // paintPart skips.
    return {std::min(left, right), kTopGap, right, c.bottom};
  }

  void paintPart(gfx::DeviceContext& dc, const gfx::Rect& r, const Part& part, gfx::ColorRef textColor) {
    if (r.isEmpty()) return;
    if (!(part.flags & SBT_NOBORDERS)) drawBevel(dc, r, part.flags & SBT_POPOUT ? Bevel::RaisedThin : Bevel::SunkenThin);
    // Owner-draw parts get only their bevel here; their text is not drawn.
    if (part.flags & SBT_OWNERDRAW) return;
    gfx::Rect box = r.inflated(-4, -1);
    // The text in the part touching the right edge stops at the grip.
    if (hasGrip() && r.right == clientRect().right) box.right = std::min(box.right, gripRect().left);
    const unsigned align = part.flags & SBT_CENTER  ? gfx::TextFormat::Center
                           : part.flags & SBT_RIGHT ? gfx::TextFormat::Right
                                                    : gfx::TextFormat::Left;
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextColor(enabled() ? textColor : gfx::clGrayText);
    dc.drawText(part.text, box, align | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis);
  }

  void startSizing() {
    const Hwnd top = ws().topLevelOf(hwnd());
    // Asks the top-level window to size from its bottom-right corner, starting at the current
    // pointer position.
    ws().sendMessage(top, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, pointToLParam(ws().cursorPos()));
  }

  std::vector<int> edges_{-1};
  std::vector<Part> parts_{Part{}};
  Part simpleText_;
  bool simple_ = false;
};

}  // namespace

bool registerStatusBarClass(wm::WindowSystem& ws) { return registerControlClass<StatusBar>(ws, kStatusBarClass); }

}  // namespace dz::controls
