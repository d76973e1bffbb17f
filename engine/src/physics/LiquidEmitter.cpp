#include "engine/physics/LiquidEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Rows of touching circles sit this far apart, as a fraction of the diameter.
const float kRowStep = std::sqrt(3.0f) * 0.5f;
// A little air between neighbours so that they do not start out pressed together.
constexpr float kSpacing = 1.02f;
}  // namespace

void LiquidEmitter::Fields(FieldVisitor& fields) {
  fields.Field("count", count_);
  fields.Field("radius", radius_);
  fields.Field("layer", layer_);
  fields.Field("tag", tag_);
  fields.Field("particleName", particleName_);
  fields.Field("rate", rate_);
  fields.Field("area", area_);
  fields.Field("velocity", velocity_);
  fields.Field("friction", friction_);
  fields.Field("density", density_);
  fields.Field("gravityScale", gravityScale_);
  fields.Field("linearDamping", linearDamping_);
  fields.Field("jitter", jitter_);
  fields.Field("radiusJitter", radiusJitter_);
  fields.Field("seed", seed_);
  fields.Field("playOnStart", playOnStart_);
}

void LiquidEmitter::Start() {
  if (playOnStart_) Play();
}

void LiquidEmitter::Play() {
  playing_ = true;
  if (rate_ <= 0) {
    Emit(Remaining());
    playing_ = false;
  }
}

void LiquidEmitter::FixedUpdate() {
  if (!playing_ || rate_ <= 0) return;
  owed_ += rate_ * Time::FixedDeltaTime();
  const int now = static_cast<int>(owed_);
  owed_ -= now;
  Emit(now);
  if (Remaining() == 0) playing_ = false;
}

void LiquidEmitter::OnDestroy() {
  for (const ObjectRef& ref : particles_) {
    if (GameObject* p = ref.Get()) World::Instance().Destroy(*p);
  }
  particles_.clear();
}

std::vector<GameObject*> LiquidEmitter::Particles() const {
  std::vector<GameObject*> live;
  live.reserve(particles_.size());
  for (const ObjectRef& ref : particles_) {
    if (GameObject* p = ref.Get()) live.push_back(p);
  }
  return live;
}

Vec2 LiquidEmitter::PlaceOf(int index) {
  const float diameter = 2 * radius_ * kSpacing;
  const float rowStep = diameter * kRowStep;
  const int perRow = std::max(1, static_cast<int>((std::fabs(area_.x) - diameter) / diameter) + 1);
  const int rowsInArea =
      std::max(1, static_cast<int>((std::fabs(area_.y) - diameter) / rowStep) + 1);
  int row = index / perRow;
  const int column = index % perRow;
  // A rated release goes round the area; a release at once keeps stacking.
  if (rate_ > 0) row %= rowsInArea;
  const float shift = (row % 2 == 1 && perRow > 1) ? diameter * 0.5f : 0.0f;
  Vec2 local{-std::fabs(area_.x) * 0.5f + diameter * 0.5f + column * diameter + shift,
             -std::fabs(area_.y) * 0.5f + diameter * 0.5f + row * rowStep};
  if (jitter_ > 0) {
    const float j = jitter_ * radius_;
    local += Vec2{random_.Range(-j, j), random_.Range(-j, j)};
  }
  const Transform& t = transform();
  return t.Position() + Rotate(local, t.Rotation());
}

int LiquidEmitter::Emit(int n) {
  if (!seeded_) {
    random_.Seed(static_cast<std::uint64_t>(seed_));
    seeded_ = true;
  }
  const int todo = std::min(std::max(n, 0), Remaining());
  if (radius_ <= 0 || IsDestroyed()) return 0;
  for (int i = 0; i < todo; ++i) {
    Spawn(PlaceOf(emitted_));
    ++emitted_;
  }
  return todo;
}

void LiquidEmitter::Spawn(Vec2 position) {
  Scene* scene = gameObject().GetScene();
  if (!scene) return;
  GameObject& particle = scene->CreateObject(particleName_);
  // Built while inactive, so that everything is in place before its body is made.
  particle.SetActive(false);
  particle.SetLayer(layer_ >= 0 ? layer_ : gameObject().Layer());
  particle.SetTag(tag_);
  particle.GetTransform().SetPosition(position);

  auto& body = particle.AddComponent<Rigidbody2D>();
  body.SetFixedRotation(true);
  body.SetBullet(false);
  body.SetGravityScale(gravityScale_);
  body.SetLinearDamping(linearDamping_);
  body.SetVelocity(velocity_);

  auto& circle = particle.AddComponent<CircleCollider2D>();
  const float spread = std::clamp(radiusJitter_, 0.0f, 0.9f);
  circle.SetRadius(spread > 0 ? radius_ * random_.Range(1 - spread, 1.0f) : radius_);
  circle.SetFriction(friction_);
  circle.SetBounciness(0);
  circle.SetDensity(density_);

  particles_.emplace_back(&particle);
  particleCreated_.Notify(&particle);
  if (!particle.IsDestroyed()) particle.SetActive(true);
}

}  // namespace engine
