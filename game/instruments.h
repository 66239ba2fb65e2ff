#pragma once
// The three instruments, identified by their market-row index, and the side words of the game.
#include <optional>
#include <string_view>

namespace dz::game {

enum class Instrument { Futures = 0, Call = 1, Put = 2 };

enum class OptionKind { Call, Put };

inline constexpr std::string_view kFuturesName = "豆粕m1809";
inline constexpr std::string_view kCallName = "m1809-C-2600";
inline constexpr std::string_view kPutName = "m1809-P-2700";

inline constexpr std::string_view kBuyText = "买";
inline constexpr std::string_view kSellText = "卖";
inline constexpr std::string_view kExerciseText = "行权";

// The market list at reset, one row per instrument in row order.
struct MarketRowTexts {
  std::string_view Name, Strike, LatestPrice;
};
inline constexpr MarketRowTexts kMarketRowsAtReset[3] = {
    {kFuturesName, "---", "2650"},
    {kCallName, "2600", "250"},
    {kPutName, "2700", "220"},
};

// The instrument a holding's name stands for; none for any other text.
inline std::optional<Instrument> InstrumentByName(std::string_view name) {
  if (name == kFuturesName) return Instrument::Futures;
  if (name == kCallName) return Instrument::Call;
  if (name == kPutName) return Instrument::Put;
  return std::nullopt;
}

}  // namespace dz::game
