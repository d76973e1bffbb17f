#pragma once
// Plays an input script into the pointer, frame by frame: each action becomes pointer presses,
// moves and releases at the frames it covers. World points are turned into screen pixels through
// the main camera of the moment. An action whose object does not exist when it runs is a warning.

#include <cstdint>
#include <map>
#include <vector>

#include "app/InputScript.h"

namespace zorvik {

class InputPlayer {
 public:
  // How a pull is swiped: this far along the pin's direction, over this many frames.
  static constexpr float kPullPixels = 200.0f;
  static constexpr int kPullFrames = 12;

  InputPlayer() = default;
  explicit InputPlayer(std::vector<InputAction> actions) : _actions(std::move(actions)) {}

  // Adds an action to play; one for a frame already played starts on the next BeforeFrame.
  void Add(InputAction action);

  // Call once a frame, before the pointer starts the frame, with the frame's number from 0.
  void BeforeFrame(std::int64_t frame);
  // The frame after which nothing is left to play.
  std::int64_t LastFrame() const;

 private:
  enum class Kind { Press, Move, Release };
  struct PointerStep {
    Kind kind;
    engine::Vec2 world;
  };

  void Start(const InputAction& action, std::int64_t frame);
  // A press at `from`, moves towards `to` and a release there, spread over `frames` frames.
  void Drag(std::int64_t frame, engine::Vec2 from, engine::Vec2 to, int frames);

  std::vector<InputAction> _actions;
  std::size_t _next = 0;
  std::map<std::int64_t, std::vector<PointerStep>> _steps;
};

}  // namespace zorvik
