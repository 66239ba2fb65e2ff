#pragma once
// Icons: pictures registered once and named by an IconId. Pixels in the key colour
// (gfx::isKeyColor) are transparent when an icon is drawn.
#include <memory>
#include <unordered_map>

#include "platform/gfx/bitmap.h"
#include "platform/wm/types.h"

namespace dz::wm {

class IconStore {
 public:
  IconId add(gfx::Bitmap picture);
  bool remove(IconId id);
  // Null for 0 or an unknown id.
  const gfx::Bitmap* find(IconId id) const;

  // The built-in application icon: a small window picture on the key colour.
  static gfx::Bitmap defaultApplicationIcon(int size);

 private:
  std::unordered_map<IconId, std::unique_ptr<const gfx::Bitmap>> icons_;
  IconId next_ = 1;
};

}  // namespace dz::wm
