#pragma once
// The game-over picture as built by picgen (library dedozo_gameover_asset): the bytes of the
// baseline JPEG, 688 × 452 pixels, three components, that the game-over dialog's layout carries.
#include <cstdint>
#include <span>

namespace dz::picgen {

std::span<const std::uint8_t> gameOverJpeg();

}  // namespace dz::picgen
