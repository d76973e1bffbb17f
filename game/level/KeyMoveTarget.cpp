/*
 * Slides a pin between two points while keyobj's canMove is set. The object's own tag chooses the
 * end to head for; arrival clears canMove and swaps the tag for the opposite one, so the tag is
 * the record of which way comes next. KeyControl::Update moves its own object under the same flag
 * unless isKeyPov is set.
 */
#include "level/KeyMoveTarget.h"

#include "engine/GameObject.h"

namespace zorvik {

void KeyMoveTarget::Fields(engine::FieldVisitor& fields) {
  fields.Field("point1", point1);
  fields.Field("point2", point2);
  fields.Field("_distanceDelta", _distanceDelta);
  fields.Field("keyobj", keyobj);
}

void KeyMoveTarget::MoveTowards(const engine::GameObject& target, std::string_view arrivalTag) {
  const engine::Vec2 here = transform().Position();
  const engine::Vec2 goal = target.GetTransform().Position();
  const engine::Vec2 gap = goal - here;
  const float length = gap.Length();
  // A fixed step a frame, whatever the frame time.
  transform().SetPosition(length <= _distanceDelta ? goal : here + gap * (_distanceDelta / length));
  // With a step of 0.05 and a gap of 0.12, two frames leave 0.07 and then 0.02, which is under the
  // step and counts as arrival just short of the goal. The test is strict, so _distanceDelta must
  // be above 0.
  if (engine::Vec2::Distance(transform().Position(), goal) < _distanceDelta) {
    keyobj->canMove = false;
    gameObject().SetTag(std::string(arrivalTag));
  }
}

void KeyMoveTarget::Update() {
  KeyControl* key = keyobj.Get();
  const engine::GameObject* first = point1.Get();
  const engine::GameObject* second = point2.Get();
  if (!key || !key->canMove || !first || !second) return;
  const engine::Vec2 here = transform().Position();
  const auto& tag = gameObject().Tag();
  // At most one branch runs a frame, so a tag swapped on arrival waits for the next accepted
  // swipe.
  if (tag == KeyControl::kTagRight && here != second->GetTransform().Position()) {
    MoveTowards(*second, KeyControl::kTagLeft);
  } else if (tag == KeyControl::kTagLeft && here != first->GetTransform().Position()) {
    MoveTowards(*first, KeyControl::kTagRight);
  } else if (tag == KeyControl::kTagTop && here != second->GetTransform().Position()) {
    MoveTowards(*second, KeyControl::kTagBottom);
  } else if (tag == KeyControl::kTagBottom && here != first->GetTransform().Position()) {
    MoveTowards(*first, KeyControl::kTagTop);
  }
}

}  // namespace zorvik
