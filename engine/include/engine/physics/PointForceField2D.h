#pragma once
// A round field that pushes bodies away from its centre, or pulls them towards it: a fan's draught,
// a vacuum. Before every physics step, while the component is enabled on an active object, each
// dynamic body whose centre of mass lies within `radius` of the centre, and which has a collider
// on a layer of the mask, gets a force along the line from the centre (a body right on the centre
// gets none). Its size is `strength` times the falloff: "Constant" the same everywhere inside,
// "Linear" full at the centre down to nothing at the rim, "InverseSquare" `strength` at one unit
// and growing closer in (to at most 100 times, at a tenth of a unit). With "scaleByMass" the force
// is also multiplied by the body's mass, so light and heavy bodies speed up alike.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class PointForceField2D : public Component {
 public:
  enum class Direction { Push, Pull };
  enum class Falloff { Constant, Linear, InverseSquare };

  // "offset" (of the centre from the object's position, in world units), "radius", "strength",
  // "direction" ("Push", "Pull"), "falloff" ("Constant", "Linear", "InverseSquare"),
  // "layerMask" (layer numbers or names, or the mask; absent: every layer), "scaleByMass".
  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDestroy() override;

  Vec2 Center() const;
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float Strength() const { return strength_; }
  void SetStrength(float strength) { strength_ = strength; }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction) { direction_ = direction; }
  Falloff GetFalloff() const { return falloff_; }
  void SetFalloff(Falloff falloff) { falloff_ = falloff; }
  LayerMask Mask() const { return mask_; }
  void SetMask(LayerMask mask) { mask_ = mask; }
  bool ScaleByMass() const { return scaleByMass_; }
  void SetScaleByMass(bool scale) { scaleByMass_ = scale; }

  // The force the field gives a body whose centre of mass is at `point` with `mass`.
  Vec2 ForceAt(Vec2 point, float mass) const;

 private:
  friend struct PhysicsWorldImpl;

  Vec2 offset_{};
  float radius_ = 1;
  float strength_ = 10;
  Direction direction_ = Direction::Push;
  Falloff falloff_ = Falloff::Constant;
  LayerMask mask_ = PhysicsLayers::kAll;
  bool scaleByMass_ = false;
  bool registered_ = false;
};

}  // namespace engine
