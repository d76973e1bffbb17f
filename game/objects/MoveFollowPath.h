#pragma once
// A waypoint mover: on its first frame it sets _chainSaw (its own object unless set) travelling
// along the waypoints `pos` at _velocity units a second. With two waypoints it goes from the
// first to the second, _loop times with _loopType. With more it runs one sequence: to each next
// waypoint, then a turn of _velocity seconds (the speed reused as the turn time) to line up with
// the segment after, its own x axis pointing back along the way it goes; with _loop -1 the path
// closes back to the first waypoint, otherwise the last waypoint starts no segment. The whole
// sequence loops _loop times with _loopType. Fewer than two waypoints: it stays where it is.

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class MoveFollowPath : public engine::Component, public IMovesByItself {
 public:
  // "pos", "_velocity", "_rotateMode" ("Fast", "FastBeyond360", "Add"), "_loop", "_loopType"
  // ("Restart", "Yoyo", "Incremental"), "_chainSaw", "_easeMove".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;

  void StartMove2();
  void StartMove4();
  // The signed angle in degrees from `from` to `to` about `axis` (+1 counter-clockwise seen from
  // the front, -1 the other way): atan2(axis (from x to), from . to).
  // Before its first frame.
  void SetLoop(int loop) { _loop = loop; }
  static float AngleSigned(engine::Vec2 from, engine::Vec2 to, float axis = 1);

  std::vector<engine::ObjectRef> pos;

 private:
  engine::Vec2 At(std::size_t i) const;
  // The right axis of waypoint i.
  engine::Vec2 RightOf(std::size_t i) const;

  float _velocity = 1;
  engine::RotateMode _rotateMode = engine::RotateMode::Fast;
  int _loop = -1;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::ObjectRef _chainSaw;
  engine::Ease _easeMove = engine::Ease::Linear;
  engine::Tween _tween;
};

}  // namespace zorvik
