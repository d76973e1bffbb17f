#pragma once
// What the level lists, result screens and level buttons need from an extra mode that is opened
// block by block through normal-mode wins (treasure, princess escape, bomb and gold). Implemented
// by ModeGamePlay; the line-drawing mode has its own record, Mode4.

#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Reactive.h"

namespace zorvik {

class IModeGame {
 public:
  virtual ~IModeGame() = default;

  // Index of the mode's last level; levels run from 0 to TOTALMAP.
  virtual int TOTALMAP() const = 0;
  // The player stands on the last unlocked level.
  virtual bool NoMapNewToPlay() const = 0;
  // Last level that may be played now; 0 while nothing is unlocked.
  virtual int PlayToLv() const = 0;
  // HighestLvl was won while no newer level was open.
  virtual bool CompleteHighestLvl() const = 0;
  // The last level of every block of five.
  virtual const std::vector<int>& LvComplete() const = 0;
  // Normal levels whose win opens the next block.
  virtual const std::vector<int>& LvUnlockFromNormal() const = 0;
  // The current level ends a block.
  virtual bool IsLvComplete() const = 0;
  virtual engine::IntReactiveProperty& CurrentLvl() = 0;
  virtual int HighestLvl() const = 0;
  virtual int NextLvUnlockFromNormal() const = 0;
  virtual void UnlockNewLvPlay() = 0;
  virtual void SetNextLvlUnlockFromNormal() = 0;
  virtual void SetCompleteHighestLvl() = 0;
  virtual const std::string& NameScene() const = 0;
  virtual ModeGameplayType ModeType() const = 0;

 protected:
  IModeGame() = default;
  IModeGame(const IModeGame&) = default;
  IModeGame& operator=(const IModeGame&) = default;
};

}  // namespace zorvik
