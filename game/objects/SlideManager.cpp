/*
 * Drives a platform between two points with one endless tween. Start reads both points once, so
 * moving them later does not change the path. The collision callbacks only log and have no part in
 * the motion.
 */
#include "objects/SlideManager.h"

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"

namespace zorvik {

void SlideManager::Settings::Fields(engine::FieldVisitor& fields) {
  fields.Field("point1", point1);
  fields.Field("point2", point2);
}

void SlideManager::Fields(engine::FieldVisitor& fields) {
  fields.Field("_objectMotion", _objectMotion);
  fields.Field("_settings", _settings);
  // Start uses the first record alone, so a second is rejected; an empty list passes and leaves
  // the platform still.
  if (_settings.size() > 1) fields.Reject("_settings", "expected one settings record");
  fields.Field("_duration", _duration);
  fields.CheckRange("_duration", _duration, 0.01f, 600.0f);
  fields.Field("_easeType", _easeType, engine::EaseNames());
}

void SlideManager::Start() {
  engine::GameObject* platform = _objectMotion.Get();
  if (!platform || _settings.empty() || !_settings[0].point1 || !_settings[0].point2) return;
  engine::Transform& t = platform->GetTransform();
  // Placed before the tween is made, because the move starts from where the platform stands.
  t.SetPosition(_settings[0].point1->GetTransform().Position());
  _tween = engine::Tweens::Move(t, _settings[0].point2->GetTransform().Position(), _duration);
  // Endless there-and-back loops: with _duration 3 a round trip takes 6 s.
  _tween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(_easeType);
}

void SlideManager::OnDestroy() {
  _tween.Kill();
}

void SlideManager::OnCollisionEnter2D(const engine::Collision2D& collision) {
  spdlog::debug("touch movable platform {}", collision.gameObject->Name());
}

void SlideManager::OnCollisionExit2D(const engine::Collision2D& collision) {
  spdlog::debug("out movable platform {}", collision.gameObject->Name());
}

}  // namespace zorvik
