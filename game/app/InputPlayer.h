#pragma once
// Plays an input script into the pointer, frame by frame: each action becomes a gesture (a
// press, moves, a release) that is played a frame at a time as the frames come, so a long swipe
// costs nothing up front and one that outlasts the run simply plays until the run ends. Times
// become frames at the frame rate of the moment. World points are turned into screen pixels
// through the main camera of the moment. An action whose object does not exist when it runs is
// a warning. A press names a button by object name or by the end of its object path
// ("WinPopup/BtnHome"); it waits up to kPressWaitSeconds for the button to be drawn and
// interactable (a popup still sliding in), and of two such buttons takes the one drawn in front.

#include <cstdint>
#include <vector>

#include "app/InputScript.h"

namespace zorvik {

class InputPlayer {
 public:
  // How a pull is swiped: this far along the pin's direction, over this much game time.
  static constexpr float kPullPixels = 200.0f;
  static constexpr double kPullSeconds = 0.2;
  // How long a press waits for its button to be visible and interactable.
  static constexpr double kPressWaitSeconds = 10.0;

  InputPlayer() = default;
  explicit InputPlayer(std::vector<InputAction> actions);

  // Adds an action to play; one whose time has passed starts on the next BeforeFrame.
  void Add(InputAction action);

  // Call once a frame, before the pointer starts the frame: `seconds` is the game time at the
  // start of the frame, `framesPerSecond` the rate of the frame. Starts every action whose time
  // is nearer this frame's start than the next one's, then plays this frame's part of every
  // gesture under way.
  void BeforeFrame(double seconds, int framesPerSecond);
  // Every action has started and every gesture has ended.
  bool Done() const {
    return _next == _actions.size() && _gestures.empty() && _pendingPresses.empty();
  }

 private:
  // A press at `from`, moves towards `to` on the frames between and a release at `to`,
  // `frames` frames after the press.
  struct Gesture {
    engine::Vec2 from;
    engine::Vec2 to;
    std::int64_t frames = 1;
    std::int64_t played = 0;  // frames since the press
  };

  // A press still waiting for its button.
  struct PendingPress {
    InputAction action;
    double giveUpAt = 0;
  };

  void Start(const InputAction& action, double seconds, int framesPerSecond);
  // Presses the button now if it can be pressed; whether it was.
  bool TryPress(const InputAction& action, bool warnIfAbsent);
  void PlayFrame(Gesture& gesture);

  std::vector<InputAction> _actions;
  std::size_t _next = 0;
  std::vector<Gesture> _gestures;
  std::vector<PendingPress> _pendingPresses;
};

}  // namespace zorvik
