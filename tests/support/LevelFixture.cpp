/*
 * Runs real scenes under test control. A test loads a scene or starts a level, adds input actions,
 * and steps the run loop by frames or seconds so that they take effect. The input helpers build an
 * action and pass it to Play, which stamps it with the loop's current time.
 */
#include "support/LevelFixture.h"

#include "app/Bootstrap.h"
#include "core/Layers.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/view/Camera.h"
#include "level/PlayModes.h"

namespace testsupport {

void LevelFixture::SetUp() {
  GameFixture::SetUp();
  zorvik::RegisterGameTypes();
  engine::Resources::InstallSceneLoader();
  engine::Screen::Reset();
  engine::Input::Instance().Reset();
  zorvik::ConfigurePhysicsLayers();
  // Made last, once the world, screen, input and layers are in their starting state.
  loop_ = std::make_unique<zorvik::RunLoop>();
}

void LevelFixture::TearDown() {
  // The loop goes first, before the input and the world it worked with are reset.
  loop_.reset();
  engine::Input::Instance().Reset();
  GameFixture::TearDown();
}

void LevelFixture::LoadScene(const std::string& name) {
  std::string error;
  ASSERT_TRUE(engine::World::Instance().LoadSceneNow(name, &error)) << error;
}

void LevelFixture::StartNormalLevel(int level) {
  // The level number has to be set before the scene loads, as the scene picks its level from it.
  Data().CurrentLv().SetValue(level);
  LoadScene("PlayGame");
  // The level arrives 0.1 s after the scene starts.
  RunFrames(8);
}

void LevelFixture::StartTreasureLevel(int level) {
  zorvik::SelectLevel(zorvik::PlayMode::Treasure, level);
  LoadScene("GamePlayTreasure");
  RunFrames(8);
}

void LevelFixture::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) loop_->Step();
}

void LevelFixture::RunSeconds(double seconds) {
  // The loop stops once less than half a frame is left, so rounding in the clock cannot add a
  // frame. At 60 frames a second, 0.1 s gives 6 steps, not 7.
  const double end = loop_->Seconds() + seconds;
  while (loop_->Seconds() + 0.5 / zorvik::RunLoop::FramesPerSecond() < end) loop_->Step();
}

void LevelFixture::Play(zorvik::InputAction action) {
  // Overwrites any time set by the caller. Play does not step the loop, so a test must run frames
  // afterwards to see the effect.
  action.seconds = loop_->Seconds();
  loop_->Input().Add(std::move(action));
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

void LevelFixture::Press(const std::string& buttonName) {
  zorvik::InputAction action;
  action.kind = zorvik::InputAction::Kind::Press;
  action.name = buttonName;
  Play(std::move(action));
}

engine::GameObject* LevelFixture::Find(const std::string& name) const {
  return engine::World::Instance().ActiveScene().FindByName(name);
}

}  // namespace testsupport
