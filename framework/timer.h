#pragma once
// TTimer: raises OnTimer every Interval milliseconds while Enabled. It runs on the application
// that owns it through its owners (a form's timer runs on the form's application); without one,
// starting it raises EInvalidOperation. Changing Interval or Enabled restarts the count.
#include <cstdint>

#include "framework/component.h"
#include "framework/events.h"

namespace dz::fw {

class TApplication;

class TTimer : public TComponent {
  DZ_CLASS(TTimer)

 public:
  explicit TTimer(TComponent* owner);

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool enabled);
  int Interval() const { return fInterval; }
  // EInvalidOperation for a negative interval; 0 stops the timer.
  void SetInterval(int interval);

  TNotifyEvent OnTimer;

  void Loaded() override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TApplication;
  void Tick();
  void Restart();
  void Stop();

  bool fEnabled = true;
  int fInterval = 1000;
  TApplication* fApplication = nullptr;
  std::uintptr_t fId = 0;
};

}  // namespace dz::fw
