/*
 * Hands a floor's walking settings to whatever touches it and can accept them. The settings are
 * read from a list that may hold at most one record, and a floor with none hands over defaults.
 * The receiver is found by testing the other object's components for the interface, and the first
 * match ends the search.
 */
#include "objects/Floor.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collision2D.h"

namespace zorvik {

void FloorSettings::Fields(engine::FieldVisitor& fields) {
  fields.Field("_direction", _direction, {"Left", "Right", "Random"});
  fields.Field("shouldIdle", shouldIdle);
  fields.Field("head1", head1);
  fields.Field("head2", head2);
  fields.Field("linkBridge", linkBridge);
  // The field goes through a plain bool and is written back into the same shared cell, so copies
  // of the record see the value too.
  bool through = canMoveThroughBridge->Value();
  fields.Field("canMoveThroughBridge", through);
  canMoveThroughBridge->SetValue(through);
}

engine::Vec2 FloorSettings::GetDirection() const {
  switch (_direction) {
    case Direction::Left:
      return {-1, 0};
    case Direction::Right:
      return {1, 0};
    case Direction::Random:
      break;
  }
  // Reached only for Random: a draw below 0.5 means right, otherwise left.
  return engine::Random::Game().Value() < 0.5 ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
}

void Floor::Fields(engine::FieldVisitor& fields) {
  fields.Field("_settings", _settings);
  if (_settings.size() > 1) fields.Reject("_settings", "expected one settings record");
}

const Floor::Settings& Floor::GetSettings() const {
  // Static, so the returned reference stays valid; all floors without a record share it.
  static const Settings kNone;
  return _settings.empty() ? kNone : _settings.front();
}

void Floor::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  for (const auto& component : collision.gameObject->Components()) {
    if (auto* walker = dynamic_cast<IChangeDirection*>(component.get())) {
      walker->SetInforFloor(GetSettings());
      return;
    }
  }
}

}  // namespace zorvik
