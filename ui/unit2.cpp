/*
 * Builds the trade ticket window and ties its controls to the game's TradeTicket. The constructor
 * registers the form in the shared window set and binds handler and control names for the layout
 * reader. It then reads the layout, wraps the filled controls in text adapters, and hands them
 * with the Window adapter to a ticket that books into the main window's session. Each handler only
 * forwards one control event to the ticket.
 */
#include "ui/unit2.h"

#include "framework/application.h"
#include "framework/class_builder.h"
#include "platform/controls/message_box.h"
#include "ui/layouts.h"
#include "ui/unit1.h"

namespace dz::ui {

fw::TColor TicketColor(game::TicketAction action) {
  switch (action) {
    case game::TicketAction::Buy: return gfx::makeColorRef(255, 255, 232);
    case game::TicketAction::Sell: return gfx::makeColorRef(144, 238, 144);
    case game::TicketAction::Exercise: return gfx::makeColorRef(135, 206, 250);
  }
  // Reached only for a value outside the three enumerators, which falls back to the Buy colour.
  return gfx::makeColorRef(255, 255, 232);
}

// Built once on first use, with TForm as the parent class.
const fw::TClassInfo& Tfrm_trade::StaticClass() {
  static const fw::TClassInfo info = fw::ClassBuilder<Tfrm_trade>("Tfrm_trade", TForm::StaticClass()).Build();
  return info;
}

Tfrm_trade::ControlTexts::ControlTexts(Tfrm_trade& form)
    : caption(form), price(*form.edt_Price), quantity(*form.edt_vol), instrument(*form.cbb1) {}

Tfrm_trade::Tfrm_trade(fw::TApplication& application, GameWindows& windows) : TForm(application) {
  windows.frm_trade = this;
  Handler("FormCreate", &Tfrm_trade::FormCreate);
  Handler("FormShow", &Tfrm_trade::FormShow);
  Handler("edt_volChange", &Tfrm_trade::edt_volChange);
  Handler("edt_volKeyPress", &Tfrm_trade::edt_volKeyPress);
  Handler("ud_VolClick", &Tfrm_trade::ud_VolClick);
  Handler("btn1Click", &Tfrm_trade::btn1Click);
  Handler("btn_sureClick", &Tfrm_trade::btn_sureClick);
  Handler("btn_cancelClick", &Tfrm_trade::btn_cancelClick);
  Field("cbb1", cbb1);
  Field("edt_Price", edt_Price);
  Field("edt_vol", edt_vol);
  Field("ud_vol", ud_vol);
  Field("btn1", btn1);
  Field("btn_cancel", btn_cancel);
  Field("btn_sure", btn_sure);
  // Must follow the Field calls so the layout can fill the bound control pointers.
  ReadLayout(TradeFormLayout(), "Unit2.layout");
  // Must follow ReadLayout because the adapters dereference the controls it created.
  fTexts.emplace(*this);
  const game::TicketControls controls{fTexts->caption, fTexts->instrument, fTexts->price, fTexts->quantity};
  // Requires windows.frm_main to be set already; fWindow is declared before fTicket, so it is
  // constructed by now.
  fTicket = std::make_unique<game::TradeTicket>(windows.frm_main->Session(), controls, fWindow);
}

void Tfrm_trade::FormCreate(fw::TObject*) { fTicket->FillInstruments(); }

// The confirm button has the focus whenever the ticket opens.
void Tfrm_trade::FormShow(fw::TObject*) { SetActiveControl(btn_sure); }

void Tfrm_trade::edt_volChange(fw::TObject*) { fTicket->QuantityChanged(); }

void Tfrm_trade::edt_volKeyPress(fw::TObject*, char32_t& key) {
  // Setting key to zero drops the typed character.
  if (!game::TradeTicket::AcceptsQuantityCharacter(key)) key = 0;
}

void Tfrm_trade::ud_VolClick(fw::TObject*, fw::TUDBtnType button) {
  // Only btNext spins up; any other button spins down.
  fTicket->Spin(button == fw::TUDBtnType::btNext ? game::SpinDirection::Up : game::SpinDirection::Down);
}

void Tfrm_trade::btn1Click(fw::TObject*) { fTicket->FillMaximum(); }

void Tfrm_trade::btn_sureClick(fw::TObject*) { fTicket->Confirm(); }

void Tfrm_trade::btn_cancelClick(fw::TObject*) { fTicket->Cancel(); }

void Tfrm_trade::Window::ShowMessage(std::string_view text) {
  fw::TApplication& application = *fForm.Application();
  application.MessageBox(text, application.Title, controls::MB_OK);
}

}  // namespace dz::ui
