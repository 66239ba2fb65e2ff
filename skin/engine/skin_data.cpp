/*
 * Implements the skin component, which declares its published properties to the class registry,
 * keeps the stored skin as a little-endian 32-bit count followed by the skin file's bytes, and
 * turns those bytes into shared skin elements in LoadSkin. Reading the layout (Loaded), or setting
 * a skin file at run time, leads to AfterLayoutLoaded, which registers the component with the
 * application's skin manager and, by form type, asks the manager to skin windows. Later changes
 * reach the manager as requests from SetActive and Refresh. A failed load keeps the previous
 * elements and records the reason in fLoadError.
 */
#include "skin/engine/skin_data.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/class_registry.h"
#include "framework/form.h"
#include "skin/engine/skin_manage.h"
#include "skin/engine/window_icon.h"
#include "skin/skin_error.h"
#include "skin/skin_loader.h"

namespace dz::skin {

namespace {

// The value names the class builder uses for the SkinControls and Options sets and for the
// SkinFormtype enum.
const fw::EnumInfo kSkinControlTypeInfo{
    "TSkinControlType",
    {"xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox",
     "xcRadioButton", "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcSpin",
     "xcPanel", "xcGroupBox", "xcStatusBar", "xcTab", "xcTrackBar", "xcSystemMenu", "xcFastReport"}};
const fw::EnumInfo kSkinOptionInfo{
    "TSkinOption",
    {"xoMDIScrollbar", "xoMenuMerge", "xoTransparent", "xoPreview", "xoParentBackGround", "xoNoFocusRect",
     "xoToolbarBK", "xoToolbarButton", "xoMDIChildBorder", "xoMenuBG", "xoFormScrollbar"}};
const fw::EnumInfo kSkinFormTypeInfo{"TSkinFormType", {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"}};

// Appends v as four bytes, least significant first: 0x01020304 gives 04 03 02 01. Converting to
// uint32_t first keeps the shifts defined for a negative count.
void putInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = std::uint32_t(v);
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(u >> (8 * i)));
}

// Reads the first four bytes back in the same order. in[] is not bounds-checked, so the caller
// must pass at least four bytes.
std::int32_t getInt32(std::span<const std::uint8_t> in) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(in[std::size_t(i)]) << (8 * i);
  return std::int32_t(u);
}

}  // namespace

void RegisterSkinClasses(fw::TClassRegistry& registry) { registry.Register<TSkinData>(); }

// Built on the first call and shared from then on; each new component copies these lines into its
// Skin3rd.
const std::vector<std::string>& DefaultSkin3rd() {
  static const std::vector<std::string> lines{
      "TCategoryButtons=scrollbar",
      "TVirtualStringTree=scrollbar",
      "TVirtualDrawTree=scrollbar",
      "TAdvPanelGroup=scrollbar",
      "THTMLViewer=scrollbar",
      "TDBCtrlGrid=scrollbar",
      "TImageEnMView=scrollbar",
      "TImageEnView=scrollbar",
      "TAdvMemo=scrollbar",
      "TDBAdvMemo=scrollbar",
      "TPngSpeedbutton=pngspeedbutton",
      "TPngBitBtn=pngbitbtn",
      "TTBXDockablePanel=panel",
      "TControlBar=panel",
      "TTBDock=panel",
      "TTBToolbar=panel",
      "TRzGroup=panel",
      "TLMDCalculator=panel",
      "TLMDGROUPBOX=panel",
      "TLMDSIMPLEPANEL=panel",
      "TLMDDBCalendar=panel",
      "TLMDButtonPanel=panel",
      "TLMDLMDCalculator=panel",
      "TLMDHeaderPanel=panel",
      "TLMDTechnicalLine=panel",
      "TLMDLMDClock=panel",
      "TLMDTrackbar=panel",
      "TComboboxex=combobox",
      "TcxDBLookupComboBox=combobox",
      "TcxDBComboBox=combobox",
      "TcxDBDateEdit=combobox",
      "TcxDBImageComboBox=combobox",
      "TcxDBCalcEdit=combobox",
      "TcxDBBlobEdit=combobox",
      "TcxDBPopupEdit=combobox",
      "TcxDBFontNameComboBox=combobox",
      "TcxDBShellComboBox=combobox",
      "TRxLookupEdit=combobox",
      "TRxDBLookupCombo=combobox",
      "TRzDateTimeEdit=combobox",
      "TRzColorEdit=combobox",
      "TRzDateTimePicker=combobox",
      "TRzDBDateTimeEdit=combobox",
      "TRzDbColorEdit=combobox",
      "TRzDBDateTimePicker=combobox",
      "TLMDListCombobox=combobox",
      "TLMDCheckListCombobox=combobox",
      "TLMDHeaderListCombobox=combobox",
      "TLMDImageCombobox=combobox",
      "TLMDColorCombobox=combobox",
      "TLMDFontCombobox=combobox",
      "TLMDFontSizeCombobox=combobox",
      "TLMDFontSizeCombobox=combobox",
      "TLMDPrinterCombobox=combobox",
      "TLMDDriveCombobox=combobox",
      "TLMDCalculatorComboBox=combobox",
      "TLMDTrackBarComboBox=combobox",
      "TLMDCalendarComboBox=combobox",
      "TLMDTreeComboBox=combobox",
      "TDBLookupCombobox=combobox",
      "TWWDBCombobox=combobox",
      "TWWDBCombobox=combobox",
      "TWWDBLookupCombo=combobox",
      "TWWKeyCombo=combobox",
      "TWWTempKeyCombo=combobox",
      "TWWDBDateTimePicker=combobox",
      "TRxSpeedButton=speedbutton",
      "TfrSpeedButton=speedbutton",
      "TfrTBButton=speedbutton",
      "TRzButton=button",
      "TRzBitbtn=bitbtn",
      "TLMDButton=bitbtn",
      "TcxButton=bitbtn",
      "TRzMenuButton=menubtn",
      "TRzCheckGroup=checkgroup",
      "TLMDCheckGroup=checkgroup",
      "TLMDDBCheckGroup=checkgroup",
      "TRzRadioGroup=radiogroup",
      "TRzDBRadioGroup=radiogroup",
      "TLMDRADIOGROUP=radiogroup",
      "TLMDDBRADIOGROUP=radiogroup",
      "TWWRADIOGROUP=radiogroup",
      "TcxDBRadioGroup=radiogroup",
      "TcxRadioGroup=radiogroup",
      "TRzButtonEdit=edit",
      "TLMDCalculatorEdit=edit",
      "TLMDEDIT=edit",
      "TLMDMASKEDIT=edit",
      "TLMDBROWSEEDIT=edit",
      "TLMDEXTSPINEDIT=edit",
      "TLMDCALENDAREDIT=edit",
      "TLMDFILEOPENEDIT=edit",
      "TLMDFILESAVEEDIT=edit",
      "TLMDCOLOREDIT=edit",
      "TLMDDBEDIT=edit",
      "TLMDDBMASKEDIT=edit",
      "TLMDDBEXTSPINEDIT=edit",
      "TLMDDBSPINEDIT=edit",
      "TLMDDBEDITDBLookup=edit",
      "TLMDEDITDBLookup=edit",
      "TWWDBEDIT=edit",
      "TOVCPICTUREFIELD=edit",
      "TOVCDBPICTUREFIELD=edit",
      "TOVCSLIDEREDIT=edit",
      "TOVCDBSLIDEREDIT=edit",
      "TOVCSIMPLEFIELD=edit",
      "TOVCDBSIMPLEFIELD=edit",
      "TO32DBFLEXEDIT=edit",
      "TOVCNUMERICFIELD=edit",
      "TOVCDBNUMERICFIELD=edit",
      "TRzDBRadioButton=radiobutton",
      "TLMDRadiobutton=radiobutton",
      "TLMDGroupBox=groupbox",
      "TcxGroupbox=groupbox",
      "TDBCheckboxEh=checkbox",
      "TDBCheckboxEh=checkbox",
      "TLMDCHECKBOX=checkbox",
      "TLMDDBCHECKBOX=checkbox"};
  return lines;
}

// Built once: the property table that layout streaming reads and writes. SkinStore and Version
// have setters that ignore the value, so reading a layout can never change them. Skin3rd hands out
// the strings object itself, and SkinStream goes through SkinStreamBytes and SetSkinStreamBytes.
const fw::TClassInfo& TSkinData::StaticClass() {
  static const fw::TClassInfo info =
      fw::ClassBuilder<TSkinData>("TSkinData", fw::TComponent::StaticClass())
          .Creatable()
          .Boolean("Active", &TSkinData::Active, &TSkinData::SetActive, std::nullopt)
          .Integer("DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag, std::nullopt)
          .Set<TSkinControlType>("SkinControls", kSkinControlTypeInfo, &TSkinData::SkinControls,
                                 &TSkinData::SetSkinControls, std::nullopt)
          .Set<TSkinOption>("Options", kSkinOptionInfo, &TSkinData::Options, &TSkinData::SetOptions, std::nullopt)
          .Strings("Skin3rd", [](TSkinData& d) -> fw::TStrings& { return d.fSkin3rd; })
          .String("SkinFile", [](const TSkinData& d) { return d.fSkinFile; },
                  [](TSkinData& d, const std::string& v) { d.SetSkinFile(v); }, std::nullopt)
          .String("SkinStore", [](const TSkinData& d) { return d.SkinStore(); },
                  [](TSkinData&, const std::string&) {}, std::nullopt)
          .Enum<TSkinFormType>("SkinFormtype", kSkinFormTypeInfo, &TSkinData::SkinFormtype,
                               &TSkinData::SetSkinFormtype, std::nullopt)
          .String("Version", [](const TSkinData&) { return Version(); }, [](TSkinData&, const std::string&) {},
                  std::nullopt)
          .Boolean("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate, std::nullopt)
          .Boolean("MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge, std::nullopt)
          .Event("OnFormSkin", &TSkinData::OnFormSkin)
          .Event("OnSkinChanged", &TSkinData::OnSkinChanged)
          .Event("OnSkinControl", &TSkinData::OnSkinControl)
          .Event("OnBeforeSkinForm", &TSkinData::OnBeforeSkinForm)
          .Event("OnAfterSkinForm", &TSkinData::OnAfterSkinForm)
          .Binary("SkinStream", &TSkinData::SkinStreamBytes, &TSkinData::SetSkinStreamBytes, true)
          .Build();
  return info;
}

// Every component starts with the default class lines in Skin3rd.
TSkinData::TSkinData(fw::TComponent* owner) : fw::TComponent(owner) { fSkin3rd.SetLines(DefaultSkin3rd()); }

// Tells whether a stored skin is present, but only at design time; at run time it reads "(none)"
// even when a skin is loaded.
std::string TSkinData::SkinStore() const {
  return IsDesigning() && !fSkinFileBytes.empty() ? "(Good)" : "(none)";
}

fw::TApplication* TSkinData::Application() const { return fw::FindApplication(this); }

wm::WindowSystem* TSkinData::Windows() const {
  fw::TApplication* app = Application();
  return app ? &app->Windows() : nullptr;
}

// Falls back to the standard button-face colour until a skin has loaded.
gfx::ColorRef TSkinData::BackgroundColour() const {
  return fElements ? fElements->background() : gfx::ColorRef(fw::clBtnFace);
}

// Produces the SkinStream form: the count, then the bytes. An empty skin gives only the four bytes
// of a zero count.
std::vector<std::uint8_t> TSkinData::SkinStreamBytes() const {
  std::vector<std::uint8_t> out;
  putInt32(out, std::int32_t(fSkinFileBytes.size()));
  out.insert(out.end(), fSkinFileBytes.begin(), fSkinFileBytes.end());
  return out;
}

// Clears the stored skin first, so rejected input leaves none. Empty input silently means no skin;
// one to three bytes is an error; a count of zero or below stores nothing and records no error.
// Example: 10 bytes with a count of 8 leave only 6 after the count, which gives "announces 8 bytes
// but holds 6". The same 10 bytes with a count of 6 copy bytes 4 to 9.
void TSkinData::SetSkinStreamBytes(std::span<const std::uint8_t> bytes) {
  fSkinFileBytes.clear();
  if (bytes.size() < 4) {
    if (!bytes.empty()) fLoadError = "the stored skin is shorter than its count";
    return;
  }
  const std::int32_t n = getInt32(bytes);
  if (n <= 0) return;
  if (std::size_t(n) > bytes.size() - 4) {
    // A count beyond the stored bytes: the skin is damaged; nothing is loaded.
    fLoadError = "the stored skin announces " + std::to_string(n) + " bytes but holds " +
                 std::to_string(bytes.size() - 4);
    return;
  }
  fSkinFileBytes.assign(bytes.begin() + 4, bytes.begin() + 4 + n);
  // At design time the bytes are only kept; at run time they are parsed into skin elements at
  // once.
  if (!IsDesigning()) LoadSkin();
}

// Swaps in the new bytes and tries them. On failure the previous bytes come back, so they again
// match the elements still in use, because LoadSkin leaves fElements untouched when parsing
// throws.
bool TSkinData::LoadSkinFile(std::span<const std::uint8_t> skinFile) {
  std::vector<std::uint8_t> previous = std::move(fSkinFileBytes);
  fSkinFileBytes.assign(skinFile.begin(), skinFile.end());
  if (LoadSkin()) return true;
  fSkinFileBytes = std::move(previous);
  return false;
}

// fNotReady is raised for the duration of the load, so SkinReady reads false meanwhile. The
// environment carries the window system's colours and horizontal scroll bar height only when an
// application exists. Any std::exception from parsing becomes fLoadError.
bool TSkinData::LoadSkin() {
  const bool wasReady = SkinReady();
  fNotReady = true;
  SkinEnvironment env;
  if (wm::WindowSystem* ws = Windows()) {
    env.colors = &ws->settings().colors();
    env.cxHScroll = ws->systemMetric(wm::SM_CXHSCROLL);
  }
  try {
    fElements = std::make_shared<const SkinElements>(loadSkin(fSkinFileBytes, env));
    fNotReady = false;
    fLoadError.clear();
    return true;
  } catch (const std::exception& e) {
    fLoadError = e.what();
  }
  // A skin that was loaded before stays in use.
  fNotReady = !wasReady;
  return false;
}

// While designing, while the layout loads, or before joining a manager, only the flag is recorded;
// AfterLayoutLoaded acts on it later. sfMainform and sfOnlyThisForm turn the change into a
// skin-all or unskin-all request; other form types only keep the flag. Turning it on with no ready
// skin keeps the flag true but requests nothing.
void TSkinData::SetActive(bool value) {
  if (value == fActive) return;
  fActive = value;
  if (IsDesigning() || IsLoading() || fManager == nullptr) return;
  switch (fFormType) {
    case TSkinFormType::sfMainform:
      if (value) {
        if (!SkinReady()) return;
        // Skinning has begun from now on, so the request runs.
        fManager->SetStartCounter(1);
        fManager->RequestAction(SkinAction::SkinAll, this);
      } else {
        fManager->RequestAction(SkinAction::UnskinAll, this);
      }
      break;
    case TSkinFormType::sfOnlyThisForm:
      if (value && !SkinReady()) return;
      fManager->RequestAction(value ? SkinAction::SkinAll : SkinAction::UnskinAll, this);
      break;
    default: break;
  }
}

// At design time a non-empty path drops the stored bytes instead of reading the file. While the
// layout loads, or for an empty path, only the name is kept.
void TSkinData::SetSkinFile(std::string_view path) {
  fSkinFile = std::string(path);
  if (IsDesigning()) {
    if (!path.empty()) fSkinFileBytes.clear();
    return;
  }
  if (IsLoading() || path.empty()) return;
  std::ifstream in(fSkinFile, std::ios::binary);
  if (!in) {
    fLoadError = "cannot read the skin file " + fSkinFile;
    return;
  }
  // Reads the whole file as bytes. The extra parentheses stop the declaration from being parsed as
  // a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!LoadSkinFile(bytes)) {
    // Prefixes the path to the reason LoadSkin left, so applySkinChoice reports both.
    fLoadError = "cannot load the skin file " + fSkinFile + ": " + fLoadError;
    return;
  }
  // Only a successful load refreshes the windows this component serves.
  Refresh();
}

// A component that has not yet joined a manager, for example one given a skin file before Loaded
// ran, joins now. Hot and pressed caption buttons are dropped on each window this component
// serves. The manager is asked to refresh only when its start counter is 1.
void TSkinData::Refresh() {
  if (fManager == nullptr) AfterLayoutLoaded();
  if (fManager == nullptr) return;
  for (const auto& form : fManager->SkinnedWindows())
    if (&form->Data() == this) form->DropCaptionButtons();
  if (fManager->StartCounter() == 1) fManager->RequestAction(SkinAction::Refresh, this);
}

// A component never joins the manager while designing. At run time it joins here, after all of the
// layout's properties are set.
void TSkinData::Loaded() {
  fw::TComponent::Loaded();
  if (!IsDesigning()) AfterLayoutLoaded();
}

// Returns early when there is no application. The component registers with the manager once, but
// rereads the caption font on every call. A main-form component installs the manager's hook and
// downgrades Active to false when no skin is ready. It also keeps only one menu kind in
// SkinControls: with xcMainMenu it drops xcMenuItem, otherwise it drops xcSystemMenu. Other form
// types enable the manager, add one to its start counter, and admit their own form's window when
// active.
void TSkinData::AfterLayoutLoaded() {
  fw::TApplication* app = Application();
  if (app == nullptr) return;
  TSkinManage& manager = TSkinManage::Obtain(*app);
  if (fManager == nullptr) {
    fManager = &manager;
    manager.Register(*this);
  }
  fCaptionFont = app->Windows().settings().fonts().caption;
  if (fFormType == TSkinFormType::sfMainform) {
    manager.InstallHook();
    if (fActive) {
      if (!SkinReady()) fActive = false;
      else manager.RequestAction(SkinAction::SkinAll, this);
    }
    if (fSkinControls.Contains(TSkinControlType::xcMainMenu)) fSkinControls.Exclude(TSkinControlType::xcMenuItem);
    else fSkinControls.Exclude(TSkinControlType::xcSystemMenu);
    BuildIconBitmap();
  } else {
    manager.SetEnabled(true);
    manager.SetStartCounter(manager.StartCounter() + 1);
    if (auto* form = dynamic_cast<fw::TCustomForm*>(Owner()); form != nullptr && fActive)
      manager.Admit(form->Handle());
  }
}

// Takes the desktop window's small icon. Application() must be non-null here, which
// AfterLayoutLoaded has already checked.
void TSkinData::BuildIconBitmap() {
  wm::WindowSystem& ws = Application()->Windows();
  fIcon = smallIconOf(ws, ws.desktopWindow());
}

// Forgets the manager when it is removed, so BeforeDestruction never unregisters from a freed
// object.
void TSkinData::Notification(fw::TComponent* component, fw::TOperation operation) {
  fw::TComponent::Notification(component, operation);
  if (operation == fw::TOperation::opRemove && component == fManager) fManager = nullptr;
}

// Unregisters before the base destruction, so the manager keeps no pointer to this component.
void TSkinData::BeforeDestruction() {
  if (fManager != nullptr) fManager->Unregister(*this);
  fManager = nullptr;
  fw::TComponent::BeforeDestruction();
}

}  // namespace dz::skin
