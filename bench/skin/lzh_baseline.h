#pragma once
// The skin file codec as it was before its speed work, for the codec benchmark's comparison.
#include <cstdint>
#include <span>
#include <vector>

namespace dz::skin::baseline {

std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> stream, std::size_t size);
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);

}  // namespace dz::skin::baseline
