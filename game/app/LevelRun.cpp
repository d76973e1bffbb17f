/*
 * Plays the level frame by frame while counting how long it has been still, and turns each pin
 * pull into both live input and a text line for replay. Start comes before the first Step; after
 * that, each Step ticks the world and then scans the active scene for moving bodies. The queries
 * look at the world as the last step left it.
 */
#include "app/LevelRun.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/KeyControl.h"
#include "level/MapController.h"

namespace zorvik {

LevelRun::LevelRun(Options options, std::vector<InputAction> script)
    : _options(std::move(options)), _game(_options), _loop(std::move(script)) {}

bool LevelRun::Start(std::string& error) {
  return _game.Start(error);
}

void LevelRun::Step() {
  _loop.Step();
  // Judged after the tick, so a single moving body sets the count back: still, still, moving,
  // still gives 1, 2, 0, 1.
  _quietFrames = AnythingMoving() ? 0 : _quietFrames + 1;
}

std::string LevelRun::Pull(const std::string& pinName) {
  InputAction action;
  action.kind = InputAction::Kind::Pull;
  action.name = pinName;
  action.seconds = Seconds();
  _loop.Input().Add(action);
  // Carries the same time as the action above, since no frame runs between the two Seconds()
  // calls.
  _inputLines.push_back(FormatPullLine(Seconds(), pinName));
  return _inputLines.back();
}

bool LevelRun::AnythingMoving() const {
  bool moving = false;
  engine::World::Instance().ActiveScene().ForEachObject([&](engine::GameObject& o) {
    if (moving || !o.ActiveInHierarchy() || o.CompareTag("Gas") || o.CompareTag("Hero")) return;
    const auto* body = o.GetComponent<engine::Rigidbody2D>();
    if (body && body->GetBodyType() == engine::BodyType::Dynamic &&
        body->Velocity().Length() > kSettledSpeed) {
      moving = true;
    }
  });
  return moving;
}

std::optional<PlayMode> LevelRun::Mode() const {
  return PlayModeOfScene(engine::World::Instance().ActiveScene().Name());
}

std::vector<std::string> LevelRun::PinNames() const {
  std::vector<std::string> names;
  MapController* map = MapController::Instance();
  if (!map) return names;
  for (KeyControl* key : map->gameObject().GetComponentsInChildren<KeyControl>()) {
    if (!key->isKeyPov) names.push_back(key->gameObject().Name());
  }
  return names;
}

}  // namespace zorvik
