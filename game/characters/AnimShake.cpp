/*
 * Builds a looping rotation shake from the component's fields and ends it with the object.
 */
#include "characters/AnimShake.h"

#include "engine/GameObject.h"

namespace zorvik {

void AnimShake::Fields(engine::FieldVisitor& fields) {
  fields.Field("_ease", _ease);
  fields.Field("_zRotate", _zRotate);
  fields.Field("_vibrato", _vibrato);
  fields.Field("_loop", _loop);
}

void AnimShake::Start() {
  // Ending the earlier tween before zeroing the angle keeps a repeated Start from running two
  // shakes at once or beginning from a tilted pose.
  _tween.Kill();
  transform().SetLocalRotation(0);
  _tween = engine::Tweens::ShakeRotation(transform(), kDuration, _zRotate, _vibrato, kRandomness,
                                         /*fadeOut=*/true)
               .SetLoops(_loop, engine::LoopType::Yoyo)
               .SetEase(_ease)
               .SetLink(gameObject());
}

void AnimShake::OnDestroy() {
  _tween.Kill();
}

}  // namespace zorvik
