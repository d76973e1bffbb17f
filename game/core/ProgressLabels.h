#pragma once
// The texts of the small progress labels of the menus: the normal level reached and what opens
// each extra mode. The label components that show them subscribe to GameData and set these texts.

#include <string>
#include <string_view>

namespace zorvik {

class IModeGame;

// "Level 12" + suffix for a highest normal level of 11 (labels show the index plus one).
std::string UpdateCurrentLvText(int highestLvlNormal, std::string_view suffix = "");
// "LEVEL 30" for the treasure mode: the normal level that opens the mode's first block.
std::string UpdateLevelUnlockModeText(const IModeGame& mode);
// "You need 6000 coins and pass level 160 normal mode".
std::string UpdateLevelUnlockMode4Text();

}  // namespace zorvik
