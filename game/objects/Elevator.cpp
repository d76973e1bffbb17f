/*
 * Moves a platform between two markers with one tween. Start places the platform at the first
 * marker before an automatic lift begins to move, so that its run starts there. A switch reaches
 * the same Move, but only on a lift that is not automatic.
 */
#include "objects/Elevator.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zorvik {

void Elevator::Fields(engine::FieldVisitor& fields) {
  fields.Field("_p1", _p1);
  fields.Field("_p2", _p2);
  fields.Field("_auto", _auto);
  fields.Field("_elevator", _elevator);
  fields.Field("_duration", _duration);
  fields.CheckRange("_duration", _duration, 0.01f, 600.0f);
  fields.Field("_loop", _loop);
  fields.CheckRange("_loop", _loop, -1, 100000);
  fields.Field("_ease", _ease, engine::EaseNames());
}

void Elevator::Start() {
  engine::GameObject* platform = _elevator.Get();
  if (platform && _p1) platform->GetTransform().SetPosition(_p1->GetTransform().Position());
  if (_auto) {
    // Overrides the authored count: -1 repeats without end.
    _loop = -1;
    Move();
  }
}

void Elevator::OnDestroy() {
  _tween.Kill();
}

void Elevator::Move() {
  engine::GameObject* platform = _elevator.Get();
  if (!platform || !_p2) return;
  // Switching again during a run replaces it, so two tweens never pull on the platform.
  _tween.Kill();
  _tween =
      engine::Tweens::Move(platform->GetTransform(), _p2->GetTransform().Position(), _duration);
  _tween.SetLoops(_loop, engine::LoopType::Yoyo).SetEase(_ease);
}

void Elevator::ActiveObject() {
  if (!_auto) Move();
}

}  // namespace zorvik
