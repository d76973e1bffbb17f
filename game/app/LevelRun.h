#pragma once
// One headless run of a level driven from code rather than from an input file: the same start,
// the same frames and the same pointer gestures as zorvik --headless, so what it records replays
// there to the same end. Tools (the level solver) pull pins, wait for the level to settle and
// read the outcome through it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/InputPlayer.h"
#include "core/GameTypes.h"

namespace zorvik {

class LevelRun {
 public:
  static constexpr int kFramesPerSecond = 60;

  // `script`: actions of an input file, played as the frames come.
  explicit LevelRun(Options options, std::vector<InputAction> script = {});
  // Loads the scene and level of the options; false with `error` if the scene cannot be built.
  bool Start(std::string& error);

  // One frame of 1/60 s.
  void Step();
  std::int64_t Frame() const { return _frame; }
  double Seconds() const { return static_cast<double>(_frame) / kFramesPerSecond; }

  // Pulls the named pin with a swipe starting on the next frame; returns the input line that
  // replays it.
  std::string Pull(const std::string& pinName);
  // The input lines of every pull so far.
  const std::vector<std::string>& InputLines() const { return _inputLines; }

  // Frames in a row in which no body moved faster than `speed`, gas and the hero aside.
  int QuietFrames() const { return _quietFrames; }
  static constexpr float kSettledSpeed = 0.2f;

  // The level's Win or Lose, once one has been latched.
  std::optional<StateGame> Outcome() const;
  // The names of the level's pins that can leave it (not sliders), in hierarchy order.
  std::vector<std::string> PinNames() const;

  // Quit notification and the final save.
  void Shutdown() { _game.Shutdown(); }
  engine::SettingsStore& Store() { return _game.Store(); }

 private:
  bool AnythingMoving() const;

  Options _options;
  Bootstrap _game;
  InputPlayer _input;
  std::int64_t _frame = 0;
  int _quietFrames = 0;
  std::vector<std::string> _inputLines;
};

}  // namespace zorvik
