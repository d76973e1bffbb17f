#pragma once
// Small interfaces of level objects. IReward says which kind of reward an object hands the hero
// when he touches it (gold pieces, the chest, the princess); IActive starts an object's action
// when a remote switch or a bomb tells it to (saws, bombs, doors, lifts, fans, holders).

#include "core/GameTypes.h"

namespace zorvik {

class IReward {
 public:
  virtual ~IReward() = default;
  virtual ::zorvik::RewardType RewardType() const = 0;
};

class IActive {
 public:
  virtual ~IActive() = default;
  virtual void ActiveObject() = 0;
};

}  // namespace zorvik
