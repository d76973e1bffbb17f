/*
 * Switches between two looping animations and turns the collider on _collisionObj's object off or
 * on to match. Start picks the side from the authored state; ActiveObject later enters the cutting
 * side through PlayExplosion. IsCutting reads the collider itself.
 */
#include "objects/Saw.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace zorvik {

void Saw::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_idle", _idle);
  fields.Field("_play", _play);
  fields.Field("_collisionObj", _collisionObj);
  fields.Field("_state", _state, {"Idle", "Damage"});
}

void Saw::Awake() {
  // The skeleton sets itself up on its own Awake; only the lookup is ours.
  if (!_animation) _animation.BindFirstOn(gameObject());
}

void Saw::Start() {
  // _state is only the starting choice: PlayExplosion does not write it, so it can still read Idle
  // while the saw cuts.
  if (_state == State::Idle) {
    PlayIdle();
  } else {
    PlayExplosion();
  }
}

// Null when the reference is unset or its object has no collider; the callers then change the
// animation alone.
engine::Collider2D* Saw::CuttingCollider() const {
  engine::GameObject* object = _collisionObj.Get();
  return object ? object->GetComponent<engine::Collider2D>() : nullptr;
}

void Saw::PlayIdle() {
  if (auto* animation = _animation.Get(); animation && !_idle.empty()) {
    animation->SetAnimation(0, _idle, true);
  }
  if (auto* collider = CuttingCollider()) collider->SetEnabled(false);
}

void Saw::PlayExplosion() {
  if (auto* collider = CuttingCollider()) collider->SetEnabled(true);
  if (auto* animation = _animation.Get(); animation && !_play.empty()) {
    animation->SetAnimation(0, _play, true);
  }
}

bool Saw::IsCutting() const {
  const auto* collider = CuttingCollider();
  return collider && collider->IsActiveAndEnabled();
}

}  // namespace zorvik
