#pragma once
// Reads the touch inside a pin level. At touch start it finds the collider under the finger
// (a point query against _layerMask, triggers included; the one drawn in front wins); while held
// the finger trail follows and a pin under it plays "keyhold"; on release the gesture pulls that
// pin unless it went more than 15 pixels against the pin's direction. Paused by the Pause, Win
// and Lose states of GameStateMessage, resumed by Begin.

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace zorvik {

class SwipeControl : public engine::Component {
 public:
  // Pixels a gesture may go against a pin's direction and still pull it.
  static constexpr float kTolerancePixels = 15.0f;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;

  bool Paused() const { return _pause; }
  // The collider under the finger at the last touch start, or nullptr.
  engine::Collider2D* Hit() const { return hit.Get(); }

  engine::Vec2 startPos;
  engine::Vec2 endPos;
  engine::Vec2 point;
  engine::ComponentRef<engine::Collider2D> hit;
  float forceMove = 0;
  bool isSwipe = true;
  engine::ObjectRef trailSwipe;

 private:
  engine::Collider2D* HitTest(engine::Vec2 worldPoint) const;
  void Release(engine::Vec2 screenPosition);

  bool _pause = false;
  // Authored as a list of layer numbers.
  engine::LayerMask _layerMask = engine::PhysicsLayers::kAll;
};

}  // namespace zorvik
