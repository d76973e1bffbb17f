#pragma once
// A recorded list of player actions for headless and replayed runs, one action a line:
//   1.0 pull Pin1                      swipe the named pin in its pull direction
//   1.5 tap X Y                        tap at a world point
//   2.0 swipe X1 Y1 X2 Y2 DURATION     drag between two world points over DURATION seconds
//   3.0 press NAME                     press the interface button of that name
// The time is seconds from the start of the run; the action runs on frame round(t * 60),
// whatever the time scale. '#' starts a comment.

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
  std::int64_t frame = 0;
  std::string name;     // pin or button name
  engine::Vec2 from{};  // tap point or swipe start, world units
  engine::Vec2 to{};    // swipe end
  double duration = 0;  // swipe duration, seconds
  int line = 0;         // where it was written
};

struct InputScriptParse {
  std::vector<InputAction> actions;  // in frame order; equal frames keep their file order
  std::string error;                 // "FILE:LINE: what is wrong"; empty when it parsed
};

InputScriptParse ParseInputScript(const std::string& text, const std::string& fileName);
InputScriptParse LoadInputScript(const std::filesystem::path& path);

// "1.0 pull Pin1" for a pull at that time; used by tools that write replayable scripts.
std::string FormatPullLine(double seconds, const std::string& pinName);

}  // namespace zorvik
