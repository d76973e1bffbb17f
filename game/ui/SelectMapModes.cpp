/*
 * Answers what the menus ask about a mode by turning its ModeGameplayType into a PlayMode or into
 * the progress record held by GameData. The current level and the asset check go through
 * PlayModeOf, while the last level index comes from a constant or from the record BlockRecordOf
 * finds.
 */
#include "ui/SelectMapModes.h"

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Mode4.h"
#include "engine/Resources.h"

namespace zorvik {

const std::vector<std::string_view>& ModeGameplayTypeNames() {
  // Built on the first call and kept for the whole run, so callers may hold on to the returned
  // reference.
  static const std::vector<std::string_view> names = {"Treasure", "Mode3", "Mode4", "Normal",
                                                      "Mode5"};
  return names;
}

PlayMode PlayModeOf(ModeGameplayType type) {
  switch (type) {
    case ModeGameplayType::Treasure:
      return PlayMode::Treasure;
    case ModeGameplayType::Mode3:
      return PlayMode::Escape;
    case ModeGameplayType::Mode4:
      return PlayMode::Drawing;
    case ModeGameplayType::Mode5:
      return PlayMode::Bomb;
    case ModeGameplayType::Normal:
      break;
  }
  return PlayMode::Normal;
}

IModeGame* BlockRecordOf(ModeGameplayType type) {
  auto& data = GameData::Instance();
  switch (type) {
    case ModeGameplayType::Treasure:
      return &data.ModeTreasure();
    case ModeGameplayType::Mode3:
      return &data.Mode3();
    case ModeGameplayType::Mode5:
      return &data.Mode5();
    case ModeGameplayType::Mode4:
    case ModeGameplayType::Normal:
      break;
  }
  return nullptr;
}

int TotalMapOf(ModeGameplayType type) {
  if (type == ModeGameplayType::Normal) return DataParam::TOTAL_NORMAL_MAP;
  if (type == ModeGameplayType::Mode4) return Mode4::TOTAL_MAP;
  // Needs a type that has a block record: Normal and Mode4, for which BlockRecordOf gives nullptr,
  // have returned above.
  return BlockRecordOf(type)->TOTALMAP();
}

int CurrentLevelOfMode(ModeGameplayType type) {
  return CurrentLevelOf(PlayModeOf(type));
}

bool LevelShippedOrWarn(ModeGameplayType type, int lv) {
  const PlayMode mode = PlayModeOf(type);
  const std::string path = LevelAssetPath(mode, lv);
  if (engine::Resources::Exists(path)) return true;
  // lv counts from 0 and the log from 1, so lv 0 is reported as level 1.
  spdlog::warn("{} level {} is not shipped yet ({}): nothing to play", InfoOf(mode).name, lv + 1,
               path);
  return false;
}

}  // namespace zorvik
