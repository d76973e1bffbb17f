/*
 * Reacts to what a piece of gold hits: lava loses the level and burns the piece, a platform loses
 * the level but leaves the piece in place. Separately, a hard enough hit may make a sound, once
 * the quiet time begun in Start is over.
 */
#include "objects/GoldCollison.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "objects/ObjectRules.h"
#include "objects/WaterCollison.h"

namespace zorvik {
namespace {
constexpr float kClinkSpeed = 1.0f;
constexpr double kClinkChance = 0.85;
}  // namespace

void GoldCollison::Awake() {
  _col = gameObject().GetComponent<engine::Collider2D>();
}

void GoldCollison::Start() {
  _rewardType = ::zorvik::RewardType::Gold;
  Disposables() +=
      engine::Scheduler::Instance().Timer(kQuietSeconds, [this] { delayComplete = true; });
}

// All three conditions must hold: after the quiet time, speed 2 with draw 0.9 sounds, but with
// draw 0.8 it stays silent.
bool GoldCollison::Clinks(engine::Vec2 relativeVelocity, bool quietOver, double draw) {
  return relativeVelocity.Length() > kClinkSpeed && draw > kClinkChance && quietOver;
}

void GoldCollison::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A piece that has burnt already in this delivery must not lose the level again.
  if (!gameObject().ActiveInHierarchy()) return;
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->Layer() == Layer::Lava) {
    PublishLevelLost();
    InssParticleStone(transform());
  } else if (other->CompareTag(ObjectTag::Platform)) {
    PublishLevelLost();
  }
  if (!collision.contacts.empty() &&
      Clinks(collision.relativeVelocity, delayComplete, engine::Random::Presentation().Value())) {
    PlayObjectSound(ObjectSound::CoinsDrop);
  }
}

void GoldCollison::InssParticleStone(engine::Transform& at) {
  WaterCollison::InssParticleStone(at);
  // Switching off here is what makes the active check in OnCollisionEnter2D drop further contacts.
  gameObject().SetActive(false);
}

}  // namespace zorvik
