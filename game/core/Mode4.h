#pragma once
// The progression record of the line-drawing mode: current and highest level, and the two unlocks
// it needs, one by winning normal level LEVEL_UNLOCK_MODE_4 and one paid with coins. All values
// live in the settings store under "mode4" keys. Built once by GameData; read by the normal win
// screen (NormalWinUnlocks), the level selection and the line-drawing level loader.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Disposable.h"
#include "engine/Reactive.h"

namespace zorvik {

class Mode4 {
 public:
  static constexpr std::string_view mode4 = "mode4";
  static constexpr int TOTAL_MAP = 119;  // index of the last level
  static constexpr int AmountGoldUnlock = 6000;
  // Set by a level screen's line-drawing button: the menu opens that level selection next time.
  static inline bool OpenSelectMap = false;

  Mode4() = default;
  Mode4(const Mode4&) = delete;
  Mode4& operator=(const Mode4&) = delete;

  const std::string NameScene = "IngameMode4";

  int CurrentLevel() const;
  // Raises HighestLevel along with it.
  void SetCurrentLevel(int value);
  int HighestLevel() const;
  void SetHighestLevel(int value);
  engine::BoolReactiveProperty& UnlockGold();
  engine::BoolReactiveProperty& UnlockLevel();
  // The notice offering the mode for coins was shown.
  bool ShowPopupNotify() const;
  bool CompleteHighestLvl() const;
  bool LastLv() const { return CurrentLevel() == TOTAL_MAP; }
  // Both unlocks are needed to enter the mode.
  bool CanPlay() { return UnlockLevel().Value() && UnlockGold().Value(); }

  void ShowNotify();
  void UnlockByGold() { UnlockGold().SetValue(true); }
  void UnlockByLvl() { UnlockLevel().SetValue(true); }
  void SetCompleteHighestLvl() { WriteCompleteHighestLvl(true); }
  void SetNextLevel();

 private:
  static std::string Key(std::string_view suffix);
  engine::BoolReactiveProperty& Build(std::unique_ptr<engine::BoolReactiveProperty>& cell,
                                      std::string_view suffix);
  void WriteCompleteHighestLvl(bool value);

  std::unique_ptr<engine::BoolReactiveProperty> _unlockGold;
  std::unique_ptr<engine::BoolReactiveProperty> _unlockLevel;
  engine::DisposableBag _subscriptions;
};

}  // namespace zorvik
