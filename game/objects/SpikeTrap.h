#pragma once
// Retracting spikes. From its first frame, every 5 s the spike row (_spike) changes: first it
// sinks (local y 0 over _duration s, its hazard collider _col switching off when down), 5 s later
// it rises again (collider on at once, local y 0.17 over _duration × 0.5 s), and so on. The
// spikes hurt through the contact hazard on _col's object.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class SpikeTrap : public engine::Component, public IMovesByItself {
 public:
  static constexpr double kPeriodSeconds = 5;
  static constexpr float kShownY = 0.17f;

  // "_spike", "_col", "_duration".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;

  void SpikeShow();
  void SpikeHide();
  // The spikes' collider is on (they hurt).
  bool IsArmed() const;

 private:
  engine::ObjectRef _spike;
  engine::ComponentRef<engine::Collider2D> _col;
  float _duration = 1;
  bool _show = false;
  engine::Tween _tween;
};

}  // namespace zorvik
