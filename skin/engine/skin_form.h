#pragma once
// TSkinForm: the skinning of one window. It subclasses the window, takes over its frame (border
// sizes, WM_NCCALCSIZE, frame painting, caption buttons, hit-testing, the window region), keeps
// the client area at its size, and hands the window's controls to the control skinning.
// Releasing gives the window back as it was: procedure, colour, frame size, no region.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/region.h"
#include "platform/wm/window_proc.h"
#include "skin/engine/control_skinning.h"
#include "skin/engine/frame_geometry.h"
#include "skin/engine/frame_painter.h"
#include "skin/engine/skin_menu_bar.h"

namespace dz::fw {
class TCustomForm;
struct TMessage;
}
namespace dz::wm {
class WindowSystem;
}

namespace dz::skin {

class TSkinData;
class TSkinManage;

enum class SkinFormState { Attached = 0, Skinned = 1, Refreshing = 3, Destroying = 4, FirstLayout = 5, Finished = 6 };

class TSkinForm {
 public:
  // `form` is the framework form bound to the window, or null for a foreign window (message box).
  TSkinForm(TSkinManage& manager, TSkinData& data, wm::WindowSystem& ws, wm::Hwnd window, fw::TCustomForm* form,
            std::string className);
  ~TSkinForm();
  TSkinForm(const TSkinForm&) = delete;
  TSkinForm& operator=(const TSkinForm&) = delete;

  // Subclasses the window and computes its frame; skinning completes when the window gets the
  // completion message the manager posts.
  void Attach();
  // Gives the window back as it was (not its size or colour while it is being destroyed).
  void Release();

  wm::Hwnd Handle() const { return fWindow; }
  TSkinData& Data() const { return *fData; }
  fw::TCustomForm* Form() const { return fForm; }
  SkinFormState State() const { return fState; }
  void MarkFinished() { fState = SkinFormState::Finished; }
  bool FrameSkinning() const { return fFrameSkinning; }
  const FrameTraits& Traits() const { return fTraits; }
  const BorderSizes& Borders() const { return fBorders; }
  // The skinned menu bar, null when the window has none.
  const TSkinMenuBar* MenuBar() const { return fMenuBar.get(); }
  // The skin changed: new border sizes and buttons, the same client size.
  void RecomputeFrame();
  // After RecomputeFrame: colours, controls and frame again.
  void FinishRefresh();
  // Drops the hot caption button (the buttons are rebuilt from the skin on the next paint).
  void DropCaptionButtons();

 private:
  struct Subclass;

  wm::LResult Proc(wm::Hwnd h, wm::MessageId m, wm::WParam w, wm::LParam l);
  wm::LResult CallPrevious(wm::MessageId m, wm::WParam w, wm::LParam l);
  // The form's messages, before its own handler.
  void FormMessage(fw::TMessage& message);
  // The form changed its menu: the bar is built again from the window's new menu.
  void RebuildMenuBar();
  void CompleteSkinning();
  void Relayout(bool firstLayout);
  void UpdateRegion(bool force);
  void PaintFrame(bool captionOnly);
  CaptionPaint MakeCaptionPaint(gfx::DeviceContext& measure);
  CaptionState CurrentCaptionState() const;
  VisibilityQuery Query();
  std::optional<CaptionButtonPlace> ButtonAt(gfx::Point windowPoint);
  gfx::Point ToWindow(wm::LParam screenPoint) const;
  void SetHot(std::optional<std::size_t> index, ButtonLook look);
  void RunAction(const CaptionButtonPlace& place);
  void OpenSystemMenu(gfx::Point screen);
  // The border sizes of the skin, with the menu bar when the window has one.
  BorderSizes ComputeBorders() const;
  gfx::Rect MenuBarRect() const;  // window coordinates
  void PaintMenuBar(gfx::DeviceContext& windowDc);
  std::optional<std::size_t> MenuItemAt(gfx::Point windowPoint);
  void SetMenuHot(std::optional<std::size_t> index);
  // Opens the item's submenu below it (or sends its command when it has none).
  void OpenMenuItem(std::size_t index);
  // A click on the icon at `screen` while the system menu is open: closes the window (and the
  // menu) when it follows the click that opened the menu within the double-click time.
  bool CloseOnSecondIconClick(gfx::Point screen);
  void ReadWindowState();
  void BuildIcon();
  void StartTimer(bool run);
  void ReleaseInternal(bool destroying);

  TSkinManage* fManager;
  TSkinData* fData;
  wm::WindowSystem& fWs;
  wm::Hwnd fWindow;
  fw::TCustomForm* fForm;
  std::string fClassName;
  std::shared_ptr<const SkinElements> fSkin;  // kept while the window is painted with it
  std::shared_ptr<Subclass> fSubclass;
  bool fFrameSkinning = true;
  FrameTraits fTraits;
  BorderSizes fBorders;
  SkinFormState fState = SkinFormState::Attached;
  bool fActive = false;
  bool fMaximised = false;
  bool fMinimised = false;
  bool fTimerRunning = false;
  gfx::Size fOwnFrame;       // window size minus client size, with the window's own frame
  std::optional<std::uint32_t> fSavedColor;
  bool fSavedParentColor = false;
  gfx::Size fRefreshClient;  // the client size kept through a refresh
  gfx::ColorRef fPreviousBackground = 0;  // the background of the skin a refresh replaces
  wm::WindowProc fOurProc;
  gfx::Bitmap fMeasureBitmap{1, 1};  // a target for measuring text
  gfx::Brush fBackgroundBrush;       // what the texts of a foreign dialog are filled with
  gfx::Size fRegionSize;
  bool fRegionSet = false;
  std::optional<std::size_t> fHot;
  ButtonLook fHotLook = ButtonLook::Normal;
  bool fPressed = false;
  std::int64_t fLastIconClick = -1;
  gfx::Bitmap fIcon;
  FramePainter fPainter;
  ControlSkinSettings fControlSettings;
  std::unique_ptr<ControlSkinning> fControls;
  std::unique_ptr<TSkinMenuBar> fMenuBar;  // in place of the window's own menu while skinned
  std::optional<std::size_t> fMenuHot;
  bool fFramePaintSuspended = false;  // while the form changes its menu
  bool fSelectionHasSubmenu = false;  // the selected entry of the open bar menu has a submenu
};

}  // namespace dz::skin
