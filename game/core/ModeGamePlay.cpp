/*
 * Tracks how far the player is in an extra mode whose levels open block by block. PlayToLvl marks
 * the end of the open block, CurLvl the current level and HighestLvl the furthest one reached; the
 * three are clamped when read from the store, not when written. A change made through CurrentLvl()
 * is saved by its subscription, which also raises HighestLvl. Opening a block moves PlayToLvl to
 * the next entry of _lvComplete.
 */
#include "core/ModeGamePlay.h"

#include <algorithm>

#include "core/DataParam.h"
#include "core/StoredRange.h"
#include "engine/SettingsStore.h"

namespace zorvik {
namespace {

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

// The first entry above `value`, else the last entry; `value` itself for an empty list.
int NextEntryAbove(const std::vector<int>& list, int value) {
  if (list.empty()) return value;
  // The list must ascend for the first larger entry to be the nearest one: with 9, 19 a value of 0
  // gives 9, 9 gives 19, and 19 stays at 19.
  auto it = std::find_if(list.begin(), list.end(), [value](int entry) { return entry > value; });
  return it != list.end() ? *it : list.back();
}

}  // namespace

ModeGamePlay::ModeGamePlay(std::string_view id, int total, std::string_view nameScene)
    : idMode(id), _totalMap(total), _nameScene(nameScene) {
  // Any other scene name leaves both lists empty and the type at Treasure.
  if (nameScene == DataParam::SCENE_TREASURE) {
    _lvUnlockFromNormal = DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL;
    _lvComplete = DataParam::lvTreasureComplete;
    _modeType = ModeGameplayType::Treasure;
  } else if (nameScene == DataParam::SCENE_MODE_3) {
    _lvUnlockFromNormal = DataParam::LEVEL_UNLOCK_MODE_3_FROM_NORMAL;
    _lvComplete = DataParam::lvMode3Complete;
    _modeType = ModeGameplayType::Mode3;
  } else if (nameScene == DataParam::SCENE_MODE_5) {
    _lvUnlockFromNormal = DataParam::LEVEL_UNLOCK_MODE_5_FROM_NORMAL;
    _lvComplete = DataParam::lvMode5Complete;
    _modeType = ModeGameplayType::Mode5;
  }
}

StoredRange ModeGamePlay::LevelRange() const {
  return {0, _totalMap};
}

std::string ModeGamePlay::Key(std::string_view suffix) const {
  return idMode + std::string(suffix);
}

bool ModeGamePlay::NoMapNewToPlay() const {
  // Holds when the open end, the highest and the current level coincide; with 9, 9 and a current
  // level of 4 it is false.
  const int highest = HighestLvl();
  return PlayToLv() == highest && StoredCurrentLvl() == highest;
}

int ModeGamePlay::PlayToLv() const {
  return ReadStoredInt(Key("PlayToLvl"), 0, LevelRange());
}
void ModeGamePlay::SetPlayToLv(int value) {
  Store().SetInt(Key("PlayToLvl"), value);
}

bool ModeGamePlay::CompleteHighestLvl() const {
  return Store().GetInt(Key("CompleteHighestLv"), 0) == 1;
}
void ModeGamePlay::WriteCompleteHighestLvl(bool value) {
  Store().SetInt(Key("CompleteHighestLv"), value ? 1 : 0);
}

bool ModeGamePlay::IsLvComplete() const {
  const int current = StoredCurrentLvl();
  return std::find(_lvComplete.begin(), _lvComplete.end(), current) != _lvComplete.end();
}

int ModeGamePlay::StoredCurrentLvl() const {
  return _curLvl ? _curLvl->Value() : ReadStoredInt(Key("CurLvl"), 0, LevelRange());
}

engine::IntReactiveProperty& ModeGamePlay::CurrentLvl() {
  if (!_curLvl) {
    _curLvl = std::make_unique<engine::IntReactiveProperty>(
        ReadStoredInt(Key("CurLvl"), 0, LevelRange()));
    // The lambda keeps `this`, so the record must stay at one address. Going back to level 3 with
    // a highest of 9 stores CurLvl 3 and leaves HighestLvl at 9.
    _curLvlSubscription = _curLvl->Subscribe([this](const int& value) {
      Store().SetInt(Key("CurLvl"), value);
      if (HighestLvl() < value) Store().SetInt(Key("HighestLvl"), value);
    });
  }
  return *_curLvl;
}

int ModeGamePlay::HighestLvl() const {
  return ReadStoredInt(Key("HighestLvl"), 0, LevelRange());
}

int ModeGamePlay::NextLvUnlockFromNormal() const {
  // These are normal-mode levels, hence the NormalLevel range instead of LevelRange().
  const int first = _lvUnlockFromNormal.empty() ? 0 : _lvUnlockFromNormal.front();
  return ReadStoredInt(Key("NextLvlUnlock"), first, StoredRanges::NormalLevel);
}

void ModeGamePlay::UnlockNewLvPlay() {
  // Everything open was finished, so the player moves on to the first level of the new block.
  if (CompleteHighestLvl()) {
    // Going through the cell lets its subscription save the step; the flag has to be read before
    // it is cleared below.
    auto& current = CurrentLvl();
    current.SetValue(current.Value() + 1);
  }
  SetPlayToLv(NextEntryAbove(_lvComplete, PlayToLv()));
  WriteCompleteHighestLvl(false);
}

void ModeGamePlay::SetNextLvlUnlockFromNormal() {
  Store().SetInt(Key("NextLvlUnlock"),
                 NextEntryAbove(_lvUnlockFromNormal, NextLvUnlockFromNormal()));
}

bool IsModeLocked(const IModeGame& mode, int currentNormalLv) {
  const auto& unlocks = mode.LvUnlockFromNormal();
  const int first = unlocks.empty() ? 0 : unlocks.front();
  return mode.PlayToLv() <= 0 && currentNormalLv <= first;
}

}  // namespace zorvik
