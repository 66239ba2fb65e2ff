#pragma once
// Framework forms in the headless host with the embedded skin loaded, and the helpers the
// painter tests share: skinning a form's controls, reading pixels of a control, and the
// colours of the skin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/chart_panel.h"
#include "skin/controls/offscreen.h"
#include "skin/controls/skin_control.h"
#include "skin/embedded_skin.h"
#include "skin/engine/control_skinning.h"
#include "skin/skin_loader.h"
#include "tests/framework/form_fixture.h"

namespace dz::skin::testing {

using fw::testing::TTestForm;

class SkinControlsTest : public fw::testing::FormTest {
 protected:
  SkinControlsTest() {
    chart::components::RegisterChartClasses(app.Classes());
    settings.elements = &elements;
    settings.skin3rd = &skin3rd;
  }

  // Skins the controls of a shown form and paints what became invalid.
  void Skin(fw::TCustomForm& form) {
    skinning = skinControls(ws, form.Handle(), &form, settings);
    host.processPending();
  }
  void Release() {
    skinning->releaseAll();
    host.processPending();
  }

  // The colour of a pixel of a control's client area, as painted on its top-level surface.
  gfx::Pixel PixelAt(wm::Hwnd h, int x, int y) {
    host.processPending();
    const wm::Hwnd top = ws.topLevelOf(h);
    const gfx::Point p = ws.mapPoint(h, top, {x, y}) + ws.clientRectInWindow(top).topLeft();
    return ws.surfaceBitmap(top)->pixel(p.x, p.y);
  }
  gfx::Pixel PixelAt(fw::TWinControl& c, int x, int y) { return PixelAt(c.Handle(), x, y); }
  // The client area of a window as it is on its surface.
  gfx::Bitmap Picture(wm::Hwnd h) {
    host.processPending();
    const wm::Hwnd top = ws.topLevelOf(h);
    const gfx::Point p = ws.mapPoint(h, top, {0, 0}) + ws.clientRectInWindow(top).topLeft();
    const gfx::Rect r = ws.clientRect(h);
    return ws.surfaceBitmap(top)->cropped(r.offset(p));
  }

  // The part of a window's surface under a window's whole rectangle (its frame included).
  gfx::Bitmap WindowPicture(wm::Hwnd h) {
    host.processPending();
    const wm::Hwnd top = ws.topLevelOf(h);
    const gfx::Point at = ws.windowRect(h).topLeft() - ws.windowRect(top).topLeft();
    return ws.surfaceBitmap(top)->cropped(gfx::Rect::fromSize(at.x, at.y, ws.windowRect(h).width(), ws.windowRect(h).height()));
  }

  // Frame k of an element drawn over a bitmap of `size` in the key colour: the pixels a
  // painter drawing that frame must show (key-coloured pixels are not checked).
  static gfx::Bitmap Expected(gfx::Size size, const TDataSkinObject& element, int k) {
    gfx::Bitmap b(size.width, size.height, kKey);
    drawElementFrame(b, b.bounds(), element, k, true);
    return b;
  }
  // True when `shot` shows `expected` at `at` wherever `expected` is not the key colour.
  static bool Shows(const gfx::Bitmap& shot, gfx::Point at, const gfx::Bitmap& expected) {
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        const gfx::Pixel want = expected.pixel(x, y) & 0xFFFFFF;
        if (want != (kKey & 0xFFFFFF) && (shot.pixelOr(at.x + x, at.y + y) & 0xFFFFFF) != want) return false;
      }
    }
    return true;
  }

  static constexpr gfx::Pixel kKey = gfx::makePixel(255, 0, 255);

  gfx::Pixel Resolved(gfx::ColorRef c) const { return ws.settings().colors().resolve(c); }
  gfx::Pixel Background() const { return Resolved(elements.background()); }

  SkinElements elements = loadSkin(embeddedSkinFile());
  std::vector<std::string> skin3rd;
  ControlSkinSettings settings;
  std::unique_ptr<ControlSkinning> skinning;
};

}  // namespace dz::skin::testing
