#pragma once
// Unit2: the trade ticket (Tfrm_trade), a small window that stays on top of the main window
// while the player enters the quantity of one buy, sell or exercise order. Its rules are the
// game's TradeTicket; this form gives them its controls.
#include <memory>
#include <optional>

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/form.h"
#include "framework/up_down.h"
#include "game/ticket.h"
#include "ui/control_texts.h"
#include "ui/game_windows.h"

namespace dz::ui {

// The ticket's colour by what it books.
fw::TColor TicketColor(game::TicketAction action);

class Tfrm_trade : public fw::TForm {
  DZ_CLASS(Tfrm_trade)

 public:
  // The main window must exist: the ticket books into its session.
  Tfrm_trade(fw::TApplication& application, GameWindows& windows);

  game::TradeTicket& Ticket() { return *fTicket; }

  // ---- controls of the layout
  fw::TComboBox* cbb1 = nullptr;
  fw::TEdit* edt_Price = nullptr;
  fw::TEdit* edt_vol = nullptr;
  fw::TUpDown* ud_vol = nullptr;
  fw::TButton* btn1 = nullptr;
  fw::TButton* btn_cancel = nullptr;
  fw::TButton* btn_sure = nullptr;

  // ---- handlers of the layout
  void FormCreate(fw::TObject* sender);
  void FormShow(fw::TObject* sender);
  void edt_volChange(fw::TObject* sender);
  void edt_volKeyPress(fw::TObject* sender, char32_t& key);
  void ud_VolClick(fw::TObject* sender, fw::TUDBtnType button);
  void btn1Click(fw::TObject* sender);
  void btn_sureClick(fw::TObject* sender);
  void btn_cancelClick(fw::TObject* sender);

 private:
  struct ControlTexts {
    explicit ControlTexts(Tfrm_trade& form);
    CaptionText caption, price, quantity;
    ComboChoice instrument;
  };

  // What the ticket's rules ask of this window.
  class Window final : public game::TicketWindow {
   public:
    explicit Window(Tfrm_trade& form) : fForm(form) {}
    bool Visible() const override { return fForm.Visible(); }
    void Show() override { fForm.Show(); }
    void Hide() override { fForm.Close(); }
    void ShowAction(game::TicketAction action) override { fForm.SetColor(TicketColor(action)); }
    void ShowMessage(std::string_view text) override;

   private:
    Tfrm_trade& fForm;
  };

  Window fWindow{*this};
  std::optional<ControlTexts> fTexts;
  std::unique_ptr<game::TradeTicket> fTicket;
};

}  // namespace dz::ui
