#pragma once
// What a normal-mode win opens, decided just before the normal win screen shows: the line-drawing
// mode by level, the next block of the princess, bomb or treasure mode, or the offer to buy the
// line-drawing mode. At most one notice (NotifyUnlockNewModePopupMessage) replaces the win screen.
// Called by the normal win screen; works on GameData's mode records.

#include <optional>

#include "core/GameTypes.h"

namespace zorvik {

class GameData;

// Runs the unlocks for a win of normal level `level` (counted from 0). Returns the mode whose
// notice was published in place of the win screen, or nullopt: show the normal win screen.
std::optional<ModeGameplayType> NormalWinUnlocks(GameData& data, int level);

// The notice offering the line-drawing mode for coins may show after a win of `level`.
bool LineDrawingOfferApplies(GameData& data, int level);

}  // namespace zorvik
