#pragma once
// A floor of the princess escape levels: when something that can be told which way to walk
// (IChangeDirection, the escape princess) starts touching it, it hands it the floor's settings:
// the direction to walk, whether to idle, the floor's two ends and its bridge.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Reactive.h"

namespace zorvik {

struct FloorSettings {
  enum class Direction { Left, Right, Random };

  Direction _direction = Direction::Left;
  bool shouldIdle = true;
  engine::ObjectRef head1;
  engine::ObjectRef head2;
  bool linkBridge = false;
  // Shared, so that the settings record can be copied with the floor's one cell.
  std::shared_ptr<engine::BoolReactiveProperty> canMoveThroughBridge =
      std::make_shared<engine::BoolReactiveProperty>(false);

  void Fields(engine::FieldVisitor& fields);
  // (-1, 0) for Left, (1, 0) for Right, and for Random a fresh draw each call.
  engine::Vec2 GetDirection() const;
};

// What a floor talks to (implemented by the escape princess).
class IChangeDirection {
 public:
  virtual ~IChangeDirection() = default;
  virtual void SetInforFloor(const FloorSettings& settings) = 0;
};

class Floor : public engine::Component {
 public:
  using Settings = FloorSettings;
  using Direction = FloorSettings::Direction;

  // "_settings" ([{"_direction", "shouldIdle", "head1", "head2", "linkBridge",
  // "canMoveThroughBridge"}]).
  void Fields(engine::FieldVisitor& fields) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  const Settings& GetSettings() const;

 private:
  // Authored as a list of one record; kept as a list so that its references stay bound.
  std::vector<Settings> _settings;
};

}  // namespace zorvik
