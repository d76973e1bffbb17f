#include "support/LevelFixture.h"

#include "app/Bootstrap.h"
#include "core/Layers.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/view/Camera.h"
#include "level/GameController.h"

namespace testsupport {

void LevelFixture::SetUp() {
  GameFixture::SetUp();
  zorvik::RegisterGameTypes();
  engine::Resources::InstallSceneLoader();
  engine::Screen::Reset();
  engine::Input::Instance().Reset();
  zorvik::ConfigurePhysicsLayers();
}

void LevelFixture::TearDown() {
  players_.clear();
  engine::Input::Instance().Reset();
  GameFixture::TearDown();
}

void LevelFixture::LoadScene(const std::string& name) {
  std::string error;
  ASSERT_TRUE(engine::World::Instance().LoadSceneNow(name, &error)) << error;
}

void LevelFixture::StartNormalLevel(int level) {
  Data().CurrentLv().SetValue(level);
  LoadScene("PlayGame");
  // The level arrives 0.1 s after the scene starts.
  RunFrames(8);
}

void LevelFixture::RunFrames(int frames) {
  auto& world = engine::World::Instance();
  for (int i = 0; i < frames; ++i) {
    for (auto& player : players_) player.BeforeFrame(frame_);
    engine::Input::Instance().BeginFrame();
    world.Tick(1.0 / 60.0);
    ++frame_;
  }
}

void LevelFixture::Play(zorvik::InputAction action) {
  action.frame = frame_;
  players_.emplace_back(std::vector<zorvik::InputAction>{std::move(action)});
}

void LevelFixture::Pull(const std::string& pinName) {
  zorvik::InputAction action;
  action.kind = zorvik::InputAction::Kind::Pull;
  action.name = pinName;
  Play(std::move(action));
}

void LevelFixture::Swipe(engine::Vec2 fromWorld, engine::Vec2 toWorld, double seconds) {
  zorvik::InputAction action;
  action.kind = zorvik::InputAction::Kind::Swipe;
  action.from = fromWorld;
  action.to = toWorld;
  action.duration = seconds;
  Play(std::move(action));
}

void LevelFixture::Tap(engine::Vec2 world) {
  zorvik::InputAction action;
  action.kind = zorvik::InputAction::Kind::Tap;
  action.from = world;
  Play(std::move(action));
}

engine::GameObject* LevelFixture::Find(const std::string& name) const {
  return engine::World::Instance().ActiveScene().FindByName(name);
}

}  // namespace testsupport
