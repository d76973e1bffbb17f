#pragma once
// Plays level scenes headless, in this process, as zorvik --headless does: the game's types and
// physics layers, a fresh in-memory store, the run loop's frames at the game's frame rate, input
// given as the player's actions (pull a pin, swipe, tap) played through the pointer, and the
// level's outcome read from the same latch as every run.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/RunLoop.h"
#include "support/GameFixture.h"

namespace engine {
class GameObject;
}

namespace testsupport {

class LevelFixture : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads "PlayGame" on normal level `level` and runs until the level is in the scene.
  void StartNormalLevel(int level);
  // Loads "GamePlayTreasure" on treasure level `level` and runs until the level is in the scene.
  void StartTreasureLevel(int level);
  // Loads a scene by name without running a frame.
  void LoadScene(const std::string& name);

  void RunFrames(int frames);
  // Runs the frames that start within the next `seconds` of game time.
  void RunSeconds(double seconds);

  // Starts these actions on the next frame.
  void Pull(const std::string& pinName);
  void Swipe(engine::Vec2 fromWorld, engine::Vec2 toWorld, double seconds);
  void Tap(engine::Vec2 world);
  // Presses a button by name or path as an input file's `press NAME` does: it waits until the
  // button is drawn and takes the pointer.
  void Press(const std::string& buttonName);

  // The level's Win or Lose once latched.
  std::optional<zorvik::StateGame> Outcome() const { return loop_->Outcome(); }
  zorvik::RunLoop& Loop() { return *loop_; }

  engine::GameObject* Find(const std::string& name) const;
  std::int64_t Frame() const { return loop_->Frame(); }

 private:
  void Play(zorvik::InputAction action);

  std::unique_ptr<zorvik::RunLoop> loop_;
};

}  // namespace testsupport
