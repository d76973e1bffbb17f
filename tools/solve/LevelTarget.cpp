/*
 * Answers the tools' questions about modes and levels from the game's mode table, with the list of
 * pin modes as a further filter, and turns a target into the options of a run.
 */
#include "LevelTarget.h"

#include <algorithm>

#include "engine/Resources.h"

namespace zorvik::solve {

std::vector<std::string> ModeNames() {
  std::vector<std::string> names;
  for (const auto& info : AllPlayModes()) names.emplace_back(info.name);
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
  const auto mode = PlayModeNamed(target.mode);
  if (!mode || !IsPinMode(target.mode)) return std::nullopt;
  return zorvik::LevelAssetPath(*mode, target.level);
}

std::vector<int> ShippedLevels(const std::string& mode) {
  std::vector<int> levels;
  const auto known = PlayModeNamed(mode);
  if (!known) return levels;
  // lastLevel is itself included. With assets for 0, 1 and 3 the result is 0, 1; a known mode that
  // is not a pin mode has no path at level 0, so its list is empty.
  for (int level = 0; level <= InfoOf(*known).lastLevel; ++level) {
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
  o.mode = PlayModeNamed(target.mode).value_or(PlayMode::Normal);
  o.modeGiven = true;
  o.level = target.level;
  // Taken from o.mode, not target.mode, so an unknown name that fell back to Normal also gets
  // Normal's scene.
  o.scene = std::string(InfoOf(o.mode).scene);
  o.assetsDir = assetsDir;
  o.dataDir = dataDir;
  return o;
}

}  // namespace zorvik::solve
