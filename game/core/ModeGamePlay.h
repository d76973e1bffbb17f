#pragma once
// The progression record of one block-by-block extra mode: the treasure mode ("treasure"), the
// princess escape ("mode3") and bomb and gold ("mode5"). Everything but the current-level cell is
// read from and written to the settings store on each access, under keys that start with the
// mode's id ("treasurePlayToLvl"). GameData builds the three records once; normal-mode wins open
// their blocks (NormalWinUnlocks), and the level lists and result screens read them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IModeGame.h"
#include "core/StoredRange.h"
#include "engine/Disposable.h"

namespace zorvik {

class ModeGamePlay final : public IModeGame {
 public:
  // Picks the unlock and block lists and the mode type by the scene name.
  ModeGamePlay(std::string_view id, int total, std::string_view nameScene);
  ModeGamePlay(const ModeGamePlay&) = delete;
  ModeGamePlay& operator=(const ModeGamePlay&) = delete;

  const std::string& IdMode() const { return idMode; }

  int TOTALMAP() const override { return _totalMap; }
  bool NoMapNewToPlay() const override;
  int PlayToLv() const override;
  void SetPlayToLv(int value);
  bool CompleteHighestLvl() const override;
  const std::vector<int>& LvComplete() const override { return _lvComplete; }
  const std::vector<int>& LvUnlockFromNormal() const override { return _lvUnlockFromNormal; }
  bool IsLvComplete() const override;
  engine::IntReactiveProperty& CurrentLvl() override;
  int HighestLvl() const override;
  int NextLvUnlockFromNormal() const override;
  void UnlockNewLvPlay() override;
  void SetNextLvlUnlockFromNormal() override;
  void SetCompleteHighestLvl() override { WriteCompleteHighestLvl(true); }
  const std::string& NameScene() const override { return _nameScene; }
  ModeGameplayType ModeType() const override { return _modeType; }

 private:
  std::string Key(std::string_view suffix) const;
  void WriteCompleteHighestLvl(bool value);
  // CurrentLvl as stored, without building the cell.
  int StoredCurrentLvl() const;
  // Levels 0 to TOTALMAP: what a stored level of this mode is brought into.
  StoredRange LevelRange() const;

  std::string idMode;
  int _totalMap;
  std::vector<int> _lvComplete;
  std::vector<int> _lvUnlockFromNormal;
  std::string _nameScene;
  ModeGameplayType _modeType = ModeGameplayType::Treasure;
  std::unique_ptr<engine::IntReactiveProperty> _curLvl;
  engine::Disposable _curLvlSubscription;
};

// The mode's menu button shows "unlock" while this holds: nothing opened yet and the normal level
// not past the mode's first unlock level.
bool IsModeLocked(const IModeGame& mode, int currentNormalLv);

}  // namespace zorvik
