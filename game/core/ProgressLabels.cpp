/*
 * Builds menu texts from level indexes counted from 0, adding one for display; a mode with an
 * empty unlock list falls back to index 0 and so reads "LEVEL 1".
 */
#include "core/ProgressLabels.h"

#include "core/DataParam.h"
#include "core/IModeGame.h"
#include "core/Mode4.h"

namespace zorvik {

std::string UpdateCurrentLvText(int highestLvlNormal, std::string_view suffix) {
  return "Level " + std::to_string(highestLvlNormal + 1) + std::string(suffix);
}

std::string UpdateLevelUnlockModeText(const IModeGame& mode) {
  const auto& unlocks = mode.LvUnlockFromNormal();
  const int first = unlocks.empty() ? 0 : unlocks.front();
  return "LEVEL " + std::to_string(first + 1);
}

std::string UpdateLevelUnlockMode4Text() {
  return "You need " + std::to_string(Mode4::AmountGoldUnlock) + " coins and pass level " +
         std::to_string(DataParam::LEVEL_UNLOCK_MODE_4 + 1) + " normal mode";
}

}  // namespace zorvik
