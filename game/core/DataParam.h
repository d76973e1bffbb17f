#pragma once
// The game's constants: settings-store key names, scene names, the level thresholds that open the
// extra modes and the gift popup, and a few process-wide counters that the main menu, the level
// screens and the advert service share. Static data only; read by GameData, the mode records, the
// result screens and the menus.

#include <string_view>
#include <vector>

namespace zorvik {

class DataParam {
 public:
  DataParam() = delete;

  // Settings keys.
  static constexpr std::string_view USERNAME = "username";
  static constexpr std::string_view CURRENTLEVEL = "currentlevel";
  static constexpr std::string_view MUSICSETTING = "musicsetting";
  static constexpr std::string_view SOUNDSETTING = "soundsetting";
  static constexpr std::string_view PROCESSINGAME = "processingame";
  static constexpr std::string_view COUNTHEALTH = "counthealth";
  static constexpr std::string_view TIMEHEART = "timeheart";
  static constexpr std::string_view LASTTIMEHEART = "lasttimeheart";
  static constexpr std::string_view GOLD = "gold";
  static constexpr std::string_view TUTORIAL = "tutorial";
  static constexpr std::string_view RATE = "rate";
  static constexpr std::string_view REMOVEADS = "removeads";
  static constexpr std::string_view FREE_DOLLAR = "FreeDollar";
  static constexpr std::string_view FREE_GET_COIN = "FreeGetCoin";
  static constexpr std::string_view UNLIMITED_HEART = "UnlimitedHeart";
  static constexpr std::string_view DAY_GIFT = "daygift";
  static constexpr std::string_view HighestLvComplete = "HighestLvComplete";
  static constexpr std::string_view HighestLvNormal = "HighestLvNormal";
  static constexpr std::string_view COIN_SPIN = "CoinSpin";
  static constexpr std::string_view CountDayOpen = "CountDayOpen";
  static constexpr std::string_view DayOpen = "DayOpen";

  // Scenes.
  static constexpr std::string_view SCENE_TREASURE = "GamePlayTreasure";
  static constexpr std::string_view SCENE_PLAY_GAME = "PlayGame";
  static constexpr std::string_view SCENE_MENU = "MainMenu";
  static constexpr std::string_view SCENE_MODE_3 = "GamePlayMode3";
  static constexpr std::string_view SCENE_MODE_4 = "IngameMode4";
  static constexpr std::string_view SCENE_MODE_5 = "GamePlayMode5";

  // Level thresholds; normal levels are counted from 0.
  static constexpr int LEVEL_UNLOCK_MODE_4 = 159;
  static constexpr int TOTAL_NORMAL_MAP = 724;  // index of the last normal level
  static constexpr int LvShowBanner = 6;
  static const std::vector<int> LEVEL_GET_A_GIFT_MODE_NORMAL;
  static const std::vector<int> LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL;
  static const std::vector<int> lvTreasureComplete;
  static const std::vector<int> LEVEL_UNLOCK_MODE_3_FROM_NORMAL;
  static const std::vector<int> lvMode3Complete;
  static const std::vector<int> LEVEL_UNLOCK_MODE_5_FROM_NORMAL;
  static const std::vector<int> lvMode5Complete;

  // Copies of stored values, loaded by the main menu (LoadDataParamFromStore).
  static inline int tutorial = 0;
  static inline int rate = 0;
  static inline int remove_ads = 0;
  // Returns from a level to the main menu in this run; the menu popups open on its count.
  static inline int CountBackMenu = 0;

  // The counters of a new process.
  static void ResetForTesting();
};

}  // namespace zorvik
