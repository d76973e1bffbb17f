/*
 * Runs a burn cycle as a chain of one-shot timers: PlayFire schedules Burn, Burn stops the flames
 * and calls Rest, and Rest schedules PlayFire. Each link stores its timer in _cycle, which
 * OnDestroy disposes. StopFire leaves that timer alone, so putting the flames out early does not
 * break the chain.
 */
#include "objects/FireTrap.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void FireTrap::Fields(engine::FieldVisitor& fields) {
  fields.Field("timePlay", timePlay);
  fields.CheckRange("timePlay", timePlay, 0.01f, 600.0f);
  fields.Field("timeDelay", timeDelay);
  fields.CheckRange("timeDelay", timeDelay, 0.01f, 600.0f);
  fields.Field("size", size);
  fields.CheckRange("size", size, 0.05f, 20.0f);
  fields.Field("listfire", listfire);
  fields.Field("thisBoxTrap", thisBoxTrap);
}

void FireTrap::Start() {
  if (auto* box = thisBoxTrap.Get()) {
    // With width 1, offset 0 and size 2, the width becomes 2 and the offset -0.3, so the span -0.5
    // to 0.5 becomes -1.3 to 0.7.
    const engine::Vec2 old = box->Size();
    const float width = old.x * size;
    // The box reaches out from the nozzle, so it grows away from it.
    box->SetOffset({box->Offset().x + (old.x - width) * 0.3f, box->Offset().y});
    box->SetSize({width, old.y});
  }
  for (const auto& flame : listfire) {
    // Multiplies the current speed, so this must run only once per trap.
    if (auto* particles = flame.Get()) particles->SetStartSpeed(particles->StartSpeed() * size);
  }
  PlayFire();
}

void FireTrap::OnDestroy() {
  _cycle.Dispose();
}

void FireTrap::PlayFire() {
  // An unready trap skips the burn and looks again after timeDelay, so a cleared nozzle may wait
  // up to that long.
  if (!isReady) {
    Rest();
    return;
  }
  for (const auto& flame : listfire) {
    if (auto* particles = flame.Get()) particles->Play();
  }
  PlayObjectSound(ObjectSound::PlayFireTrap);
  if (auto* box = thisBoxTrap.Get()) {
    box->SetEnabled(true);
    box->gameObject().SetActive(true);
  }
  _cycle = engine::Scheduler::Instance().Timer(timePlay, [this] { Burn(); });
}

void FireTrap::Burn() {
  StopFire();
  Rest();
}

void FireTrap::Rest() {
  _cycle = engine::Scheduler::Instance().Timer(timeDelay, [this] { PlayFire(); });
}

void FireTrap::StopFire() {
  for (const auto& flame : listfire) {
    if (auto* particles = flame.Get()) particles->Stop();
  }
  if (auto* box = thisBoxTrap.Get()) {
    box->SetEnabled(false);
    box->gameObject().SetActive(false);
  }
}

// Judged by the box alone: without one this is false even while flames play.
bool FireTrap::IsBurning() const {
  const auto* box = thisBoxTrap.Get();
  return box && box->IsActiveAndEnabled();
}

}  // namespace zorvik
