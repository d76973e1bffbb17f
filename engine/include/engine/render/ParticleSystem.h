#pragma once
// A spray of short-lived particles for effects (splashes, sparks, puffs of smoke): emitted from a
// circle around the object into a cone about its up axis, moved by their speed and gravity,
// changing colour and size over their life. Effects only: the particles are no objects, have no
// bodies and touch nothing, and their randomness comes from Random::Presentation(). They move in
// Update on scaled time, the same headless as in a window. The bounds (for visibility) are the
// reach the settings allow, not where the particles happen to be.

#include <string>
#include <vector>

#include "engine/view/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees a second
  };

  // "duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
  // "startColor", "endColor", "sizeOverLifetime" (end size over start size), "rateOverTime"
  // (particles a second), "burstCount" (at each Play), "maxParticles", "gravityModifier"
  // (times 9.81 down), "shapeRadius", "spreadAngle" (degrees of the cone, 360 all round),
  // "randomness" (0-1 spread of lifetime, speed and size), "spin" (degrees a second, either way),
  // "sprite" (an art name; none: round dots), "sortingOrder".
  void Fields(FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;
  Rect Bounds() const override;
  void Draw(DrawContext& context) const override;

  // Starts emitting from the beginning of the duration (and emits the burst).
  void Play();
  // Stops emitting; with `clear`, also removes the particles alive.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now, within maxParticles.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Colour and size of a particle now, from its age.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color EndColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  float RateOverTime() const { return rate_; }
  void SetRateOverTime(float perSecond) { rate_ = perSecond; }
  int BurstCount() const { return burst_; }
  void SetBurstCount(int count) { burst_ = count; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Looping() const { return looping_; }
  void SetLooping(bool loop) { looping_ = loop; }
  float GravityModifier() const { return gravity_; }
  void SetGravityModifier(float modifier) { gravity_ = modifier; }
  float SpreadAngle() const { return spread_; }
  void SetSpreadAngle(float degrees) { spread_ = degrees; }
  float ShapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius; }
  void SetRandomness(float amount) { randomness_ = amount; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

 private:
  float duration_ = 5;
  bool looping_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 1;
  float startSpeed_ = 2;
  float startSize_ = 0.2f;
  Color startColor_{};
  Color endColor_{1, 1, 1, 0};
  float sizeOverLifetime_ = 1;
  float rate_ = 10;
  int burst_ = 0;
  int maxParticles_ = 200;
  float gravity_ = 0;
  float shapeRadius_ = 0;
  float spread_ = 30;
  float randomness_ = 0.3f;
  float spinRange_ = 0;
  std::string sprite_;

  bool playing_ = false;
  double time_ = 0;
  double owed_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
