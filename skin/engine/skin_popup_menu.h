#pragma once
// TSkinPopupMenu: the skinning of one popup menu window while it is open. It subclasses the
// menu window, paints the skin's menu background over the whole window and lets the menu paint
// its entries on top; releasing (at the latest when the window is destroyed) gives the window its
// own procedure back.
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/wm/window_proc.h"
#include "skin/skin_elements.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::skin {

class TSkinData;
class TSkinManage;

class TSkinPopupMenu {
 public:
  TSkinPopupMenu(TSkinManage& manager, TSkinData& data, wm::WindowSystem& ws, wm::Hwnd window);
  ~TSkinPopupMenu();
  TSkinPopupMenu(const TSkinPopupMenu&) = delete;
  TSkinPopupMenu& operator=(const TSkinPopupMenu&) = delete;

  void Attach();
  void Release();
  wm::Hwnd Handle() const { return fWindow; }
  TSkinData& Data() const { return *fData; }

  // The entries are painted inside the window inset by this much, over the skin's frame.
  static constexpr int kEntryInset = 3;

 private:
  struct Subclass;

  wm::LResult Proc(wm::MessageId m, wm::WParam w, wm::LParam l);
  wm::LResult CallPrevious(wm::MessageId m, wm::WParam w, wm::LParam l);
  // Composes the background and the entries off-screen and copies them once onto `windowDc`
  // (window coordinates).
  void Paint(gfx::DeviceContext& windowDc);

  TSkinManage* fManager;
  TSkinData* fData;
  wm::WindowSystem& fWs;
  wm::Hwnd fWindow;
  std::shared_ptr<const SkinElements> fSkin;  // kept while the menu is painted with it
  std::shared_ptr<Subclass> fSubclass;
  wm::WindowProc fOurProc;
  gfx::Bitmap fCanvas{1, 1};
};

}  // namespace dz::skin
