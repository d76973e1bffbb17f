#include "app/LevelRun.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/GameController.h"
#include "level/GameplayController.h"
#include "level/KeyControl.h"
#include "level/MapController.h"

namespace zorvik {

LevelRun::LevelRun(Options options, std::vector<InputAction> script)
    : _options(std::move(options)), _game(_options), _input(std::move(script)) {}

bool LevelRun::Start(std::string& error) {
  return _game.Start(error);
}

void LevelRun::Step() {
  _input.BeforeFrame(_frame);
  engine::Input::Instance().BeginFrame();
  engine::World::Instance().Tick(1.0 / kFramesPerSecond);
  ++_frame;
  _quietFrames = AnythingMoving() ? 0 : _quietFrames + 1;
}

std::string LevelRun::Pull(const std::string& pinName) {
  InputAction action;
  action.kind = InputAction::Kind::Pull;
  action.name = pinName;
  action.frame = _frame;
  _input.Add(action);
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

std::optional<StateGame> LevelRun::Outcome() const {
  const auto& scene = engine::World::Instance().ActiveScene();
  StateGame state = StateGame::Begin;
  if (scene.FindComponent<GameController>(true)) {
    state = GameController::stateGame;
  } else if (auto* treasure = scene.FindComponent<GameplayController>(true)) {
    state = treasure->State();
  }
  if (state == StateGame::Win || state == StateGame::Lose) return state;
  return std::nullopt;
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
