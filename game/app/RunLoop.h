#pragma once
// The game's frame loop, one frame per Step(), the same for every driver: the headless runner
// calls it as fast as it can, the window once per tick of real time, a test or a tool whenever it
// likes, and a browser's frame callback could call it the same way. It knows no mode and no
// level controller.
//
// One frame: the input script plays what is due; the pointer starts its frame; the world ticks
// 1 / rate seconds with one physics step of the same length, where the rate is the engine's
// target frame rate of the moment (engine::Time::TargetFrameRate(): 60 unless a scene sets
// another); the outcome latch notices a new scene.
//
//   RunLoop loop(script);             // after the game is set up (Bootstrap) and before its scene
//   while (!loop.Outcome()) loop.Step();

#include <cstdint>
#include <optional>
#include <vector>

#include "app/InputPlayer.h"
#include "core/GameTypes.h"
#include "level/OutcomeLatch.h"

namespace zorvik {

class RunLoop {
 public:
  explicit RunLoop(std::vector<InputAction> script = {});
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  void Step();

  // Frames played so far.
  std::int64_t Frame() const { return _frame; }
  // Game seconds played so far, whatever the time scale: each frame counts at its own rate.
  double Seconds() const;
  // The rate the next frame runs at.
  static int FramesPerSecond();

  // Plays more input; an action whose time has passed starts on the next frame.
  InputPlayer& Input() { return _input; }
  // The active level scene's Win or Lose, once latched.
  std::optional<StateGame> Outcome() const { return _latch.Outcome(); }
  const OutcomeLatch& Latch() const { return _latch; }

 private:
  InputPlayer _input;
  OutcomeLatch _latch;
  std::int64_t _frame = 0;
  // Seconds is counted per stretch of one rate, so that it does not drift.
  std::int64_t _stretchFrame = 0;
  double _stretchSeconds = 0;
  int _stretchRate = 0;
};

}  // namespace zorvik
