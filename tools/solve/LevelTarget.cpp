#include "LevelTarget.h"

#include <algorithm>

#include "engine/Resources.h"
#include "level/LevelLoading.h"

namespace zorvik::solve {

const std::vector<std::string>& ModeNames() {
  static const std::vector<std::string> names = {"normal", "treasure", "escape", "drawing", "bomb"};
  return names;
}

const std::vector<std::string>& PinModes() {
  static const std::vector<std::string> names = {"normal", "treasure"};
  return names;
}

bool IsPinMode(const std::string& mode) {
  const auto& modes = PinModes();
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

std::optional<std::string> LevelAssetPath(const LevelTarget& target) {
  if (target.mode == "normal") return NormalLevelPath(target.level);
  if (target.mode == "treasure") return TreasureLevelPath(target.level);
  return std::nullopt;
}

std::vector<int> ShippedLevels(const std::string& mode) {
  std::vector<int> levels;
  for (int level = 0;; ++level) {
    const auto path = LevelAssetPath({mode, level});
    if (!path || !engine::Resources::Exists(*path)) break;
    levels.push_back(level);
  }
  return levels;
}

Options RunOptionsFor(const LevelTarget& target, const std::filesystem::path& assetsDir,
                      const std::filesystem::path& dataDir) {
  Options o;
  o.headless = true;
  const auto mode = PlayModeNamed(target.mode);
  o.mode = mode.value_or(PlayMode::Normal);
  o.modeGiven = true;
  o.level = target.level;
  o.scene = std::string(InfoOf(o.mode).scene);
  o.assetsDir = assetsDir;
  o.dataDir = dataDir;
  return o;
}

}  // namespace zorvik::solve
