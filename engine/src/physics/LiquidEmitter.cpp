/*
 * Spawns small circle bodies from a grid of places inside a rotated rectangle. With a rate of 0,
 * Play emits everything at once; otherwise FixedUpdate builds up a debt of particles and pays it
 * as places become free. Layout defines the grid, PlaceOf turns an index into a world position,
 * and Spawn builds each particle object and remembers it so that OnDestroy can remove it. The
 * random sequence starts from the seed once and runs on across calls.
 */
#include "engine/physics/LiquidEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Rows of touching circles sit this far apart, as a fraction of the diameter.
const float kRowStep = std::sqrt(3.0f) * 0.5f;
// A little air between neighbours so that they do not start out pressed together.
constexpr float kSpacing = 1.02f;
}  // namespace

// Box2D is tuned for bodies of 0.1 to 10 units; smaller particles would also make the places
// of a large area too many to count.
constexpr FieldRange kRadiusRange{0.02, 10};

void LiquidEmitter::Fields(FieldVisitor& fields) {
  fields.Field("count", count_, {0, kMaxParticles});
  fields.Field("radius", radius_, kRadiusRange);
  fields.Field("layer", layer_, {-1, 31});
  fields.Field("tag", tag_);
  fields.Field("particleName", particleName_);
  fields.Field("rate", rate_, {0, 1e5});
  fields.Field("area", area_, {0, 1e3});
  fields.Field("velocity", velocity_, field_ranges::Speed);
  fields.Field("friction", friction_, field_ranges::Coefficient);
  fields.Field("density", density_, field_ranges::NotNegative);
  fields.Field("gravityScale", gravityScale_, field_ranges::Factor);
  fields.Field("linearDamping", linearDamping_, field_ranges::NotNegative);
  fields.Field("jitter", jitter_, {0, 10});
  fields.Field("radiusJitter", radiusJitter_, {0, 0.9});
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
  // Held back while the places are taken, at most one area's worth comes out at once.
  owed_ = std::min(owed_ + rate_ * Time::FixedDeltaTime(), static_cast<double>(Layout().places));
  // Only whole particles come out and the fraction is kept. At rate 30 and a step of 0.02 the debt
  // grows by 0.6: 0.6 emits none, 1.2 emits one and leaves 0.2.
  const int now = static_cast<int>(owed_);
  // Subtracts what really came out, so particles held back by taken places remain owed.
  owed_ -= Emit(now);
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

LiquidEmitter::Grid LiquidEmitter::Layout() const {
  Grid grid;
  grid.diameter = 2 * radius_ * kSpacing;
  grid.rowStep = grid.diameter * kRowStep;
  // For area (2, 1) and radius 0.1 the diameter is 0.204 and the row step about 0.177, giving 9
  // per row, 5 rows and 45 places. An area smaller than one particle still has one place, which
  // also keeps PlaceOf from dividing by zero.
  grid.perRow =
      std::max(1, static_cast<int>((std::fabs(area_.x) - grid.diameter) / grid.diameter) + 1);
  const int rows =
      std::max(1, static_cast<int>((std::fabs(area_.y) - grid.diameter) / grid.rowStep) + 1);
  grid.places = grid.perRow * rows;
  return grid;
}

Vec2 LiquidEmitter::PlaceOf(int index) const {
  const Grid grid = Layout();
  const int row = index / grid.perRow;
  const int column = index % grid.perRow;
  // Odd rows move half a diameter sideways to nest in the gaps of the row below. With 9 per row,
  // index 10 is row 1, column 1. An index beyond the last place continues in further rows past the
  // area, which is where a large burst goes.
  const float shift = (row % 2 == 1 && grid.perRow > 1) ? grid.diameter * 0.5f : 0.0f;
  const Vec2 local{-std::fabs(area_.x) * 0.5f + grid.diameter * (0.5f + column) + shift,
                   -std::fabs(area_.y) * 0.5f + grid.diameter * 0.5f + row * grid.rowStep};
  const Transform& t = transform();
  return t.Position() + Rotate(local, t.Rotation());
}

bool LiquidEmitter::IsFree(Vec2 place) const {
  const int layer = layer_ >= 0 ? layer_ : gameObject().Layer();
  const auto found = PhysicsWorld::Instance().OverlapCircleAll(place, radius_,
                                                               PhysicsLayers::CollisionMask(layer));
  // Triggers do not block a place, since nothing collides with them.
  return std::none_of(found.begin(), found.end(), [](Collider2D* c) { return !c->IsTrigger(); });
}

int LiquidEmitter::Emit(int n) {
  if (!seeded_) {
    random_.Seed(static_cast<std::uint64_t>(seed_));
    seeded_ = true;
  }
  if (radius_ <= 0 || IsDestroyed() || !gameObject().GetScene()) return 0;
  const int todo = std::min(std::max(n, 0), Remaining());
  int done = 0;
  if (rate_ <= 0) {
    for (; done < todo; ++done) Spawn(PlaceOf(emitted_ + done));
  } else {
    // Each place is taken again only once what came out of it has moved away.
    const int places = Layout().places;
    // At most one round over the places, so a full area ends the loop instead of spinning. The
    // cursor moves on past taken places too, and the next call resumes from there.
    for (int tried = 0; done < todo && tried < places; ++tried) {
      const int place = cursor_;
      cursor_ = (cursor_ + 1) % places;
      const Vec2 at = PlaceOf(place);
      if (!IsFree(at)) continue;
      Spawn(at);
      ++done;
    }
  }
  emitted_ += done;
  return done;
}

void LiquidEmitter::Spawn(Vec2 position) {
  Scene* scene = gameObject().GetScene();
  if (!scene) return;
  GameObject& particle = scene->CreateObject(particleName_);
  // Built while inactive, so that everything is in place before its body is made.
  particle.SetActive(false);
  particle.SetLayer(layer_ >= 0 ? layer_ : gameObject().Layer());
  particle.SetTag(tag_);
  if (jitter_ > 0) {
    // The jitter is relative to the radius: 0.1 with radius 0.2 shifts by up to 0.02 on each axis.
    const float j = jitter_ * radius_;
    position += Vec2{random_.Range(-j, j), random_.Range(-j, j)};
  }
  particle.GetTransform().SetPosition(position);

  auto& body = particle.AddComponent<Rigidbody2D>();
  body.SetFixedRotation(true);
  body.SetBullet(false);
  body.SetGravityScale(gravityScale_);
  body.SetLinearDamping(linearDamping_);
  body.SetVelocity(velocity_);

  auto& circle = particle.AddComponent<CircleCollider2D>();
  const float spread = std::clamp(radiusJitter_, 0.0f, 0.9f);
  // The variation only shrinks, so the grid spacing still fits: radius 0.1 with a spread of 0.3
  // gives 0.07 to 0.1.
  circle.SetRadius(spread > 0 ? radius_ * random_.Range(1 - spread, 1.0f) : radius_);
  circle.SetFriction(friction_);
  circle.SetBounciness(0);
  circle.SetDensity(density_);

  particles_.emplace_back(&particle);
  particleCreated_.Notify(&particle);
  // A listener may have destroyed the particle during Notify, so it is checked before being
  // activated.
  if (!particle.IsDestroyed()) particle.SetActive(true);
}

}  // namespace engine
