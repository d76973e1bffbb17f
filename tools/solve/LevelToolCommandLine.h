#pragma once
// The command line zorvik-solve and zorvik-check share: which levels (--mode M --level N, or
// --all), which assets, and how many processes simulate at once.

#include <optional>
#include <string>

namespace zorvik::solve {

struct LevelSelection {
  std::string mode = "normal";
  int level = -1;  // -1 with `all`
  bool all = false;
  std::string assets;  // empty: the assets of this build
  unsigned jobs = 1;
};

// Parses argv for the tool `name`; nullopt with `exitCode` when the run ends here (0 after
// --help, 2 for bad arguments, with the message already written).
std::optional<LevelSelection> ParseLevelSelection(int argc, char** argv, const std::string& name,
                                                  const std::string& description,
                                                  const std::string& allHelp, int& exitCode);

}  // namespace zorvik::solve
