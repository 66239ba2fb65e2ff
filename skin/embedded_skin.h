#pragma once
// Our skin file, compiled into the program (library dedozo_skin_asset, built from
// assets/skin by the build): the bytes the main window's layout stores as its skin stream.
#include <cstdint>
#include <span>

namespace dz::skin {

std::span<const std::uint8_t> embeddedSkinFile();

}  // namespace dz::skin
