/*
 * Keeps the object's tag in step with its motion and contacts. A velocity observer set up in Start
 * marks it dangerous when fast, while the collision callbacks feed Touching, which calms it again
 * and reports a chest lost in lava.
 */
#include "objects/StoneDrop.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {
namespace {
// Touching runs on every step of a contact, so an unchanged tag is left alone and no string is
// built.
void Retag(engine::GameObject& object, std::string_view tag) {
  if (!object.CompareTag(tag)) object.SetTag(std::string(tag));
}
}  // namespace

void StoneDrop::Start() {
  _rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!_rb2d) return;
  Disposables() += engine::Scheduler::Instance().ObserveEveryValueChanged<engine::Vec2>(
      [this] { return _rb2d->Velocity(); },
      [this](const engine::Vec2& velocity) {
        // Length counts both axes: (1.2, 1.8) is about 2.16 and dangerous, though neither part
        // exceeds 2.
        if (velocity.Length() > kDangerSpeed) Retag(gameObject(), ObjectTag::StoneDrop);
      });
}

// Enter and Stay together are every physics step in which the contact lasts.
void StoneDrop::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Touching(*collision.gameObject);
}

void StoneDrop::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Touching(*collision.gameObject);
}

void StoneDrop::Touching(const engine::GameObject& other) {
  auto& self = gameObject();
  const int layer = other.Layer();
  if (layer == Layer::Block || other.CompareTag(ObjectTag::Stone)) Retag(self, ObjectTag::Untagged);
  if (layer == Layer::Ground && !isConvert) {
    isConvert = true;
    Retag(self, ObjectTag::Untagged);
  }
  if (layer == Layer::Lava && self.Name() == kChestObjectName && !LevelIsOver()) {
    PublishLevelLost();
  }
  // Comes last so that it wins: an object that the lines above have just untagged on the ground
  // still ends as a stone.
  if (layer == Layer::Ground || layer == Layer::Lava) Retag(self, ObjectTag::Stone);
}

}  // namespace zorvik
