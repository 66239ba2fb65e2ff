#pragma once
// Unit1: the main window (Tfrm_main). It owns the game session: its market timer drives the
// market day, its order buttons and holdings open the trade ticket, a double-click on the market
// list chooses the chart shown, the track bar sets the market speed.
#include <memory>
#include <optional>

#include "chart/chart_panel.h"
#include "chart/series_components.h"
#include "framework/button.h"
#include "framework/form.h"
#include "framework/graphic_controls.h"
#include "framework/list_view.h"
#include "framework/timer.h"
#include "framework/track_bar.h"
#include "game/session.h"
#include "ui/control_texts.h"
#include "ui/game_windows.h"

namespace dz::ui {

class Tfrm_main : public fw::TForm {
  DZ_CLASS(Tfrm_main)

 public:
  Tfrm_main(fw::TApplication& application, GameWindows& windows);

  game::GameSession& Session() { return *fSession; }

  // ---- controls of the layout
  fw::TListView* lv_Market = nullptr;
  fw::TListView* lv_hold = nullptr;
  chart::components::TChart* Chart1 = nullptr;
  chart::components::TChart* Chart2 = nullptr;
  chart::components::TChart* Chart3 = nullptr;
  chart::components::TCandleSeries* Series1 = nullptr;
  chart::components::TCandleSeries* Series2 = nullptr;
  chart::components::TCandleSeries* Series3 = nullptr;
  fw::TButton* btn_buy1 = nullptr;
  fw::TButton* btn_sell1 = nullptr;
  fw::TButton* btn_buy2 = nullptr;
  fw::TButton* btn_sell2 = nullptr;
  fw::TButton* btn_exe2 = nullptr;
  fw::TButton* btn_buy3 = nullptr;
  fw::TButton* btn_sell3 = nullptr;
  fw::TButton* btn_exe3 = nullptr;
  fw::TLabel* lbl_cash = nullptr;
  fw::TLabel* lbl_CloseEarn = nullptr;
  fw::TLabel* lbl_cap = nullptr;
  fw::TLabel* lbl_rate = nullptr;
  fw::TLabel* lbl5 = nullptr;
  fw::TTrackBar* trckbr1 = nullptr;
  fw::TTimer* tmr1 = nullptr;

  // ---- handlers of the layout
  void FormCreate(fw::TObject* sender);
  void btn_buy1Click(fw::TObject* sender);
  void lv_MarketDblClick(fw::TObject* sender);
  void lv_holdDblClick(fw::TObject* sender);
  void trckbr1Change(fw::TObject* sender);
  void tmr1Timer(fw::TObject* sender);

 private:
  // The game's texts live in these controls.
  struct ControlTexts {
    explicit ControlTexts(Tfrm_main& form);
    CaptionText caption, cash, closeEarn, cap, rate;
    ListViewTable market, holdings;
    SeriesCandles futures, call, put;
  };

  // What the session asks of the windows beyond control texts.
  class Host final : public game::GameHost {
   public:
    explicit Host(Tfrm_main& form) : fForm(form) {}
    void SetMarketTimerEnabled(bool enabled) override;
    bool TicketVisible() const override;
    void CloseTicket() override;
    bool AskRestartAfterBankruptcy() override;
    void ShowGameOver() override;

   private:
    Tfrm_main& fForm;
  };

  void DockCharts();
  void ShowChart(int row);
  void AttachBalloonHints();

  GameWindows& fWindows;
  Host fHost{*this};
  std::optional<ControlTexts> fTexts;
  std::unique_ptr<game::GameSession> fSession;
};

}  // namespace dz::ui
