/*
 * Builds a temporary assets folder in which the level folders are real and the rest are links to
 * the game's assets.
 */
#include "support/LevelAssets.h"

#include <filesystem>

namespace testsupport {

namespace fs = std::filesystem;

LevelAssets::LevelAssets(const std::vector<std::string>& levels,
                         const std::vector<std::string>& treasure) {
  for (const auto& entry : fs::directory_iterator(ZORVIK_ASSETS_DIR)) {
    const auto name = entry.path().filename();
    // Linking these too would send the copies below into the game's own folders.
    if (name != "Map" && name != "MapMode2") {
      fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    }
  }
  fs::create_directory(dir_ / "Map");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    fs::copy_file(fs::path(ZORVIK_TEST_ASSETS) / "CheckLevels" / (levels[i] + ".json"),
                  dir_ / "Map" / ("Map1-lv" + std::to_string(i + 1) + ".json"));
  }
  if (!treasure.empty()) fs::create_directory(dir_ / "MapMode2");
  for (std::size_t i = 0; i < treasure.size(); ++i) {
    fs::copy_file(fs::path(ZORVIK_TEST_ASSETS) / "CheckLevels" / (treasure[i] + ".json"),
                  dir_ / "MapMode2" / ("Map1-lv" + std::to_string(i + 251) + ".json"));
  }
}

}  // namespace testsupport
