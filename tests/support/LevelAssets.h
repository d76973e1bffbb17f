#pragma once
// An assets folder for the level tools (zorvik-solve, zorvik-check) whose normal and treasure
// levels are fixture levels of tests/assets/CheckLevels (none of the shipped ones): everything
// else links to the game's own assets.

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

class LevelAssets {
 public:
  // `levels[i]` (a file name in tests/assets/CheckLevels, without ".json") becomes normal level i,
  // `treasure[i]` treasure level i.
  explicit LevelAssets(const std::vector<std::string>& levels,
                       const std::vector<std::string>& treasure = {});
  std::string Path() const { return dir_.Path().string(); }

 private:
  TempDir dir_{"zorvik-level-assets"};
};

}  // namespace testsupport
