/*
 * Runs the bomb from contact or remote switch through to its disappearance. Both ways in lead to
 * PlayExplosion, which turns on the blast area and starts the animation; the skeleton's completion
 * event then reaches Complete, which switches the bomb off. The bomb's own active state marks
 * whether it is spent.
 */
#include "objects/Bomb.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Bomb::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_play", _play);
  fields.Field("_collisionObj", _collisionObj);
  fields.Field("_hanging", _hanging);
}

void Bomb::Awake() {
  // The skeleton sets itself up on its own Awake; only the lookup is ours.
  if (!_animation) _animation.BindFirstOn(gameObject());
  if (engine::GameObject* blast = _collisionObj.Get()) blast->SetActive(false);
  if (auto* animation = _animation.Get()) {
    Disposables() += animation->Complete().Subscribe(
        [this](const engine::SkeletonCompleteEvent& e) { Complete(e); });
  }
}

void Bomb::OnCollisionEnter2D(const engine::Collision2D&) {
  if (_hanging) PlayExplosion();
}

void Bomb::PlayExplosion() {
  // A bomb that has already gone off and gone is not heard again.
  if (!gameObject().ActiveInHierarchy()) return;
  PlayObjectSound(ObjectSound::Bomb);
  if (engine::GameObject* blast = _collisionObj.Get()) {
    // The collider and its object are switched separately, and the area needs both on to touch
    // anything.
    if (auto* area = blast->GetComponent<engine::Collider2D>()) area->SetEnabled(true);
    blast->SetActive(true);
  }
  if (auto* animation = _animation.Get(); animation && !_play.empty()) {
    // The animation loops, so it is Complete that ends the explosion after the first pass.
    animation->SetAnimation(0, _play, true);
  }
}

void Bomb::Complete(const engine::SkeletonCompleteEvent& trackEntry) {
  // Other animations finishing on this skeleton must not remove the bomb.
  if (trackEntry.animation == _play) gameObject().SetActive(false);
}

bool Bomb::IsExploding() const {
  const engine::GameObject* blast = _collisionObj.Get();
  return blast && blast->ActiveInHierarchy() && gameObject().ActiveInHierarchy();
}

}  // namespace zorvik
