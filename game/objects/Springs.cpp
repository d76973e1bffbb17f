/*
 * Throws a character that enters the trigger along a tweened arc to a landing point. Start
 * resolves the skeleton and stores the landing positions, OnTriggerEnter2D picks one by side, and
 * Jump runs the flight. The spring has a single tween, so a new throw ends the one before.
 */
#include "objects/Springs.h"

#include <vector>

#include "characters/CharacterInterfaces.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void JumpSettings::Fields(engine::FieldVisitor& fields) {
  fields.Field("endPointLeft", endPointLeft);
  fields.Field("endPointRight", endPointRight);
  fields.Field("force", force);
  fields.CheckRange("force", force, -100.0f, 100.0f);
  fields.Field("duration", duration);
  fields.CheckRange("duration", duration, 0.01f, 60.0f);
  fields.Field("Animation", Animation);
  fields.Field("Ease", Ease, engine::EaseNames());
}

void Springs::Fields(engine::FieldVisitor& fields) {
  fields.Field("_settings", _settings);
  // GetSettings takes the front of the list, which is undefined on an empty vector, so exactly one
  // record is required.
  if (_settings.size() != 1) fields.Reject("_settings", "expected one settings record");
}

void Springs::Start() {
  if (!GetSettings().Animation) GetSettings().Animation.BindFirstOn(gameObject());
  // Read once; an unset point leaves its optional empty, which is how the trigger knows to use the
  // other side.
  if (GetSettings().endPointLeft) _posLeft = GetSettings().endPointLeft->GetTransform().Position();
  if (GetSettings().endPointRight)
    _posRight = GetSettings().endPointRight->GetTransform().Position();
}

void Springs::OnDestroy() {
  tween.Kill();
}

bool Springs::LeftToRight(const engine::Transform& character) const {
  // Equal x counts as right: a spring at 3 throws a character at 3 or 4 to the right, one at 2.9
  // to the left.
  return transform().Position().x <= character.Position().x;
}

void Springs::OnTriggerEnter2D(engine::Collider2D& other) {
  ICharacter* character = CharacterOf(other);
  if (!character) return;
  const bool toRight = LeftToRight(character->Transform());
  const std::optional<engine::Vec2>& first = toRight ? _posRight : _posLeft;
  const std::optional<engine::Vec2>& second = toRight ? _posLeft : _posRight;
  if (first) {
    Jump(*character, *first);
  } else if (second) {
    Jump(*character, *second);
  }
  // Outside the choice above, so the spring animates even when it has no landing point.
  if (auto* animation = GetSettings().Animation.Get()) animation->SetAnimation(0, "anim", false);
}

void Springs::Jump(ICharacter& character, engine::Vec2 end) {
  character.AddJump(GetSettings());
  tween.Kill();
  engine::Transform& body = character.Transform();
  engine::Rigidbody2D* rigidbody = body.gameObject().GetComponent<engine::Rigidbody2D>();
  // Holds a component reference rather than the raw pointer, since the body may be gone before the
  // flight ends; a character without a Rigidbody2D gets an empty one.
  auto still =
      [ref = rigidbody
                 ? engine::ComponentRef<engine::Rigidbody2D>(
                       std::static_pointer_cast<engine::Rigidbody2D>(rigidbody->shared_from_this()))
                 : engine::ComponentRef<engine::Rigidbody2D>()] {
        if (auto* b = ref.Get()) b->SetVelocity({});
      };
  tween = engine::Tweens::Jump(body, end, GetSettings().force, 1, GetSettings().duration);
  // The velocity is cleared once more on landing, before ChangeState(true), so the character
  // resumes from rest.
  tween.SetEase(GetSettings().Ease).OnUpdate(still).OnComplete([&character, still] {
    still();
    character.ChangeState(true);
  });
}

}  // namespace zorvik
