#pragma once
// A spinning decoration: from its first frame (and on TestRotate) it turns by `target` degrees
// about its own axis over `duration` seconds, _loop times (for ever by default), with _loopType
// and _easeType.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class ObjectRotation : public engine::Component, public IMovesByItself {
 public:
  // "duration", "target" (degrees about the depth axis), "_loop", "_easeType", "_loopType"
  // ("Restart", "Yoyo", "Incremental").
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;

  void TestRotate();

  float duration = 2;
  float target = 360;

 private:
  int _loop = -1;
  engine::Ease _easeType = engine::Ease::Linear;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::Tween _tween;
};

}  // namespace zorvik
