#pragma once
// TSkinStatusBar: the bar and each panel drawn from the skin's StatusBarEdges element (frame 1
// lowered, 2 raised, 3 no bevel), the size grip from frame 5 of ExtraImages.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinStatusBar : public TSkinControl {
 public:
  // The StatusBarEdges frame for a panel's drawing style (SBT_* flags).
  static int frameForStyle(unsigned sbtFlags);

 protected:
  bool beforeMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  const TDataSkinObject* edges() const;
  void drawText(gfx::DeviceContext& dc, gfx::Rect r, const std::string& text, unsigned align);
};

}  // namespace dz::skin
