#pragma once
// Loading a skin: the skin file is decompressed, its archive read, its description parsed, and
// the description's sections turned into skin elements.
#include <cstdint>
#include <span>

#include "platform/gfx/system_colors.h"
#include "skin/skin_elements.h"
#include "skin/skin_read.h"

namespace dz::skin {

// What loading needs from the window system.
struct SkinEnvironment {
  const gfx::SystemColorTable* colors = &gfx::SystemColorTable::classic();
  int cxHScroll = 16;  // width of a horizontal scroll bar's arrow: the combo box button is this + 2
};

// Builds the elements from a read archive. Throws SkinError when the archive has no description
// (an entry whose name contains ".ini") or a bitmap entry the description names is unreadable.
SkinElements buildSkinElements(const TSkinReader& archive, const SkinEnvironment& env = {});

// The whole load of a skin file. Throws what TSkinReader::load and buildSkinElements throw; an
// unknown archive version throws OlderSkinError, whose message is shown to the user.
SkinElements loadSkin(std::span<const std::uint8_t> skinFile, const SkinEnvironment& env = {});

}  // namespace dz::skin
