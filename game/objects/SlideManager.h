#pragma once
// A moving platform: on its first frame _objectMotion is put at point1 and sent to point2 and
// back for ever over _duration seconds each way, with _easeType. What stands on it rides along:
// the platform's PlatformCarrier2D (in its prefab) carries it with the platform's velocity, so
// nothing is re-parented; the debug log still says "touch movable platform <name>" when a
// collision starts and "out movable platform <name>" when it ends.

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class SlideManager : public engine::Component, public IMovesByItself {
 public:
  struct Settings {
    engine::ObjectRef point1;
    engine::ObjectRef point2;
    void Fields(engine::FieldVisitor& fields);
  };

  // "_objectMotion", "_settings" ([{"point1": ref, "point2": ref}]), "_duration", "_easeType".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 private:
  engine::ObjectRef _objectMotion;
  // Authored as a list of one record; kept as a list so that its references stay bound.
  std::vector<Settings> _settings;
  float _duration = 3;
  engine::Ease _easeType = engine::Ease::Linear;
  engine::Tween _tween;
};

}  // namespace zorvik
