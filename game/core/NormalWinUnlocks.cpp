/*
 * Checks a won normal level against the unlock rules in order of priority. The line-drawing mode's
 * level condition is met silently and does not end the search. The first block mode waiting for
 * this level then opens and returns, so the coin offer is considered only when none of the three
 * matched.
 */
#include "core/NormalWinUnlocks.h"

#include <algorithm>
#include <vector>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"

namespace zorvik {
namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void Announce(ModeGameplayType mode) {
  engine::MessageBroker::Default().Publish(NotifyUnlockNewModePopupMessage{mode});
}

}  // namespace

bool LineDrawingOfferApplies(GameData& data, int level) {
  auto& mode4 = data.Mode4();
  // The bomb mode's unlock levels do not hold the offer back.
  return level >= DataParam::LEVEL_UNLOCK_MODE_4 &&
         data.Coin().Value() >= Mode4::AmountGoldUnlock && !mode4.UnlockGold().Value() &&
         !mode4.ShowPopupNotify() && mode4.UnlockLevel().Value() &&
         !Contains(DataParam::LEVEL_GET_A_GIFT_MODE_NORMAL, level) &&
         !Contains(DataParam::LEVEL_UNLOCK_MODE_3_FROM_NORMAL, level) &&
         !Contains(DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL, level);
}

std::optional<ModeGameplayType> NormalWinUnlocks(GameData& data, int level) {
  auto& mode4 = data.Mode4();
  if (level == DataParam::LEVEL_UNLOCK_MODE_4 && !mode4.UnlockLevel().Value() &&
      !mode4.UnlockGold().Value()) {
    // Runs ahead of the offer check at the end, which reads UnlockLevel again.
    mode4.UnlockByLvl();
  }
  // When two modes share an unlock level only the first in this order opens.
  for (ModeGamePlay* mode : {&data.Mode3(), &data.Mode5(), &data.ModeTreasure()}) {
    // Only an exact match opens a block. With unlock levels 10 and 20, a win of 10 opens one and
    // makes 20 the level waited for.
    if (level != mode->NextLvUnlockFromNormal()) continue;
    Announce(mode->ModeType());
    mode->UnlockNewLvPlay();
    mode->SetNextLvlUnlockFromNormal();
    return mode->ModeType();
  }
  if (LineDrawingOfferApplies(data, level)) {
    Announce(ModeGameplayType::Mode4);
    mode4.ShowNotify();
    return ModeGameplayType::Mode4;
  }
  return std::nullopt;
}

}  // namespace zorvik
