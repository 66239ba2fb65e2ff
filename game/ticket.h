#pragma once
// The trade ticket's rules: opening it for an order button or for closing a holding, the largest
// quantity the account allows, the quantity editing rules and the booking of a confirmed buy,
// sell or exercise. The ticket window keeps its state in its controls (caption = action,
// instrument box, price and quantity edits) and in three counters kept here.
#include <cstdint>
#include <string_view>

#include "game/controls.h"
#include "game/session.h"

namespace dz::game {

inline constexpr std::string_view kZeroQuantityText = "数量不能为0";

// What a ticket books; the window shows each in its own colour.
enum class TicketAction { Buy, Sell, Exercise };

// The window of the ticket, beyond its control texts.
class TicketWindow {
 public:
  virtual ~TicketWindow() = default;
  virtual bool Visible() const = 0;
  // Not modal; it stays on top of the main window and gives btn_sure the focus.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The ticket now books `action`.
  virtual void ShowAction(TicketAction action) = 0;
  // A modal message box with an OK button.
  virtual void ShowMessage(std::string_view text) = 0;
};

struct TicketControls {
  TextControl& Caption;    // the window's caption: "买", "卖" or "行权"
  ItemChoice& Instrument;  // cbb1: the market rows' names; its index is the market row
  TextControl& Price;      // edt_Price
  TextControl& Quantity;   // edt_vol
};

enum class SpinDirection { Up, Down };

class TradeTicket {
 public:
  TradeTicket(GameSession& session, const TicketControls& controls, TicketWindow& window)
      : session_(session), controls_(controls), window_(window) {}

  // FormCreate: the instrument box gets the names of the market rows, in order.
  void FillInstruments();

  // An order button (btn_buy1Click): its caption is the action, its Tag the market row. The
  // ticket is re-targeted even when already shown: caption, colour, the row's latest price, the
  // instrument; then shown, then RefreshMaxVolume.
  void Open(std::string_view buttonCaption, int tag);

  // lv_holdDblClick: opens the opposite order on the selected holding's instrument with the
  // holding's quantity, clamped to the maximum. Nothing without a selected row.
  void CloseSelectedHolding();

  // The largest quantity the account allows for the ticket's action and instrument; the
  // quantity text is brought within it (and to "0" at or below zero).
  void RefreshMaxVolume();

  // edt_volKeyPress: only the digits reach the quantity edit (Backspace does not either).
  static bool AcceptsQuantityCharacter(char32_t c) { return c >= U'0' && c <= U'9'; }

  // edt_volChange: an integer above the maximum becomes the maximum, a negative one "0"; text
  // that is no integer stays. The ticket applies it itself after writing the quantity, so it
  // does not depend on the edit reporting changes made by the program.
  void QuantityChanged();

  // ud_VolClick: one up or down within the maximum; a result below 0 becomes "0". A quantity
  // text that is no integer raises fw::EConvertError.
  void Spin(SpinDirection direction);

  // btn1Click ("最大"): the maximum, when it is above 0.
  void FillMaximum();

  // btn_sureClick: books the order (a zero quantity is refused with kZeroQuantityText and the
  // ticket stays open), revalues holdings and account, refreshes the maximum and hides the
  // ticket. Texts that are not numbers raise fw::EConvertError before anything is booked.
  void Confirm();

  // btn_cancelClick.
  void Cancel() { window_.Hide(); }

  int MaxVolume() const { return maxVolume_; }
  int NewFuturesCapacity() const { return newFuturesCapacity_; }
  int OffsetFuturesQty() const { return offsetFuturesQty_; }

 private:
  // Writes the quantity text and applies QuantityChanged.
  void SetQuantity(std::string_view text);
  void Exercise(int quantity);

  GameSession& session_;
  TicketControls controls_;
  TicketWindow& window_;
  std::int32_t maxVolume_ = 0;
  std::int32_t newFuturesCapacity_ = 0;
  std::int32_t offsetFuturesQty_ = 0;
};

}  // namespace dz::game
