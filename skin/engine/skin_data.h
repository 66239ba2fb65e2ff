#pragma once
// TSkinData: the skin component a form's layout carries. It owns the stored skin (the
// SkinStream property: a 32-bit count and the skin file), builds the skin elements from it,
// and, once its layout is read, joins the application's skin manager, which skins the windows.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/events.h"
#include "framework/strings.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/wm/types.h"
#include "skin/engine/skin_options.h"
#include "skin/skin_elements.h"

namespace dz::fw {
class TApplication;
class TClassRegistry;
class TControl;
}  // namespace dz::fw
namespace dz::wm {
class WindowSystem;
}

namespace dz::skin {

class TSkinManage;
class TSkinData;
class TSkinControl;

using TOnFormSkin = fw::TEvent<fw::TObject*, const std::string&, bool&>;
using TOnSkinForm = fw::TEvent<fw::TObject*, wm::Hwnd, const std::string&>;
// Sender, the skin component, the form, the control, its upper-cased class name, and the
// skinning object the application supplies for the control (the skinning takes it over).
using TOnSkinControl =
    fw::TEvent<fw::TComponent*, TSkinData*, fw::TControl*, fw::TControl*, const std::string&, TSkinControl*&>;

class TSkinData : public fw::TComponent {
  DZ_CLASS(TSkinData)

 public:
  explicit TSkinData(fw::TComponent* owner);

  // ---- published
  bool Active() const { return fActive; }
  void SetActive(bool value);
  int DisableTag() const { return fDisableTag; }
  void SetDisableTag(int value) { fDisableTag = value; }
  TSkinControlTypes SkinControls() const { return fSkinControls; }
  void SetSkinControls(TSkinControlTypes value) { fSkinControls = value; }
  TSkinOptions Options() const { return fOptions; }
  void SetOptions(TSkinOptions value) { fOptions = value; }
  fw::TStrings& Skin3rd() { return fSkin3rd; }
  const std::string& SkinFile() const { return fSkinFile; }
  // Loads the file at run time: the skin is replaced when the file loads, and the windows this
  // component serves are refreshed. A file that cannot be read or loaded leaves the skin that
  // was there (see LoadError).
  void SetSkinFile(std::string_view path);
  std::string SkinStore() const;
  TSkinFormType SkinFormtype() const { return fFormType; }
  void SetSkinFormtype(TSkinFormType value) { fFormType = value; }
  static std::string Version() { return "1.0.0.0"; }
  bool MenuUpdate() const { return fMenuUpdate; }
  void SetMenuUpdate(bool value) { fMenuUpdate = value; }
  bool MenuMerge() const { return fMenuMerge; }
  void SetMenuMerge(bool value) { fMenuMerge = value; }

  TOnFormSkin OnFormSkin;
  fw::TNotifyEvent OnSkinChanged;
  TOnSkinControl OnSkinControl;
  TOnSkinForm OnBeforeSkinForm;
  TOnSkinForm OnAfterSkinForm;

  // ---- the stored skin
  std::vector<std::uint8_t> SkinStreamBytes() const;  // count and skin file
  void SetSkinStreamBytes(std::span<const std::uint8_t> bytes);
  // Replaces the skin by a skin file's bytes; false (the skin unchanged) when it does not load.
  bool LoadSkinFile(std::span<const std::uint8_t> skinFile);

  // ---- what the skinning reads
  bool SkinReady() const { return !fNotReady && fElements != nullptr; }
  const SkinElements& Elements() const { return *fElements; }
  std::shared_ptr<const SkinElements> SharedElements() const { return fElements; }
  // Why the last load failed; empty after a successful one.
  const std::string& LoadError() const { return fLoadError; }
  const gfx::FontSpec& CaptionFont() const { return fCaptionFont; }
  const gfx::Bitmap& IconBitmap() const { return fIcon; }
  gfx::ColorRef BackgroundColour() const;

  TSkinManage* Manager() const { return fManager; }
  wm::WindowSystem* Windows() const;
  fw::TApplication* Application() const;

  void Loaded() override;
  void Notification(fw::TComponent* component, fw::TOperation operation) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TSkinManage;
  void AfterLayoutLoaded();
  bool LoadSkin();
  void BuildIconBitmap();
  void Refresh();

  bool fActive = false;
  int fDisableTag = 99;
  TSkinControlTypes fSkinControls = kDefaultSkinControls;
  TSkinOptions fOptions = kDefaultSkinOptions;
  fw::TStrings fSkin3rd;
  std::string fSkinFile;
  TSkinFormType fFormType = TSkinFormType::sfMainform;
  bool fMenuUpdate = true;
  bool fMenuMerge = false;

  std::vector<std::uint8_t> fSkinFileBytes;
  std::shared_ptr<const SkinElements> fElements;
  bool fNotReady = true;
  std::string fLoadError;
  gfx::FontSpec fCaptionFont;
  gfx::Bitmap fIcon;
  TSkinManage* fManager = nullptr;
};

// Lets layouts hold skin components.
void RegisterSkinClasses(fw::TClassRegistry& registry);

// The default class lines of Skin3rd ("ClassName=kind").
const std::vector<std::string>& DefaultSkin3rd();

}  // namespace dz::skin
