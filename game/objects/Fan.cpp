/*
 * Switches a force field and a blade tween on together. The two parts are independent: either may
 * be missing and the other still works. Nothing here turns the field off again after a switch,
 * even when a limited spin has ended.
 */
#include "objects/Fan.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zorvik {

void Fan::Fields(engine::FieldVisitor& fields) {
  fields.Field("_fan", _fan);
  fields.Field("_duration", _duration);
  fields.CheckRange("_duration", _duration, 0.01f, 600.0f);
  fields.Field("_loop", _loop);
  fields.CheckRange("_loop", _loop, -1, 100000);
  fields.Field("_ease", _ease, engine::EaseNames());
  fields.Field("_effector2D", _effector2D);
}

void Fan::Start() {
  if (!_effector2D) _effector2D.BindFirstOn(gameObject());
  if (auto* field = _effector2D.Get()) field->SetEnabled(false);
}

void Fan::OnDestroy() {
  _spin.Kill();
}

bool Fan::IsBlowing() const {
  auto* field = _effector2D.Get();
  return field && field->Enabled();
}

void Fan::ActiveObject() {
  if (auto* field = _effector2D.Get()) field->SetEnabled(true);
  Anim();
}

void Fan::Anim() {
  engine::GameObject* blades = _fan.Get();
  // A switch during a spin leaves it running; after a limited spin has ended, it starts a new one.
  if (!blades || _spin.IsActive()) return;
  // The 360 is added to the present angle, so each loop is a whole turn from wherever the blades
  // stood.
  _spin =
      engine::Tweens::LocalRotate(blades->GetTransform(), 360, _duration, engine::RotateMode::Add);
  _spin.SetLoops(_loop, engine::LoopType::Restart).SetEase(_ease);
}

}  // namespace zorvik
