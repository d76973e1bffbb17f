#pragma once
// The reward table of the win screens: for every level index of every mode the coins a win pays
// (`goldreward`) and the "IQ" line it shows (`iqreward`). The values follow the rule written down
// in docs/economy.md; the win popups read no other source for the payout.

#include <vector>

#include "level/PlayModes.h"

namespace zorvik {

class DesignReward {
 public:
  struct Info {
    int goldreward = 0;
    float iqreward = 0;
  };

  // The table of the mode, one entry for each of its level indices.
  static const DesignReward& Of(PlayMode mode);

  const std::vector<Info>& rewardFinish() const { return _rewardFinish; }
  // The entry of the level index, held within the table.
  const Info& At(int level) const;

  // The rule itself, for the table and its documentation.
  static int CoinsFor(PlayMode mode, int level);
  static float IqFor(int level);

 private:
  explicit DesignReward(PlayMode mode);
  std::vector<Info> _rewardFinish;
};

}  // namespace zorvik
