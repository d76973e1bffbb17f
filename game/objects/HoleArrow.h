#pragma once
// A wall with arrows in its holes. Every frame until it has shot, it looks 6 units along its own
// right axis on _targetLayer; the first thing it sees, unless that is a block (layer 11), makes it
// shoot once in its life: every arrow among its children gets an impulse of `speed` along its own
// left (the way its art points). The arrows hurt through their contact hazard and stop themselves
// (Arrow).

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/PhysicsLayers.h"

namespace zorvik {

class Arrow;

class HoleArrow : public engine::Component {
 public:
  static constexpr float kSight = 6;

  // "_targetLayer" (a layer mask), "speed".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Update() override { RayForward(); }

  void RayForward();
  void Shot();
  bool HasShot() const { return _hasShot; }

 private:
  std::vector<engine::ComponentRef<Arrow>> _arrows;
  engine::LayerMask _targetLayer = engine::PhysicsLayers::kNone;
  float speed = 5;
  bool _hasShot = false;
};

}  // namespace zorvik
