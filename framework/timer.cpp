/*
 * Registers TTimer and runs its tick through the owning application's timer service. Every setting
 * change goes through Restart, which stops any running timer and starts a new one only when the
 * timer is enabled, has a non-zero interval, is not loading or being destroyed, and has an
 * application. fId and fApplication keep the running timer so Stop can end it.
 */
#include "framework/timer.h"

#include "framework/application.h"
#include "framework/class_builder.h"

namespace dz::fw {

const TClassInfo& TTimer::StaticClass() {
  static const TClassInfo info = ClassBuilder<TTimer>("TTimer", TComponent::StaticClass())
                                     .Creatable()
                                     .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
                                     .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
                                     .Event("OnTimer", &TTimer::OnTimer)
                                     .Build();
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  // A timer made in code starts at once when it can; one read from a layout starts in Loaded.
  if (FindApplication(this) != nullptr) Restart();
}

void TTimer::BeforeDestruction() {
  Stop();
  TComponent::BeforeDestruction();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == fEnabled) return;
  fEnabled = enabled;
  Restart();
}

void TTimer::SetInterval(int interval) {
  // A negative value is rejected before the equality check, so it throws even when nothing would
  // change.
  if (interval < 0) throw EInvalidOperation("a timer's interval cannot be negative");
  if (interval == fInterval) return;
  fInterval = interval;
  Restart();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  Restart();
}

void TTimer::Stop() {
  // Stops through the stored application, the one that started the timer, not through a new
  // lookup.
  if (fId != 0 && fApplication != nullptr) fApplication->StopTimer(fId);
  fId = 0;
}

void TTimer::Restart() {
  Stop();
  // An interval of 0 leaves the timer stopped, like Enabled false. While loading, Loaded makes the
  // start.
  if (IsLoading() || IsDestroying() || !fEnabled || fInterval == 0) return;
  fApplication = FindApplication(this);
  if (fApplication == nullptr) throw EInvalidOperation("Timer '" + Name() + "' belongs to no application");
  fId = fApplication->StartTimer(*this, fInterval);
}

void TTimer::Tick() {
  // Ticks that arrive after Enabled is cleared do not fire OnTimer.
  if (fEnabled) OnTimer(this);
}

}  // namespace dz::fw
