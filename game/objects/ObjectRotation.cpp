/*
 * Runs one looping rotation tween on its own transform. Start begins it through TestRotate, and
 * OnDestroy kills it.
 */
#include "objects/ObjectRotation.h"

#include "engine/Transform.h"

namespace zorvik {

void ObjectRotation::Fields(engine::FieldVisitor& fields) {
  fields.Field("duration", duration);
  fields.CheckRange("duration", duration, 0.01f, 600.0f);
  fields.Field("target", target);
  fields.CheckRange("target", target, -36000.0f, 36000.0f);
  fields.Field("_loop", _loop);
  fields.CheckRange("_loop", _loop, -1, 100000);
  fields.Field("_easeType", _easeType, engine::EaseNames());
  fields.Field("_loopType", _loopType, {"Restart", "Yoyo", "Incremental"});
}

void ObjectRotation::Start() {
  TestRotate();
}

void ObjectRotation::OnDestroy() {
  _tween.Kill();
}

void ObjectRotation::TestRotate() {
  // Without this, a repeated call would leave the earlier tween turning the same transform.
  _tween.Kill();
  // Add makes target relative: from 30 degrees, a target of 360 means one whole turn.
  _tween = engine::Tweens::LocalRotate(transform(), target, duration, engine::RotateMode::Add);
  _tween.SetLoops(_loop, _loopType).SetEase(_easeType);
}

}  // namespace zorvik
