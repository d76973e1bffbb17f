#pragma once
// A cannon on the floor that fires at the enemies and the princess it sees (not at the hero).
// Every frame it looks along its barrel from three sight points (pos1, the muzzle, and posRay1,
// posRay2) for `range` units; the first thing each line meets on layerCharacter or layerWall
// counts, so a wall or the hero in between hides a target. Seeing one while cooled down, it plays
// its shooting animation (CannonAnimationHandler); at the animation's release event it fires a
// bullet (bulletPrefab, BulletCannon) from the muzzle and cools down for `duration` s. A bullet
// flies along the barrel at speedBullet and is switched off after 3 s if it has hit nothing.
//
// Its art faces left, as every character's does: direction Left looks and fires to the left of
// its frame; Right turns it round on its first frame (it mirrors itself).

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace zorvik {

class CannonAnimationHandler;

class Cannon : public engine::Component {
 public:
  enum class Direction { Left = 0, Right = 1 };
  static constexpr double kBulletSeconds = 3;

  struct Settings {
    engine::ObjectRef pos1;
    engine::ObjectRef posRay1;
    engine::ObjectRef posRay2;
    float range = 6;
    Direction direction = Direction::Left;
    engine::LayerMask layerCharacter = engine::PhysicsLayers::kNone;
    engine::LayerMask layerWall = engine::PhysicsLayers::kNone;
    float speedBullet = 6;
    float duration = 2;
    engine::PrefabRef bulletPrefab;
    void Fields(engine::FieldVisitor& fields);
  };

  // "_settings" (one record: "pos1", "posRay1", "posRay2", "range", "direction" ("Left",
  // "Right"), "layerCharacter", "layerWall", "speedBullet", "duration", "bulletPrefab").
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // An enemy or the princess is the first thing one of the sight lines meets.
  bool DetectTarget() const;
  // Fires one bullet now.
  void Shoot();

  Settings& GetSettings() { return _settings.front(); }
  // Seconds of cool-down left.
  float CoolDown() const { return _duration; }
  bool IsShooting() const { return _shooting; }
  // Where the barrel points, in the world.
  engine::Vec2 Forward() const;

 private:
  std::vector<Settings> _settings{1};
  float _duration = 0;
  CannonAnimationHandler* _cannonAnim = nullptr;
  bool _shooting = false;
};

}  // namespace zorvik
