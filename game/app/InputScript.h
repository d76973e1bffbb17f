#pragma once
// A recorded list of player actions for headless and replayed runs, one action a line:
//   1.0 pull Pin1                      swipe the named pin in its pull direction
//   1.5 tap X Y                        tap at a world point
//   2.0 swipe X1 Y1 X2 Y2 DURATION     drag between two world points over DURATION seconds
//   3.0 press NAME                     press the interface button of that name
// The time is seconds of game time from the start of the run, whatever the time scale; the
// action runs on the frame whose start is nearest, at the frame rate of the moment (a time past
// the end of the run is never reached). Times and durations are finite and not negative. '#'
// starts a comment.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace zorvik {

struct InputAction {
  enum class Kind { Pull, Tap, Swipe, Press };
  Kind kind = Kind::Tap;
  double seconds = 0;   // when it starts, from the start of the run
  std::string name;     // pin or button name
  engine::Vec2 from{};  // tap point or swipe start, world units
  engine::Vec2 to{};    // swipe end
  double duration = 0;  // swipe duration, seconds
  int line = 0;         // where it was written
};

struct InputScriptParse {
  std::vector<InputAction> actions;  // in time order; equal times keep their file order
  std::string error;                 // "FILE:LINE: what is wrong"; empty when it parsed
};

// The largest input file read; far above what a replay of a level needs.
inline constexpr std::size_t kMaxInputScriptBytes = 1024 * 1024;

InputScriptParse ParseInputScript(const std::string& text, const std::string& fileName);
// Reads and parses an input file: a regular file of at most kMaxInputScriptBytes (a FIFO, a
// device or a symlink to one is refused, never waited on).
InputScriptParse LoadInputScript(const std::filesystem::path& path);

// "1.0 pull Pin1" for a pull at that time; used by tools that write replayable scripts.
std::string FormatPullLine(double seconds, const std::string& pinName);

}  // namespace zorvik
