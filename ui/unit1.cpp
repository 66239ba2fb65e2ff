#include "ui/unit1.h"

#include <array>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/message_box.h"
#include "ui/balloon_hint.h"
#include "ui/layouts.h"
#include "ui/unit2.h"
#include "ui/unit3.h"

namespace dz::ui {

namespace {

constexpr gfx::ColorRef kHintBackground = gfx::makeColorRef(255, 255, 232);
constexpr gfx::ColorRef kHintRed = gfx::makeColorRef(255, 0, 0);
constexpr gfx::ColorRef kHintGreen = gfx::makeColorRef(0, 128, 0);
constexpr gfx::ColorRef kHintYellow = gfx::makeColorRef(255, 255, 0);
// 1 is the information icon in AddBalloonHint's numbering.
constexpr int kInformationIcon = 1;

}  // namespace

const fw::TClassInfo& Tfrm_main::StaticClass() {
  // Built on first call and kept, with TForm's class info as its parent.
  static const fw::TClassInfo info = fw::ClassBuilder<Tfrm_main>("Tfrm_main", TForm::StaticClass()).Build();
  return info;
}

// Dereferences the form's fields, so it is valid only after ReadLayout has set them.
Tfrm_main::ControlTexts::ControlTexts(Tfrm_main& form)
    : caption(form),
      cash(*form.lbl_cash),
      closeEarn(*form.lbl_CloseEarn),
      cap(*form.lbl_cap),
      rate(*form.lbl_rate),
      market(*form.lv_Market),
      holdings(*form.lv_hold),
      futures(*form.Series1),
      call(*form.Series2),
      put(*form.Series3) {}

// Registers the handlers and fields by name, then reads the layout. It next builds the text
// adapters over the loaded controls and a game session that drives them. FormCreate docks the
// charts, resets the game and attaches hints. The nested Host serves the session's requests by
// reaching the other forms through GameWindows.
Tfrm_main::Tfrm_main(fw::TApplication& application, GameWindows& windows) : TForm(application), fWindows(windows) {
  // Recorded first, so the other forms can find the main form from their own constructors.
  fWindows.frm_main = this;
  Handler("FormCreate", &Tfrm_main::FormCreate);
  Handler("btn_buy1Click", &Tfrm_main::btn_buy1Click);
  Handler("lv_MarketDblClick", &Tfrm_main::lv_MarketDblClick);
  Handler("lv_holdDblClick", &Tfrm_main::lv_holdDblClick);
  Handler("trckbr1Change", &Tfrm_main::trckbr1Change);
  Handler("tmr1Timer", &Tfrm_main::tmr1Timer);
  Field("lv_Market", lv_Market);
  Field("lv_hold", lv_hold);
  Field("Chart1", Chart1);
  Field("Chart2", Chart2);
  Field("Chart3", Chart3);
  Field("Series1", Series1);
  Field("Series2", Series2);
  Field("Series3", Series3);
  Field("btn_buy1", btn_buy1);
  Field("btn_sell1", btn_sell1);
  Field("btn_buy2", btn_buy2);
  Field("btn_sell2", btn_sell2);
  Field("btn_exe2", btn_exe2);
  Field("btn_buy3", btn_buy3);
  Field("btn_sell3", btn_sell3);
  Field("btn_exe3", btn_exe3);
  Field("lbl_cash", lbl_cash);
  Field("lbl_CloseEarn", lbl_CloseEarn);
  Field("lbl_cap", lbl_cap);
  Field("lbl_rate", lbl_rate);
  Field("lbl5", lbl5);
  Field("trckbr1", trckbr1);
  Field("tmr1", tmr1);
  // Must come after every Handler and Field call, and before fTexts, whose constructor
  // dereferences the fields.
  ReadLayout(MainFormLayout(), "Unit1.layout");
  fTexts.emplace(*this);
  const game::MainWindowControls controls{fTexts->caption, fTexts->market, fTexts->holdings, fTexts->cash,
                                          fTexts->closeEarn, fTexts->cap, fTexts->rate,
                                          {&fTexts->futures, &fTexts->call, &fTexts->put}};
  // The session gets the adapters, the form's Host and the window system's clock.
  fSession = std::make_unique<game::GameSession>(controls, fHost, application.Windows().clock());
}

// ---- start-up

void Tfrm_main::FormCreate(fw::TObject*) {
  DockCharts();
  // ResetGame fills the market list. The loop below then reads rows 0 to 2 of it, so the reset
  // must come first and leave at least three rows.
  fSession->ResetGame();
  const std::array<chart::components::TChart*, 3> charts{Chart1, Chart2, Chart3};
  for (int row = 0; row < 3; ++row) {
    // Each chart is titled with the market name in its row: Chart1 takes row 0's name.
    charts[std::size_t(row)]->Title().Text().SetLines({fTexts->market.Cell(row, game::kMarketName)});
  }
  AttachBalloonHints();
}

// The three charts share one place at the right of the market list; one is seen at a time.
void Tfrm_main::DockCharts() {
  // All three charts sit at the right edge. Chart2 and Chart3 copy Chart1's width and left, so
  // whichever is shown fills the same place.
  for (chart::components::TChart* chart : {Chart1, Chart2, Chart3}) chart->SetAlign(fw::TAlign::alRight);
  Chart1->SetVisible(true);
  Chart2->SetVisible(false);
  Chart3->SetVisible(false);
  for (chart::components::TChart* chart : {Chart2, Chart3}) {
    chart->SetWidth(Chart1->Width());
    chart->SetLeft(Chart1->Left());
  }
}

void Tfrm_main::AttachBalloonHints() {
  struct Hint {
    fw::TWinControl* control;
    const char* title;
    const char* text;
    gfx::ColorRef color;
  };
  const Hint hints[] = {
      {lv_Market, "行情提示", "双击显示行情\r\n右边对应走势", kHintRed},
      {btn_buy1, "提示", "买入标的资产", kHintRed},
      {btn_sell1, "提示", "卖出标的资产", kHintGreen},
      {btn_buy2, "买入看涨期权", "\r\n交权利金\r\n\r\n行情上涨我能赚钱", kHintRed},
      {btn_sell2, "卖出看涨期权", "\r\n得到权利金\r\n\r\n行情下跌我能赚钱", kHintGreen},
      {btn_buy3, "买入看跌期权", "\r\n交权利金\r\n\r\n行情下跌我能赚钱", kHintGreen},
      {btn_sell3, "卖出看跌期权", "\r\n得到权利金\r\n\r\n行情上涨我能赚钱", kHintRed},
      {btn_exe2, "执行看涨期权", "\r\n换成买期货头寸\r\n\r\n同时买权消失", kHintYellow},
      {btn_exe3, "执行看跌期权", "\r\n换成卖期货头寸\r\n\r\n同时卖权消失", kHintYellow},
  };
  for (const Hint& hint : hints) {
    // Every hint uses the information icon and the same background. Only the text colour differs
    // between hints.
    AddBalloonHint(*hint.control, kInformationIcon, hint.title, hint.text, kHintBackground, hint.color);
  }
}

// ---- handlers

void Tfrm_main::btn_buy1Click(fw::TObject* sender) {
  const auto* button = fw::As<fw::TButton>(sender);
  // As yields null for a sender that is not a button, in which case nothing opens. Otherwise the
  // ticket opens with the button's caption and tag.
  if (button != nullptr) fWindows.frm_trade->Ticket().Open(button->Caption(), button->Tag());
}

void Tfrm_main::lv_MarketDblClick(fw::TObject*) { ShowChart(lv_Market->ItemIndex()); }

void Tfrm_main::ShowChart(int row) {
  const std::array<chart::components::TChart*, 3> charts{Chart1, Chart2, Chart3};
  // A negative row, or one past the third chart, leaves the charts unchanged.
  if (row < 0 || row >= int(charts.size())) return;
  chart::components::TChart* chosen = charts[std::size_t(row)];
  // The chosen chart takes the place of the one shown and is shown before that one is hidden:
  // the right-aligned charts then keep their order at the right edge, and the chosen one alone
  // holds the place afterwards.
  for (chart::components::TChart* shown : charts) {
    // For example, with Chart1 shown and row 2 chosen, Chart3 takes Chart1's bounds and is shown,
    // then Chart1 and Chart2 are hidden.
    if (shown != chosen && shown->Visible()) chosen->SetBoundsRect(shown->BoundsRect());
  }
  chosen->SetVisible(true);
  for (chart::components::TChart* other : charts) {
    if (other != chosen) other->SetVisible(false);
  }
}

void Tfrm_main::lv_holdDblClick(fw::TObject*) { fWindows.frm_trade->Ticket().CloseSelectedHolding(); }

void Tfrm_main::trckbr1Change(fw::TObject*) {
  // The slider position picks a speed, which sets both the timer interval and the label showing
  // it.
  const game::MarketSpeed speed = game::MarketSpeedAt(trckbr1->Position());
  tmr1->SetInterval(speed.IntervalMs);
  lbl5->SetCaption(speed.LabelText);
}

// Each timer tick advances the game session by one step.
void Tfrm_main::tmr1Timer(fw::TObject*) { fSession->Tick(); }

// ---- what the session asks of the windows

void Tfrm_main::Host::SetMarketTimerEnabled(bool enabled) { fForm.tmr1->SetEnabled(enabled); }

bool Tfrm_main::Host::TicketVisible() const {
  const Tfrm_trade* ticket = fForm.fWindows.frm_trade;
  // The trade form may not exist yet, since it is created after this one. A null pointer counts as
  // not visible.
  return ticket != nullptr && ticket->Visible();
}

void Tfrm_main::Host::CloseTicket() {
  if (Tfrm_trade* ticket = fForm.fWindows.frm_trade) ticket->Close();
}

bool Tfrm_main::Host::AskRestartAfterBankruptcy() {
  using namespace controls;
  // The modal box has Yes and No buttons. Only Yes counts as agreeing to restart.
  const int answer = fForm.Application()->MessageBox(game::kBankruptText, game::kBankruptCaption,
                                               MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST);
  return answer == IDYES;
}

// Shows the game-over dialog modally.
void Tfrm_main::Host::ShowGameOver() { fForm.fWindows.Form3->ShowModal(); }

}  // namespace dz::ui
