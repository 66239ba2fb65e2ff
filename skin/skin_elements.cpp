/*
 * Reads a loaded skin: an element's frame rectangle, optional elements looked up by enum index,
 * and display names in enum order. The lookups return pointers into the SkinElements object, so
 * they last only as long as it lives unchanged.
 */
#include "skin/skin_elements.h"

#include "skin/skin_image.h"

namespace dz::skin {

// Always side by side. A stacked window border has to call skin::frameRect with
// FrameLayout::Stacked itself.
gfx::Rect TDataSkinObject::frameRect(int k) const { return skin::frameRect(bitmap, frames, k); }

const TDataSkinObject* SkinElements::element(SkinElement e) const {
  const auto& slot = elements[std::size_t(e)];
  return slot ? &*slot : nullptr;
}

const TDataSkinBorder* SkinElements::element(SkinBorderElement e) const {
  const auto& slot = borderElements[std::size_t(e)];
  return slot ? &*slot : nullptr;
}

const char* elementName(SkinElement e) {
  // Names must follow the enum order exactly. The array has the enum's size, so a name left out
  // would leave a null entry at the end.
  static constexpr const char* kNames[kSkinElementCount] = {
      "ProgressChunk", "MenuBar",         "GroupBoxEdge",    "StatusBarEdges", "TabPane",    "ToolBars",
      "SunkEdge",      "ExtraImages",     "Headerbar",       "MenuItem",       "MenuBackground",
      "ScrollbarArrows", "HorzScroll",    "VertScroll",      "HorzScrollThumb", "VertScrollThumb",
      "ThumbHorz",     "ThumbVert",       "ThumbLeft",       "ThumbRight",     "ThumbUp",    "ThumbDown",
      "Track",         "TrackVert",       "ComboxArrow",     "Toolbar"};
  return kNames[std::size_t(e)];
}

const char* elementName(SkinBorderElement e) {
  static constexpr const char* kNames[kSkinBorderElementCount] = {"Progress", "Tabs", "ComboButton", "UpDownHorz",
                                                                   "UpDownVert"};
  return kNames[std::size_t(e)];
}

}  // namespace dz::skin
