/*
 * Alternates a spike row between raised and sunk on a repeating timer, with the collider
 * following. One tween handle serves both directions, so each move first stops the one before.
 */
#include "objects/SpikeTrap.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"

namespace zorvik {

void SpikeTrap::Fields(engine::FieldVisitor& fields) {
  fields.Field("_spike", _spike);
  fields.Field("_col", _col);
  fields.Field("_duration", _duration);
  fields.CheckRange("_duration", _duration, 0.01f, 60.0f);
}

void SpikeTrap::Start() {
  Disposables() += engine::Scheduler::Instance().Interval(kPeriodSeconds, [this] {
    // _show begins false, so the first tick sinks the spikes.
    if (_show) {
      SpikeShow();
    } else {
      SpikeHide();
    }
    _show = !_show;
  });
}

void SpikeTrap::OnDestroy() {
  _tween.Kill();
}

void SpikeTrap::SpikeShow() {
  if (auto* col = _col.Get()) col->SetEnabled(true);
  engine::GameObject* spike = _spike.Get();
  if (!spike) return;
  // With _duration 8 a sink outlasts the 5 s period; stopping it here keeps its completion from
  // switching the collider off under raised spikes.
  _tween.Kill();
  _tween = engine::Tweens::LocalMoveY(spike->GetTransform(), kShownY, _duration * 0.5);
}

void SpikeTrap::SpikeHide() {
  engine::GameObject* spike = _spike.Get();
  if (!spike) return;
  _tween.Kill();
  _tween = engine::Tweens::LocalMoveY(spike->GetTransform(), 0, _duration);
  _tween.SetLink(*this).OnComplete([this] {
    if (auto* col = _col.Get()) col->SetEnabled(false);
  });
}

bool SpikeTrap::IsArmed() const {
  const auto* col = _col.Get();
  return col && col->Enabled();
}

}  // namespace zorvik
