/*
 * Holds the table of play modes and maps each mode to its assets and its stored level. Normal and
 * drawing keep their current level in cells of their own; the other three share the ModeGamePlay
 * record type, reached through BlockModeOf. Selecting a level writes the cell that CurrentLevelOf
 * later reads.
 */
#include "level/PlayModes.h"

#include <algorithm>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Mode4.h"

namespace zorvik {
namespace {

// Rows must stay in the order of the PlayMode enumerators, because InfoOf uses the enum value as
// the index: Drawing is 3 and so the fourth row. The last number is an inclusive index, so 69
// means 70 levels.
constexpr std::array<PlayModeInfo, 5> kModes = {{
    {PlayMode::Normal, "normal", DataParam::SCENE_PLAY_GAME, DataParam::TOTAL_NORMAL_MAP},
    {PlayMode::Treasure, "treasure", DataParam::SCENE_TREASURE, 69},
    {PlayMode::Escape, "escape", DataParam::SCENE_MODE_3, 69},
    {PlayMode::Drawing, "drawing", DataParam::SCENE_MODE_4, Mode4::TOTAL_MAP},
    {PlayMode::Bomb, "bomb", DataParam::SCENE_MODE_5, 74},
}};

// The record of a block-by-block mode; none for normal and drawing, which keep their own cells.
ModeGamePlay* BlockModeOf(PlayMode mode) {
  auto& data = GameData::Instance();
  switch (mode) {
    case PlayMode::Treasure:
      return &data.ModeTreasure();
    case PlayMode::Escape:
      return &data.Mode3();
    case PlayMode::Bomb:
      return &data.Mode5();
    case PlayMode::Normal:
    case PlayMode::Drawing:
      break;
  }
  return nullptr;
}

}  // namespace

const std::array<PlayModeInfo, 5>& AllPlayModes() {
  return kModes;
}

const PlayModeInfo& InfoOf(PlayMode mode) {
  return kModes[static_cast<std::size_t>(mode)];
}

std::optional<PlayMode> PlayModeNamed(std::string_view name) {
  for (const auto& info : kModes) {
    if (info.name == name) return info.mode;
  }
  return std::nullopt;
}

std::optional<PlayMode> PlayModeOfScene(std::string_view scene) {
  for (const auto& info : kModes) {
    if (info.scene == scene) return info.mode;
  }
  return std::nullopt;
}

// The offset differs by mode: treasure 0 gives number 251 and treasure 69 gives 320, while drawing
// uses the level as it is. The level is not range-checked here.
std::string LevelAssetPath(PlayMode mode, int level) {
  switch (mode) {
    case PlayMode::Normal:
      return "Map/Map1-lv" + std::to_string(level + 1);
    case PlayMode::Treasure:
      return "MapMode2/Map1-lv" + std::to_string(level + 251);
    case PlayMode::Escape:
      return "MapMode3/Map-" + std::to_string(level + 1);
    case PlayMode::Drawing:
      return "LevelMode4/Mode4_Level" + std::to_string(level);
    case PlayMode::Bomb:
      return "MapMode5/Map" + std::to_string(level + 1);
  }
  return {};
}

int CurrentLevelOf(PlayMode mode) {
  auto& data = GameData::Instance();
  if (mode == PlayMode::Normal) return data.CurrentLv().Value();
  if (mode == PlayMode::Drawing) return data.Mode4().CurrentLevel();
  // Not null here, since the two modes without a block record have returned above.
  return BlockModeOf(mode)->CurrentLvl().Value();
}

void SelectLevel(PlayMode mode, int level) {
  // For bomb, 80 becomes 74 and -1 becomes 0.
  level = std::clamp(level, 0, InfoOf(mode).lastLevel);
  auto& data = GameData::Instance();
  if (mode == PlayMode::Normal) {
    data.CurrentLv().SetValue(level);
  } else if (mode == PlayMode::Drawing) {
    data.Mode4().SetCurrentLevel(level);
  } else {
    ModeGamePlay* block = BlockModeOf(mode);
    block->CurrentLvl().SetValue(level);
    // GameplayController plays whatever ModeGame() returns, so setting the level alone would leave
    // the previously chosen mode in play. Normal and drawing do not touch this choice.
    data.SetModeGame(*block);
  }
}

}  // namespace zorvik
