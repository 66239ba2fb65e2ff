/*
 * A tooltip control. Tools are registered with TTM_ADDTOOL, and their mouse messages reach relay
 * either through TTM_RELAYEVENT or through a subclass procedure that forwards them for
 * TTF_SUBCLASS tools. relay tracks the tool under the pointer in current_ and arms the show timer.
 * When that timer fires and no press, auto-pop or deactivation stands in the way, show measures
 * the text, places the window above or below the pointer and draws the body into shapeMask_. That
 * mask then supplies the window region, the fill and the one-pixel frame. hide kills both timers
 * and hides the window.
 */
#include "platform/controls/tooltip.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/standard_icons.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

// The timers are one-shot: timer kills each one as soon as it fires.
constexpr std::uintptr_t kShowTimer = 1;
constexpr std::uintptr_t kPopTimer = 2;
constexpr int kMargin = 8;       // text to the body's edge
constexpr int kCorner = 15;      // corner ellipse size of the balloon body
constexpr int kStemHeight = 14;
constexpr int kStemWidth = 16;
constexpr int kStemInset = 20;   // the stem's point from the body's left end
constexpr int kIconSize = 16;
constexpr int kTitleGap = 4;
// The tip keeps clear of the pointer (a window under the pointer would end the tool's hover):
// below it by the height of the arrow, or just above it.
constexpr int kBelowPointer = 18;
constexpr int kAbovePointer = 2;

// The messages a subclassed tool window forwards, besides WM_NCDESTROY.
bool isRelayedMouseMessage(MessageId m) {
  return isClientMouseMessage(m) || m == WM_MOUSEWHEEL || m == WM_MOUSELEAVE;
}

// What a tool window's subclass needs; shared with the subclass procedure.
struct ToolHook {
  // The procedure that was installed before ours, which the subclass always calls on.
  WindowProc previous;
  // Cleared when the tip lets go. The procedure may stay in the window's chain and then only
  // passes messages on.
  bool alive = true;
};

class ToolTip final : public Control {
 public:
  ToolTip(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_CREATE:
        // Set on creation so the tip stays above other windows and is never activated.
        ws().setExStyle(hwnd(), ws().exStyle(hwnd()) | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
        return 0;
      case WM_DESTROY:
        // Each tool window gets its own procedure back, or a dead hook, so nothing is sent to the
        // destroyed tip.
        for (auto& [window, subclass] : subclasses_) unhook(window, subclass);
        subclasses_.clear();
        return defaultProc(m, w, l);
      // Lets mouse input fall through to the windows under the tip.
      case WM_NCHITTEST: return HTTRANSPARENT;
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      case WM_ERASEBKGND: return 1;
      case WM_TIMER: timer(w); return 0;
      case TTM_ADDTOOL: return addTool(pointerFromParam<const ToolInfo>(l));
      case TTM_DELTOOL:
        if (const auto* info = pointerFromParam<const ToolInfo>(l)) deleteTool(info->hwnd, info->id);
        return 0;
      case TTM_UPDATETIPTEXT:
        if (const auto* info = pointerFromParam<const ToolInfo>(l)) {
          if (Tool* tool = find(info->hwnd, info->id)) tool->text = info->text;
          // The visible tip is re-laid out for the current tool, even when the updated tool is a
          // different one.
          if (shown_) show();
        }
        return 0;
      case TTM_GETTOOLCOUNT: return LResult(tools_.size());
      case TTM_SETTITLE: {
        // Icon values above TTI_ERROR are refused with 0.
        if (w > WParam(TTI_ERROR)) return 0;
        const auto* title = pointerFromParam<const std::string>(l);
        icon_ = int(w);
        title_ = title ? *title : std::string();
        if (shown_) show();
        return 1;
      }
      case TTM_SETTIPBKCOLOR: background_ = gfx::ColorRef(w); invalidate(); return 0;
      case TTM_SETTIPTEXTCOLOR: textColor_ = gfx::ColorRef(w); invalidate(); return 0;
      case TTM_GETTIPBKCOLOR: return LResult(background_);
      case TTM_GETTIPTEXTCOLOR: return LResult(textColor_);
      // Returns the previous width. -1 or any value of 0 or less turns wrapping off in measure.
      case TTM_SETMAXTIPWIDTH: return std::exchange(maxWidth_, int(l));
      case TTM_SETDELAYTIME:
        if (w == WParam(TTDT_INITIAL)) initialMs_ = std::max(0, int(l));
        // Negative delays become 0. An auto-pop delay of 0 starts no pop timer.
        if (w == WParam(TTDT_AUTOPOP)) autoPopMs_ = std::max(0, int(l));
        return 0;
      case TTM_ACTIVATE:
        active_ = w != 0;
        // While inactive, timer refuses to show the tip.
        if (!active_) hide();
        return 0;
      case TTM_POP: hide(); return 0;
      case TTM_RELAYEVENT:
        if (const auto* msg = pointerFromParam<const Message>(l)) relay(*msg);
        return 0;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Region shape = shapeRegion();
    // The shape's rectangles get the background. Pixels outside the mask stay outside the window
    // region.
    for (const gfx::Rect& r : shape.rects()) dc.fillRect(r, background_);
    const gfx::ColorRef frame = gfx::systemColor(gfx::SystemColor::InfoText);
    for (int y = 0; y < shapeMask_.height(); ++y) {
      for (int x = 0; x < shapeMask_.width(); ++x) {
        // An in-shape pixel with a four-neighbour outside the shape becomes the frame, a one-pixel
        // outline following the rounded body and the stem.
        if (inShape(x, y) && (!inShape(x - 1, y) || !inShape(x + 1, y) || !inShape(x, y - 1) || !inShape(x, y + 1))) {
          dc.setPixel(x, y, frame);
        }
      }
    }
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextColor(textColor_);
    int y = body_.top + kMargin;
    const int left = body_.left + kMargin;
    if (!title_.empty() || icon_ != TTI_NONE) {
      int x = left;
      if (icon_ != TTI_NONE) {
        if (const gfx::Bitmap* picture = ws().iconBitmap(standardIcon(ws(), iconOf(icon_), kIconSize))) {
          dc.transparentBlt({x, y, x + kIconSize, y + kIconSize}, *picture, picture->bounds());
        }
        // The icon takes kIconSize plus a 6-pixel gap before the title. show adds the same amount
        // to the title width.
        x += kIconSize + 6;
      }
      dc.setFont(titleFont());
      // The title row is at least as tall as the icon.
      gfx::Rect box{x, y, body_.right - kMargin, y + std::max(kIconSize, layout_.titleHeight)};
      dc.drawText(title_, box, gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
      y = box.bottom + kTitleGap;
    }
    dc.setFont(font());
    gfx::Rect box{left, y, body_.right - kMargin, body_.bottom - kMargin};
    // layout_.text is already wrapped, so only its own line breaks split lines here.
    dc.drawText(layout_.text, box, gfx::TextFormat::Left);
  }

 private:
  struct Tool {
    unsigned flags = 0;
    Hwnd hwnd;
    std::uintptr_t id = 0;
    gfx::Rect rect;
    std::string text;
    // With TTF_IDISHWND the id holds the tool window's handle, taken as 32 bits. Otherwise the
    // hwnd field is the window.
    Hwnd window() const { return (flags & TTF_IDISHWND) ? Hwnd(std::uint32_t(id)) : hwnd; }
  };
  struct Subclass {
    WindowProc proc;
    std::shared_ptr<ToolHook> hook;
  };
  struct TextLayout {
    std::string text;  // wrapped when a maximum width is set
    gfx::Size textSize;
    int titleHeight = 0;
    int titleWidth = 0;
  };

  static StandardIcon iconOf(int icon) {
    // Only called when icon_ is not TTI_NONE. Any value other than warning or error maps to
    // information.
    return icon == TTI_WARNING ? StandardIcon::Warning : icon == TTI_ERROR ? StandardIcon::Error : StandardIcon::Information;
  }
  gfx::FontSpec titleFont() const {
    gfx::FontSpec bold = font();
    bold.weight = gfx::kWeightBold;
    return bold;
  }
  bool balloon() const { return style() & TTS_BALLOON; }

  // ---- tools

  LResult addTool(const ToolInfo* info) {
    if (!info) return 0;
    Tool tool{info->flags, info->hwnd, info->id, info->rect, info->text};
    const Hwnd window = tool.window();
    // A tool whose window does not exist is refused.
    if (!ws().isWindow(window)) return 0;
    // Adding the same (hwnd, id) again replaces the tool in place, so its index stays the same.
    if (Tool* existing = find(info->hwnd, info->id)) {
      *existing = tool;
    } else {
      tools_.push_back(tool);
    }
    // One subclass per window, shared by all of that window's tools.
    if ((tool.flags & TTF_SUBCLASS) && !subclasses_.contains(window)) hook(window);
    return 1;
  }

  Tool* find(Hwnd h, std::uintptr_t id) {
    for (Tool& t : tools_) {
      if (t.hwnd == h && t.id == id) return &t;
    }
    return nullptr;
  }

  void deleteTool(Hwnd h, std::uintptr_t id) {
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.hwnd == h && t.id == id; });
    if (it == tools_.end()) return;
    const Hwnd window = it->window();
    // Hides if the removed tool is the current one. current_ is reset in every case because erase
    // shifts later indexes.
    if (int(it - tools_.begin()) == current_) hide();
    tools_.erase(it);
    current_ = -1;
    const bool windowStillUsed =
        std::any_of(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.window() == window; });
    // The window's subclass is removed only when none of the remaining tools use it.
    if (!windowStillUsed) {
      if (const auto s = subclasses_.find(window); s != subclasses_.end()) {
        unhook(window, s->second);
        subclasses_.erase(s);
      }
    }
  }

  // The tool window's mouse messages reach the tip before the window's own procedure.
  void hook(Hwnd window) {
    auto shared = std::make_shared<ToolHook>();
    WindowSystem& system = ws();
    const Hwnd tip = hwnd();
    WindowProc proc = [&system, tip, shared](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      // The local copy keeps the hook alive through this call, even if relaying WM_NCDESTROY makes
      // forgetWindow erase the tip's record of it.
      const std::shared_ptr<ToolHook> keep = shared;
      if (keep->alive && (isRelayedMouseMessage(m) || m == WM_NCDESTROY)) {
        const Message msg{h, m, w, l, system.clock().monotonicMs(), system.cursorPos()};
        // Sends the message with the current time and pointer position. The window's own procedure
        // still runs afterwards for every message.
        system.sendMessage(tip, TTM_RELAYEVENT, 0, pointerToLParam(&msg));
      }
      return system.callWindowProc(keep->previous, h, m, w, l);
    };
    // setWindowProc returns the procedure being replaced, which becomes the one our procedure
    // calls on.
    shared->previous = ws().setWindowProc(window, proc);
    subclasses_[window] = Subclass{proc, shared};
  }

  // Puts the previous procedure back when ours is still the window's; otherwise (someone
  // subclassed after us) ours stays in the chain and only passes messages on.
  void unhook(Hwnd window, const Subclass& s) {
    // Cleared first, so even a procedure left in the chain stops relaying.
    s.hook->alive = false;
    if (ws().windowProc(window) == s.proc) ws().setWindowProc(window, s.hook->previous);
  }

  // Runs on the tool window's WM_NCDESTROY. Every tool of that window goes, and its hook is
  // disabled without putting the procedure back.
  void forgetWindow(Hwnd window) {
    hide();
    current_ = -1;
    std::erase_if(tools_, [&](const Tool& t) { return t.window() == window; });
    if (const auto s = subclasses_.find(window); s != subclasses_.end()) {
      s->second.hook->alive = false;
      subclasses_.erase(s);
    }
  }

  // Returns the first tool in registration order whose window is h and whose area holds the point.
  // With TTF_IDISHWND the area is the whole client rectangle.
  int toolAt(Hwnd h, gfx::Point client) const {
    for (int i = 0; i < int(tools_.size()); ++i) {
      const Tool& t = tools_[std::size_t(i)];
      if (t.window() != h) continue;
      const gfx::Rect area = (t.flags & TTF_IDISHWND) ? ws().clientRect(h) : t.rect;
      if (area.contains(client)) return i;
    }
    return -1;
  }

  // ---- showing and hiding

  void relay(const Message& msg) {
    switch (msg.message) {
      case WM_MOUSEMOVE: {
        const int tool = toolAt(msg.hwnd, pointFromLParam(msg.lParam));
        // Moving within the same tool changes nothing, so the initial delay is not restarted.
        // Entering another tool or none hides the tip and clears suppressed_.
        if (tool == current_) return;
        hide();
        current_ = tool;
        suppressed_ = false;
        if (tool < 0) return;
        // Asks for a WM_MOUSELEAVE so that leaving the window ends the tool.
        ws().trackMouseEvent(msg.hwnd, TME_LEAVE);
        // An initial delay of 0 still goes through the timer.
        ws().setTimer(hwnd(), kShowTimer, initialMs_);
        return;
      }
      case WM_MOUSELEAVE:
        // A leave queued behind a move that brought the pointer back into the client area is
        // stale. Over the window's border or scroll bars the pointer has left: tracking again
        // there would post the leave at once, and again, for as long as it rests there.
        if (ws().isPointerIn(msg.hwnd, false)) {
          ws().trackMouseEvent(msg.hwnd, TME_LEAVE);
          return;
        }
        hide();
        current_ = -1;
        suppressed_ = false;
        return;
      case WM_NCDESTROY: forgetWindow(msg.hwnd); return;
      default:
        // Any button press or wheel turn in the tool hides the tip until the pointer leaves.
        if (msg.message != WM_LBUTTONUP && msg.message != WM_RBUTTONUP && msg.message != WM_MBUTTONUP) {
          hide();
          suppressed_ = true;
        }
        return;
    }
  }

  void timer(WParam id) {
    ws().killTimer(hwnd(), id);
    if (id == kPopTimer) {
      hide();
      suppressed_ = true;
      return;
    }
    // Only the show timer gets past this point, and only with a current tool, no suppression and
    // the tip active.
    if (id != kShowTimer || current_ < 0 || suppressed_ || !active_) return;
    const Hwnd window = tools_[std::size_t(current_)].window();
    // Without TTS_ALWAYSTIP the tip shows only while the tool's top-level window is the active
    // window.
    if (!(style() & TTS_ALWAYSTIP) && ws().activeWindow() != ws().topLevelOf(window)) return;
    show();
  }

  void hide() {
    ws().killTimer(hwnd(), kShowTimer);
    ws().killTimer(hwnd(), kPopTimer);
    // The timers are killed even when nothing is shown, which cancels a pending show.
    if (!shown_) return;
    shown_ = false;
    ws().showWindow(hwnd(), SW_HIDE);
  }

  void show() {
    if (current_ < 0) return;
    // The pointer is recorded only when the tip first appears, so a re-layout keeps the tip where
    // it was.
    if (!shown_) pointer_ = ws().cursorPos();
    layout_ = measure(tools_[std::size_t(current_)].text);
    const bool hasTitle = !title_.empty() || icon_ != TTI_NONE;
    int titleWidth = 0, titleHeight = 0;
    if (hasTitle) {
      titleWidth = layout_.titleWidth + (icon_ != TTI_NONE ? kIconSize + 6 : 0);
      titleHeight = std::max(kIconSize, layout_.titleHeight) + kTitleGap;
    }
    // With 100×30 text and no title, the body is 117×46.
    const int bodyWidth = std::max(titleWidth, layout_.textSize.width) + 2 * kMargin + 1;
    const int bodyHeight = titleHeight + layout_.textSize.height + 2 * kMargin;
    const gfx::Size screen = ws().screenSize();
    const int stem = balloon() ? kStemHeight : 0;
    // The tip goes below when it fits, or when it does not fit above either. On a 768-high screen
    // with the pointer at y 700, a 46-high body and a 14-high stem need 778 below, so the tip goes
    // above at 638.
    const bool below = pointer_.y + kBelowPointer + stem + bodyHeight <= screen.height ||
                       pointer_.y - kAbovePointer - stem - bodyHeight < 0;
    const gfx::Point anchor{pointer_.x, below ? pointer_.y + kBelowPointer : pointer_.y - kAbovePointer};
    // The body is kept on screen. A balloon body starts kStemInset left of the anchor so the stem
    // sits near its left end.
    const int bodyLeft = std::clamp(anchor.x - (balloon() ? kStemInset : 0), 0, std::max(0, screen.width - bodyWidth));
    const int windowLeft = balloon() ? std::min(bodyLeft, anchor.x) : bodyLeft;
    // The window covers both the body and the anchor column, so the stem's point fits even after
    // the body was clamped.
    const int windowRight = balloon() ? std::max(bodyLeft + bodyWidth, anchor.x + 1) : bodyLeft + bodyWidth;
    const int windowTop = below ? anchor.y : anchor.y - stem - bodyHeight;
    const gfx::Rect window{windowLeft, windowTop, windowRight, windowTop + bodyHeight + stem};
    // For a balloon below the pointer, the stem occupies the top rows and the body starts under
    // it.
    body_ = gfx::Rect::fromSize(bodyLeft - windowLeft, balloon() && below ? stem : 0, bodyWidth, bodyHeight);
    buildShape(window.size(), below, anchor.x - windowLeft);
    ws().setWindowRegion(hwnd(), shapeRegion(), false);
    ws().setWindowPos(hwnd(), HWND_TOPMOST, window.left, window.top, window.width(), window.height(),
                      SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ws().invalidateRect(hwnd());
    shown_ = true;
    // Each show, including a re-layout, restarts the auto-pop timer.
    if (autoPopMs_ > 0) ws().setTimer(hwnd(), kPopTimer, autoPopMs_);
  }

  TextLayout measure(const std::string& text) const {
    TextLayout out;
    const TextMeasure body(ws().fonts(), font());
    out.text = maxWidth_ > 0 ? body.wrap(text, maxWidth_) : text;
    out.textSize = body.blockSize(out.text);
    // Title metrics come only from a non-empty title. An icon-only title row takes its height from
    // kIconSize.
    if (!title_.empty()) {
      const TextMeasure title(ws().fonts(), titleFont());
      out.titleWidth = title.width(title_);
      out.titleHeight = title.lineHeight();
    }
    return out;
  }

  // The balloon body (rounded) with its stem, or a plain rectangle.
  void buildShape(gfx::Size size, bool below, int pointX) {
    // The mask starts as key pixels. Whatever is drawn in ink counts as shape in inShape and
    // shapeRegion.
    shapeMask_ = gfx::Bitmap(size.width, size.height, gfx::kKeyPixel);
    gfx::DeviceContext dc(shapeMask_);
    const gfx::ColorRef ink = gfx::makeColorRef(0, 0, 0);
    dc.setPen(gfx::Pen{ink});
    dc.setBrush(gfx::Brush::solid(ink));
    if (!balloon()) {
      dc.fillRect(body_, ink);
      return;
    }
    dc.roundRect(body_, kCorner, kCorner);
    // The stem turns to slant left when a right-going stem would reach into the body's right
    // corner. With the body's right at 200 and the point at 180, 196 > 192, so its base runs from
    // 181 to 164.
    const bool mirrored = pointX + kStemWidth > body_.right - kCorner / 2;
    const int otherX = mirrored ? pointX - kStemWidth : pointX + kStemWidth;
    // The base is one row inside the body so that the stem joins it without a gap. The tip lies on
    // the window's outer edge row.
    const int baseY = below ? body_.top + 1 : body_.bottom - 1;
    const int tipY = below ? 0 : size.height;
    const gfx::Point stem[] = {{mirrored ? pointX + 1 : pointX, tipY}, {mirrored ? pointX + 1 : pointX, baseY},
                               {otherX, baseY}};
    dc.polygon(stem);
  }

  gfx::Region shapeRegion() const { return gfx::Region::fromBitmap(shapeMask_); }
  bool inShape(int x, int y) const {
    // Pixels outside the bitmap count as outside, so shape pixels on the bitmap's border get
    // framed.
    return x >= 0 && y >= 0 && x < shapeMask_.width() && y < shapeMask_.height() && !gfx::isKeyColor(shapeMask_.pixel(x, y));
  }

  std::vector<Tool> tools_;
  std::unordered_map<Hwnd, Subclass> subclasses_;
  std::string title_;
  int icon_ = TTI_NONE;
  gfx::ColorRef background_ = gfx::systemColor(gfx::SystemColor::InfoBackground);
  gfx::ColorRef textColor_ = gfx::systemColor(gfx::SystemColor::InfoText);
  int maxWidth_ = -1;
  int initialMs_ = ToolTipTiming::kInitialDelayMs;
  int autoPopMs_ = ToolTipTiming::kAutoPopDelayMs;
  bool active_ = true;
  int current_ = -1;         // the tool under the pointer
  bool shown_ = false;
  // A press or an auto-pop sets this. Entering another tool or leaving the tool clears it.
  bool suppressed_ = false;  // hidden by a press or the auto-pop until the pointer leaves
  gfx::Point pointer_;       // the pointer when the tip showed (screen)
  TextLayout layout_;
  gfx::Rect body_;
  gfx::Bitmap shapeMask_;
};

}  // namespace

bool registerToolTipClass(wm::WindowSystem& ws) { return registerControlClass<ToolTip>(ws, kToolTipClass); }

}  // namespace dz::controls
