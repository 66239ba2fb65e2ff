// The whole load of a skin, from a layout's SkinStream to admitted, painted windows: a form whose
// layout carries a skin component is read, shown (which skins it), hovered over its caption,
// resized, given a message box, and painted. The first byte chooses what the rest is:
//   even: the skin stream itself (32-bit count and skin file);
//   odd:  a skin description, packed with fixed bitmaps into a well-formed skin file.
// Whatever the input, nothing may crash or hang; a bad skin leaves the windows unskinned.
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/form.h"
#include "platform/gfx/bmp.h"
#include "platform/host/headless/headless_host.h"
#include "skin/engine/skin_data.h"
#include "skin/lzh.h"
#include "skin/skin_read.h"

namespace {

using dz::skin::ArchiveEntry;

class TFuzzForm : public dz::fw::TForm {
  DZ_CLASS(TFuzzForm)

 public:
  TFuzzForm(dz::fw::TApplication& app, std::string_view layout) : TForm(app) { ReadLayout(layout, "fuzz.layout"); }
};

std::vector<std::uint8_t> bmp(int w, int h) {
  dz::gfx::Bitmap b(w, h, dz::gfx::makePixel(90, 100, 120));
  for (int x = 0; x < w; x += 2) b.setPixel(x, 0, dz::gfx::kKeyPixel);
  return dz::gfx::encodeBmp24(b);
}

std::vector<std::uint8_t> skinFileOf(std::vector<std::uint8_t> description) {
  std::vector<ArchiveEntry> entries = {{"a.bmp", bmp(12, 4)},   {"b.bmp", bmp(60, 21)}, {"c.bmp", bmp(1, 1)},
                                       {"d.bmp", bmp(199, 66)}, {"e.bmp", bmp(57, 20)}, {"f.bmp", bmp(5, 58)},
                                       {"skin.ini", std::move(description)}};
  return dz::skin::compressSkinFile(dz::skin::buildSkinArchive(entries));
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) out += "\n      ";
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

const dz::fw::TClassInfo& TFuzzForm::StaticClass() {
  static const dz::fw::TClassInfo info =
      dz::fw::ClassBuilder<TFuzzForm>("TFuzzForm", dz::fw::TForm::StaticClass()).Build();
  return info;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200000) return 0;
  std::vector<std::uint8_t> stream;
  if (data[0] % 2 == 0) {
    stream.assign(data + 1, data + size);
  } else {
    const std::vector<std::uint8_t> file = skinFileOf(std::vector<std::uint8_t>(data + 1, data + size));
    for (int i = 0; i < 4; ++i) stream.push_back(std::uint8_t(file.size() >> (8 * i)));
    stream.insert(stream.end(), file.begin(), file.end());
  }
  const std::string layout = "object Form1: TFuzzForm\n  Left = 40\n  Top = 30\n  ClientWidth = 200\n"
                             "  ClientHeight = 120\n  Caption = 'fuzz'\n  object btn1: TButton\n    Left = 8\n"
                             "    Top = 8\n    Width = 60\n    Height = 22\n  end\n  object skin: TSkinData\n"
                             "    Active = True\n    SkinStream = {" +
                             hex(stream) + "}\n  end\nend\n";
  dz::host::HeadlessHost host;
  dz::wm::WindowSystem& ws = host.windows();
  dz::fw::TApplication app(ws);
  app.Classes().Register<dz::skin::TSkinData>();
  try {
    TFuzzForm& form = app.CreateForm<TFuzzForm>(layout);
    form.Show();
    host.processPending();
    const dz::wm::Hwnd h = form.Handle();
    const dz::gfx::Rect r = ws.windowRect(h);
    host.moveMouse({r.right - 12, r.top + 10});
    host.moveMouse({r.left + 20, r.top + 10});
    host.processPending();
    form.SetBounds(form.Left(), form.Top(), 260, 90);
    host.addStep([&] { host.pressKey(dz::wm::VK_RETURN); });
    app.MessageBox("fuzz", "fuzz", 0);
    host.runFor(600);
    (void)host.screenshot();
  } catch (const std::exception&) {
    // A layout the reader refuses is an answer too.
  }
  return 0;
}
