#pragma once
// The small enumerations that many parts of the game exchange: level state, reward kinds, hero
// skins, hero and level-selection message kinds, and the game modes. Later classes alias them
// (GameController::StateGame, HeroController::Skin). The name texts are what logs, stored keys and
// the headless runner print.

#include <string_view>
#include <vector>

namespace zorvik {

enum class StateGame { Begin = 0, Pause = 1, Win = 2, Lose = 3 };

enum class RewardType { None = 0, BigGold = 1, Princess = 2, Gold = 3 };

// The key of a hero skin; its name ("skin_3") starts the settings keys of that hero.
enum class HeroSkin {
  skin_1 = 0,
  skin_2,
  skin_3,
  skin_4,
  skin_5,
  skin_6,
  skin_7,
  skin_8,
  skin_9,
  skin_10
};

enum class HeroMessageType { None = 0, PrizeOnGround = 1, WithdrawAllKeyMove = 2 };

enum class ModeGameplayType { Treasure = 0, Mode3 = 1, Mode4 = 2, Normal = 3, Mode5 = 4 };

enum class SelectMapMessageType { Open = 0, Close = 1 };

// "Begin", "Pause", "Win", "Lose"; "" for a value outside the enumeration.
std::string_view StateGameName(StateGame state);
// "skin_1" ... "skin_10"; "" for a value outside the enumeration.
std::string_view HeroSkinName(HeroSkin skin);
// "Treasure", "Mode3", "Mode4", "Normal", "Mode5"; "" for a value outside the enumeration.
std::string_view ModeGameplayTypeName(ModeGameplayType type);

// Enum names by value, as authored in asset files.
const std::vector<std::string_view>& HeroSkinNames();

}  // namespace zorvik
