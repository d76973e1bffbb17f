#include "objects/WaterCollison.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "objects/ObjectRules.h"
#include "services/ObjectPooler.h"

namespace zorvik {
namespace {
// About four meetings in ten are heard; more would be one long hiss.
constexpr double kHissChance = 0.6;

engine::GameObject* TakePooled(std::string_view tag, engine::Vec2 at) {
  auto* pool = ObjectPooler::sharedInstance;
  engine::GameObject* copy = pool ? pool->GetPooledObject(tag) : nullptr;
  if (!copy) return nullptr;
  copy->GetTransform().SetPosition(at);
  copy->SetActive(true);
  return copy;
}
}  // namespace

void WaterCollison::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || other->Layer() != Layer::Lava) return;
  // Many meetings arrive in one delivery: a particle that has already turned to stone, on
  // either side, must not make a second stone.
  if (!gameObject().ActiveInHierarchy() || !other->ActiveInHierarchy()) return;
  InssStone(other->GetTransform());
  InssStone(transform());
  if (engine::Random::Presentation().Value() > kHissChance) {
    PlayObjectSound(ObjectSound::LavaXwater);
  }
}

void WaterCollison::InssStone(engine::Transform& transform) {
  TakePooled(ObjectTag::Stone, transform.Position());
  InssParticleStone(transform);
  transform.gameObject().SetActive(false);
}

void WaterCollison::InssParticleStone(engine::Transform& transform) {
  TakePooled(ObjectTag::ParticleStone, transform.Position());
}

void WaterParticles::Awake() {
  auto* emitter = gameObject().GetComponent<engine::LiquidEmitter>();
  if (!emitter) return;
  Disposables() += emitter->ParticleCreated().Subscribe(
      [](engine::GameObject* particle) { particle->AddComponent<WaterCollison>(); });
}

}  // namespace zorvik
