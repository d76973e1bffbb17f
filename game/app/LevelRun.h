#pragma once
// One run of the game in this process, set up as zorvik sets it up (Bootstrap) and played by the
// run loop (RunLoop): what zorvik --headless and the window drive, and what tools (the level
// solver) drive from code. Tools pull pins, wait for the level to settle and read the outcome
// through it; what they record replays under zorvik --headless to the same end.
//
//   LevelRun run(options);            // options.mode / options.level choose the level
//   if (!run.Start(error)) ...;
//   while (!run.Outcome() && run.LoadError().empty()) run.Step();

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/RunLoop.h"
#include "core/GameTypes.h"
#include "level/PlayModes.h"

namespace zorvik {

class LevelRun {
 public:
  // `script`: actions of an input file, played as the frames come.
  explicit LevelRun(Options options, std::vector<InputAction> script = {});
  // Loads the scene and level of the options; false with `error` if the scene cannot be built.
  bool Start(std::string& error);

  // One frame at the current frame rate.
  void Step();
  std::int64_t Frame() const { return _loop.Frame(); }
  double Seconds() const { return _loop.Seconds(); }
  // The rate the next frame runs at.
  int FramesPerSecond() const { return RunLoop::FramesPerSecond(); }
  RunLoop& Loop() { return _loop; }
  const RunLoop& Loop() const { return _loop; }

  // Pulls the named pin with a swipe starting on the next frame; returns the input line that
  // replays it.
  std::string Pull(const std::string& pinName);
  // The input lines of every pull so far.
  const std::vector<std::string>& InputLines() const { return _inputLines; }

  // Frames in a row in which no body moved faster than `speed`, gas and the hero aside.
  int QuietFrames() const { return _quietFrames; }
  static constexpr float kSettledSpeed = 0.2f;

  // The level's Win or Lose, once one has been latched (GameStateMessage, any mode).
  std::optional<StateGame> Outcome() const { return _loop.Outcome(); }
  // A level that exists but cannot be built, as one line; empty while there is none.
  const std::string& LoadError() const { return _loop.Latch().LoadError(); }
  // The mode whose level scene is active; none outside a level scene.
  std::optional<PlayMode> Mode() const;
  // The names of the level's pins that can leave it (not sliders), in hierarchy order.
  std::vector<std::string> PinNames() const;

  // Quit notification and the final save.
  void Shutdown() { _game.Shutdown(); }
  engine::SettingsStore& Store() { return _game.Store(); }

 private:
  bool AnythingMoving() const;

  Options _options;
  Bootstrap _game;
  RunLoop _loop;
  int _quietFrames = 0;
  std::vector<std::string> _inputLines;
};

}  // namespace zorvik
