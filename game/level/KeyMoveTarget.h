#pragma once
// Turns a pin into a two-position slider: each accepted swipe moves it to its other end
// (point1 or point2) by 0.05 units a frame, then retags it so that the next swipe goes back.
// A slider never leaves the screen, so it never counts as removed for the win lists.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "level/KeyControl.h"

namespace zorvik {

class KeyMoveTarget : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Update() override;

  engine::ObjectRef point1;
  engine::ObjectRef point2;
  float _distanceDelta = 0.05f;
  engine::ComponentRef<KeyControl> keyobj;

 private:
  // One step towards `target`; on arrival the slider stops and takes `arrivalTag`.
  void MoveTowards(const engine::GameObject& target, std::string_view arrivalTag);
};

}  // namespace zorvik
