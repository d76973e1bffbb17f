/*
 * Keeps the axe's tag in step with its motion and acts on that tag when it hits something. A
 * velocity observer sets the tag between collisions, and a collision reads it, deals the damage
 * and may set it back to Weapon.
 */
#include "objects/Axe.h"

#include "characters/CharacterInterfaces.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Axe::Start() {
  _rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
  auto& scheduler = engine::Scheduler::Instance();
  if (_rb2d) {
    Disposables() += scheduler.ObserveEveryValueChanged<engine::Vec2>(
        [this] { return _rb2d->Velocity(); }, [this](const engine::Vec2& v) { OnVelocity(v); });
  }
  // Only the sound waits for this timer; damage and tag changes work from the start.
  Disposables() += scheduler.Timer(kQuietSeconds, [this] { _playSound = true; });
}

void Axe::OnVelocity(engine::Vec2 velocity) {
  const float speed = velocity.Length();
  auto& self = gameObject();
  // At exactly 0.5 neither branch applies and the tag stays as it was.
  if (speed > kDangerSpeed && !self.CompareTag(ObjectTag::StoneDrop)) {
    self.SetTag(std::string(ObjectTag::StoneDrop));
  } else if (speed < kDangerSpeed && !self.CompareTag(ObjectTag::Weapon)) {
    self.SetTag(std::string(ObjectTag::Weapon));
  }
}

void Axe::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  // The tag is tested before it is changed below, so the contact that ends the fall can still
  // damage.
  if (other && gameObject().CompareTag(ObjectTag::StoneDrop)) {
    if (ICharacter* character = CharacterOf(other)) character->Damage();
    const int layer = other->Layer();
    if (layer == Layer::Ground || layer == Layer::Lava || layer == Layer::Block ||
        other->CompareTag(ObjectTag::Stone)) {
      gameObject().SetTag(std::string(ObjectTag::Weapon));
    }
  }
  if (_playSound) PlayObjectSound(ObjectSound::PlaySwordDrop);
}

}  // namespace zorvik
