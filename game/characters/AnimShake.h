#pragma once
// Wobbles its object about the depth axis from its first frame on (a rotation shake, repeated
// back and forth), for assets that want a restless look: a caged enemy, a swaying sign. Talks to
// the tween facility only; the tween dies with the object.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace zorvik {

class AnimShake : public engine::Component {
 public:
  // "_ease" (an ease by number), "_zRotate" (degrees), "_vibrato", "_loop" (-1: for ever).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;

  static constexpr double kDuration = 1.0;
  static constexpr float kRandomness = 90.0f;

  engine::Ease _ease = engine::Ease::InBounce;
  float _zRotate = 5.0f;
  int _vibrato = 2;
  int _loop = -1;
  engine::Tween _tween;
};

}  // namespace zorvik
