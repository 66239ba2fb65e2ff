#pragma once
// Skinned forms in the headless host: a test form whose layout carries a skin component with
// our skin (or the stream it is given) as its stored skin stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/embedded_skin.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_manage.h"
#include "tests/framework/form_fixture.h"

namespace dz::skin::testing {

// A skin stream value: the 32-bit count and the skin file, as layout hex.
inline std::string StreamHex(std::span<const std::uint8_t> file, std::int64_t count) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  auto put = [&](std::uint8_t b) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  };
  for (int i = 0; i < 4; ++i) put(std::uint8_t(std::uint64_t(count) >> (8 * i)));
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (i % 64 == 0) hex += "\n      ";
    put(file[i]);
  }
  return hex;
}

// A form with a skin component. `extra` goes into the form (controls, properties).
inline std::string SkinnedLayout(const std::string& streamHex, bool active = true, const std::string& extra = "",
                                 const std::string& formProperties = "", const std::string& skinProperties = "") {
  return "object Form1: TTestForm\n  Left = 100\n  Top = 80\n  ClientWidth = 300\n  ClientHeight = 200\n"
         "  Caption = 'skinned'\n" +
         formProperties + extra + "  object skin: TSkinData\n    Active = " + (active ? "True" : "False") + "\n" +
         skinProperties + "    SkinStream = {" + streamHex + "}\n  end\nend\n";
}

class SkinTest : public fw::testing::FormTest {
 protected:
  SkinTest() { app.Classes().Register<TSkinData>(); }

  fw::testing::TTestForm& MakeSkinned(bool active = true, const std::string& extra = "",
                                      const std::string& formProperties = "", const std::string& skinProperties = "") {
    const std::span<const std::uint8_t> file = embeddedSkinFile();
    return Make(
        SkinnedLayout(StreamHex(file, std::int64_t(file.size())), active, extra, formProperties, skinProperties));
  }
  TSkinData& SkinOf(fw::TComponent& form) { return Get<TSkinData>(form, "skin"); }
  TSkinManage& Manager() {
    TSkinManage* m = TSkinManage::Find(app);
    EXPECT_NE(m, nullptr);
    return *m;
  }
  TSkinForm* Skinned(wm::Hwnd h) {
    TSkinManage* m = TSkinManage::Find(app);
    return m ? m->SkinFormOf(h) : nullptr;
  }
  // The clock moves on, everything due runs (the action timer, posted messages).
  void Wait(int ms) {
    host.runFor(ms);
    host.processPending();
  }
  // A screen point of a window point (outer frame top-left 0,0).
  gfx::Point OnWindow(wm::Hwnd h, gfx::Point p) { return ws.windowRect(h).topLeft() + p; }
};

}  // namespace dz::skin::testing
