#pragma once
// A spring that throws characters. When a collider carrying a character (ICharacter) enters its
// trigger, it plays "anim" on its skeleton and throws the character along a jump arc of height
// `force` onto a landing point: to the right one when the character stands at or right of the
// spring, else to the left one, each falling back to the other when unset (no landing point: no
// throw). The character is told AddJump(settings) before and ChangeState(true) when it lands. For
// the length of the throw its body's velocity is held at zero, so gravity does not pile up speed
// that the landing would then carry on.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <vector>

namespace zorvik {

class ICharacter;

// The settings a spring hands the character it throws (Springs::Settings).
struct JumpSettings {
  engine::ObjectRef endPointLeft;
  engine::ObjectRef endPointRight;
  float force = 2;  // the height of the arc
  float duration = 1;
  engine::ComponentRef<engine::SkeletonAnimation> Animation;
  engine::Ease Ease = engine::Ease::Linear;
  void Fields(engine::FieldVisitor& fields);
};

class Springs : public engine::Component {
 public:
  using Settings = JumpSettings;

  // "_settings" (an object: "endPointLeft", "endPointRight", "force", "duration", "Animation",
  // "Ease").
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Whether the spring stands left of (or level with) `character`.
  bool LeftToRight(const engine::Transform& character) const;
  void Jump(ICharacter& character, engine::Vec2 end);

  const Settings& GetSettings() const { return _settings.front(); }
  Settings& GetSettings() { return _settings.front(); }

 private:
  // Authored as a list of one record; kept as a list so that its references stay bound.
  std::vector<Settings> _settings = std::vector<Settings>(1);
  std::optional<engine::Vec2> _posLeft;
  std::optional<engine::Vec2> _posRight;
  engine::Tween tween;
};

}  // namespace zorvik
