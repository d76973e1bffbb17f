#pragma once
// Releases a liquid as many small round particles. Each particle is an object of its own, a root
// of the emitter's scene, with a Rigidbody2D (fixed rotation, no bullet sweep) and a
// CircleCollider2D (no bounce, no friction unless set) on the emitter's particle layer, so its
// contacts reach components like any other, and it can be deactivated or destroyed alone. Beyond
// Box2D's own work a particle costs a step only a look at its transform and layer, and the write
// of its pose while awake. Particles go when the emitter is destroyed.
//
// Particles appear in the `area` rectangle centred on the emitter and turned with it, laid out
// in rows of touching circles from its bottom edge up. Released all at once, rows past the top
// of the area carry on above it. With a rate, each new particle takes the next free place in the
// area, round and round, and waits while every place is still taken (by anything its layer
// collides with), so the rate is the most that comes out, not a promise.
//
// Box2D is tuned for bodies of 0.1 to 10 units; the default radius of 0.1 suits a level about 10
// units across, where a few hundred particles make a pool.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Subject.h"
#include "engine/view/Renderer.h"

namespace engine {

class LiquidEmitter : public Component {
 public:
  // The most particles one emitter may release; an asset asking for more fails to load. Particles
  // also count towards the bodies a level may hold (2,500, Prefab.cpp).
  static constexpr int kMaxParticles = 2000;

  // "count", "radius", "layer" (-1: the emitter's own), "tag", "particleName", "rate" (particles
  // a second; 0 releases them all at once), "area", "velocity", "friction", "density",
  // "gravityScale", "linearDamping", "jitter" (random shift of each place, as a fraction of the
  // radius), "radiusJitter" (radii are spread between (1 - radiusJitter) x radius and radius),
  // "seed", "playOnStart".
  // Equal circles settle into a crystal that holds a slope; radii that differ a little keep the
  // liquid flowing level.
  void Fields(FieldVisitor& fields) override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Starts releasing (all the rest at once without a rate); Stop pauses a rated release.
  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  // Releases up to `n` particles now, within `count` (with a rate, only into free places);
  // returns how many.
  int Emit(int n);
  int Emitted() const { return emitted_; }
  int Remaining() const { return count_ > emitted_ ? count_ - emitted_ : 0; }
  // The particles not destroyed, in the order they were released.
  std::vector<GameObject*> Particles() const;
  // Told of every new particle while it is still inactive, so that components added to it wake
  // up with it.
  Subject<GameObject*>& ParticleCreated() { return particleCreated_; }

  int Count() const { return count_; }
  void SetCount(int count) { count_ = count; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  float Rate() const { return rate_; }
  void SetRate(float perSecond) { rate_ = perSecond; }
  Vec2 Area() const { return area_; }
  void SetArea(Vec2 size) { area_ = size; }
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void SetFriction(float friction) { friction_ = friction; }
  void SetDensity(float density) { density_ = density; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  void SetLinearDamping(float damping) { linearDamping_ = damping; }
  void SetJitter(float fraction) { jitter_ = fraction; }
  void SetRadiusJitter(float fraction) { radiusJitter_ = fraction; }
  void SetSeed(int seed) { seed_ = seed; }
  void SetPlayOnStart(bool play) { playOnStart_ = play; }
  // A colour the drawing multiplies this liquid's colours by (its alpha fades the liquid); none
  // draws the liquid as its layer's style says.
  const std::optional<Color>& Tint() const { return tint_; }
  void SetTint(std::optional<Color> tint) { tint_ = tint; }

 private:
  struct Grid {
    float diameter = 0;
    float rowStep = 0;
    int perRow = 1;
    int places = 1;  // inside the area
  };
  Grid Layout() const;
  Vec2 PlaceOf(int index) const;
  bool IsFree(Vec2 place) const;
  void Spawn(Vec2 position);

  int count_ = 200;
  float radius_ = 0.1f;
  int layer_ = -1;
  std::string tag_ = "Untagged";
  std::string particleName_ = "Particle";
  float rate_ = 0;
  Vec2 area_{1, 1};
  Vec2 velocity_{};
  float friction_ = 0;
  float density_ = 1;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float jitter_ = 0.05f;
  float radiusJitter_ = 0.3f;
  std::optional<Color> tint_;
  int seed_ = 1;
  bool playOnStart_ = true;

  bool playing_ = false;
  bool seeded_ = false;
  int emitted_ = 0;
  int cursor_ = 0;
  double owed_ = 0;
  Random random_;
  std::vector<ObjectRef> particles_;
  Subject<GameObject*> particleCreated_;
};

}  // namespace engine
