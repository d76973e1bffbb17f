#pragma once
// Plays level scenes headless, in this process, as zorvik --headless does: the game's types and
// physics layers, a fresh in-memory store, fixed 1/60 s frames, and input given as the player's
// actions (pull a pin, swipe, tap) played through the pointer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/InputPlayer.h"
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
  // Loads a scene by name without running a frame.
  void LoadScene(const std::string& name);

  void RunFrames(int frames);
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Starts these actions on the next frame.
  void Pull(const std::string& pinName);
  void Swipe(engine::Vec2 fromWorld, engine::Vec2 toWorld, double seconds);
  void Tap(engine::Vec2 world);

  engine::GameObject* Find(const std::string& name) const;
  std::int64_t Frame() const { return frame_; }

 private:
  void Play(zorvik::InputAction action);

  std::int64_t frame_ = 0;
  std::vector<zorvik::InputPlayer> players_;
};

}  // namespace testsupport
