#include "level/TutorialHand.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/KeyControl.h"

namespace zorvik {
namespace {
// Quick at first, soft at the end, as a finger drags.
float EaseOut(float t) {
  return 1 - (1 - t) * (1 - t);
}
}  // namespace

void TutorialHand::Fields(engine::FieldVisitor& fields) {
  fields.Field("pin", pin);
}

void TutorialHand::Start() {
  _rest = transform().Position();
  _started = true;
  _elapsed = 0;
}

void TutorialHand::OnEnable() {
  // Shown again: the stroke starts over from where the hand rests.
  _elapsed = 0;
  if (_started) transform().SetPosition(_rest);
}

engine::Vec2 TutorialHand::PullDirection() const {
  const engine::GameObject* target = pin.Get();
  if (!target) return {};
  if (target->CompareTag(KeyControl::kTagLeft)) return {-1, 0};
  if (target->CompareTag(KeyControl::kTagRight)) return {1, 0};
  if (target->CompareTag(KeyControl::kTagTop)) return {0, 1};
  if (target->CompareTag(KeyControl::kTagBottom)) return {0, -1};
  return {};
}

void TutorialHand::Update() {
  _elapsed += engine::Time::DeltaTime();
  const double phase = std::fmod(_elapsed, kPeriod) / kPeriod;
  const float progress = phase < kMoving ? EaseOut(static_cast<float>(phase / kMoving)) : 1.0f;
  transform().SetPosition(_rest + PullDirection() * (kStroke * progress));
}

}  // namespace zorvik
