/*
 * Simulates short-lived particles and draws them through the Painter. Play restarts the clock and
 * emits the burst; Update then moves and ages the live particles, removes the expired ones and
 * emits new ones at the set rate. Positions and velocities are in world space from birth, so
 * moving the object does not drag along what it has already emitted. Draw leaves the particles
 * unchanged and derives colour and size from their age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/VectorArt.h"
#include "engine/view/Renderer.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Fields(FieldVisitor& fields) {
  Renderer::Fields(fields);
  fields.Field("duration", duration_);
  fields.Field("looping", looping_);
  fields.Field("playOnAwake", playOnAwake_);
  fields.Field("startLifetime", startLifetime_);
  fields.Field("startSpeed", startSpeed_);
  fields.Field("startSize", startSize_);
  ColorField(fields, "startColor", startColor_, "ParticleSystem");
  ColorField(fields, "endColor", endColor_, "ParticleSystem");
  fields.Field("sizeOverLifetime", sizeOverLifetime_);
  fields.Field("rateOverTime", rate_);
  fields.Field("burstCount", burst_);
  fields.Field("maxParticles", maxParticles_);
  fields.Field("gravityModifier", gravity_);
  fields.Field("shapeRadius", shapeRadius_);
  fields.Field("spreadAngle", spread_);
  fields.Field("randomness", randomness_);
  fields.Field("spin", spinRange_);
  fields.Field("sprite", sprite_);
}

void ParticleSystem::Awake() {
  if (playOnAwake_) Play();
}

// Live particles are kept, so playing again adds a new burst to them.
void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  owed_ = 0;
  Emit(burst_);
}

// Without clear, the particles already out live on until their lifetime ends.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  Random& random = Random::Presentation();
  const Affine2 toWorld = transform().LocalToWorld();
  const Vec2 origin = transform().Position();
  // A heading of 0 degrees points along +x, so 90 is added to send particles along the object's
  // own up.
  const float up = transform().Rotation() + 90.0f;
  const float spread = std::clamp(randomness_, 0.0f, 1.0f);
  // What the cap cuts off is dropped, not made up for later.
  for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
    Particle p;
    const float angle = random.Range(0.0f, 2 * kPi);
    // The square root spreads particles evenly over the disc; without it they would crowd the
    // centre. A draw of 0.25 lands at half the radius.
    const float distance = shapeRadius_ * std::sqrt(random.Range(0.0f, 1.0f));
    p.position = shapeRadius_ > 0
                     ? toWorld.Apply({std::cos(angle) * distance, std::sin(angle) * distance})
                     : origin;
    // spread_ is the full cone: 30 means up to 15 degrees to either side.
    const float heading = (up + random.Range(-0.5f, 0.5f) * spread_) * kDegToRad;
    const float speed = startSpeed_ * (1 + random.Range(-spread, spread));
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
    // The floor keeps lifetime above 0, because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(startLifetime_ * (1 + random.Range(-spread, spread)), 0.01f);
    p.size = std::max(startSize_ * (1 + random.Range(-spread, spread)), 0.0f);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-spinRange_, spinRange_);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const auto dt = static_cast<float>(Time::DeltaTime());
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so this step's gravity already counts in the move.
    // Positive gravity_ pulls down.
    p.velocity.y -= gravity_ * kGravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Done before emitting, so expired particles free their places under maxParticles_.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  time_ += dt;
  if (!looping_ && time_ >= duration_) {
    playing_ = false;
    return;
  }
  // The fraction is carried over between frames. At rate 50 and 0.016 s a frame owes 0.8: the
  // first emits none, the second reaches 1.6, emits one and keeps 0.6.
  owed_ += static_cast<double>(rate_) * dt;
  const int now = static_cast<int>(owed_);
  owed_ -= now;
  Emit(now);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return Mix(startColor_, endColor_, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  // sizeOverLifetime_ is the factor reached at the end of life: size 2 with 0.5 is 1.5 halfway and
  // 1 at the end.
  return particle.size * (1 + (sizeOverLifetime_ - 1) * t);
}

// An estimate from the settings, not from live particles: the longest travel, fall and size are
// added up. Radius 0.5, speed 2, life 1.5 and size 0.2, with no gravity, randomness or growth,
// reach 0.5 + 3 + 0.2 = 3.7.
Rect ParticleSystem::Bounds() const {
  const float spread = 1 + std::clamp(randomness_, 0.0f, 1.0f);
  const float life = startLifetime_ * spread;
  const float reach = shapeRadius_ + std::fabs(startSpeed_) * spread * life +
                      0.5f * std::fabs(gravity_) * kGravity * life * life +
                      startSize_ * spread * std::max(sizeOverLifetime_, 1.0f);
  const Vec2 at = transform().Position();
  return {at - Vec2{reach, reach}, at + Vec2{reach, reach}};
}

void ParticleSystem::Draw(DrawContext& context) const {
  // Looked up once per draw; when no art is found each particle becomes a plain circle of the same
  // diameter.
  const auto art = ArtLibrary::Find(Sprite());
  for (const ParticleSystem::Particle& p : Particles()) {
    const Color color = Greyed(ColorOf(p), context.grey);
    const float size = SizeOf(p);
    if (art) {
      Painter::ArtDraw draw;
      draw.toWorld = Affine2::FromTRS(p.position, p.rotation, {1, 1});
      draw.size = {size, size};
      draw.tint = color;
      context.painter.DrawArt(*art, draw);
    } else {
      context.painter.FillCircle(p.position, size * 0.5f, color);
    }
  }
}

}  // namespace engine
