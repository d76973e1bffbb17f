/*
 * Builds tweens that carry an object along waypoints. Start checks the waypoints and picks
 * StartMove2 for a plain move or StartMove4 for a sequence of moves and turns; both keep the
 * result in _tween, which OnDestroy kills.
 */
#include "objects/MoveFollowPath.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zorvik {

void MoveFollowPath::Fields(engine::FieldVisitor& fields) {
  fields.Field("pos", pos);
  fields.Field("_velocity", _velocity);
  // The lower bound stays above zero because travel times are distances divided by _velocity.
  fields.CheckRange("_velocity", _velocity, 1e-3f, 1e4f);
  fields.Field("_rotateMode", _rotateMode, {"Fast", "FastBeyond360", "Add"});
  fields.Field("_loop", _loop);
  fields.CheckRange("_loop", _loop, -1, 100000);
  fields.Field("_loopType", _loopType, {"Restart", "Yoyo", "Incremental"});
  fields.Field("_chainSaw", _chainSaw);
  fields.Field("_easeMove", _easeMove, engine::EaseNames());
}

void MoveFollowPath::Start() {
  if (!_chainSaw) _chainSaw = engine::ObjectRef(&gameObject());
  for (const auto& point : pos) {
    if (!point) return;  // every waypoint must be there
  }
  if (pos.size() == 2) {
    StartMove2();
  } else if (pos.size() > 2) {
    StartMove4();
  }
}

void MoveFollowPath::OnDestroy() {
  _tween.Kill();
}

// The cross product gives the sign and the dot product the quadrant: from (1, 0) to (0, 1) they
// are 1 and 0, so the result is 90, or -90 with axis -1.
float MoveFollowPath::AngleSigned(engine::Vec2 from, engine::Vec2 to, float axis) {
  const float cross = from.x * to.y - from.y * to.x;
  return std::atan2(axis * cross, engine::Vec2::Dot(from, to)) * 57.29578f;
}

// Dereferences the waypoint unchecked and relies on the test in Start.
engine::Vec2 MoveFollowPath::At(std::size_t i) const {
  return pos[i]->GetTransform().Position();
}

engine::Vec2 MoveFollowPath::RightOf(std::size_t i) const {
  return engine::Rotate({1, 0}, pos[i]->GetTransform().Rotation());
}

void MoveFollowPath::StartMove2() {
  engine::GameObject* mover = _chainSaw.Get();
  if (!mover) return;
  engine::Transform& t = mover->GetTransform();
  t.SetPosition(At(0));
  _tween.Kill();
  // Six units at a velocity of 2 take 3 seconds.
  _tween = engine::Tweens::Move(t, At(1), engine::Vec2::Distance(At(0), At(1)) / _velocity);
  _tween.SetEase(_easeMove).SetLoops(_loop, _loopType);
}

void MoveFollowPath::StartMove4() {
  engine::GameObject* mover = _chainSaw.Get();
  if (!mover) return;
  engine::Transform& t = mover->GetTransform();
  const std::size_t n = pos.size();
  t.SetPosition(At(0));
  // With an unrotated first waypoint and the second straight above it, the angle is 90 - 180 =
  // -90, so the mover's x axis points down, away from its travel.
  t.SetRotation(AngleSigned(RightOf(0), At(1) - t.Position()) - 180);

  _tween.Kill();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t next = i + 1;
    if (next == n) {
      if (_loop != -1) break;  // an open path ends at its last waypoint
      next = 0;
    }
    const double travel = engine::Vec2::Distance(At(i), At(next)) / _velocity;
    sequence.Append(engine::Tweens::Move(t, At(next), travel).SetEase(_easeMove));
    // With four waypoints, arriving at 3 gives after = 0, and arriving at 0 gives after = 1.
    const std::size_t after = next == 0 ? 1 : (next + 1) % n;
    // Subtracting the later waypoint from the nearer one reverses the direction, which does the
    // work of the -180 above.
    const float facing = AngleSigned(RightOf(next), At(next) - At(after));
    sequence.Append(engine::Tweens::Rotate(t, facing, _velocity, _rotateMode));
  }
  sequence.SetLoops(_loop, _loopType).SetLink(*mover);
  _tween = sequence;
}

}  // namespace zorvik
