// The reward table: an entry for every level of every mode, none paying nothing, by the rule of
// docs/economy.md.
#include <gtest/gtest.h>

#include "level/PlayModes.h"
#include "rewards/DesignReward.h"

namespace zorvik {
namespace {

// Walks the finish-reward table of each mode from AllPlayModes, then samples the Normal and
// Treasure rules through At. The table is indexed by level from 0, so a lastLevel of 9 needs 10
// entries.
TEST(DesignRewardTest, EveryLevelOfEveryModePaysAndPaymentsNeverShrink) {
  for (const auto& info : AllPlayModes()) {
    const auto& table = DesignReward::Of(info.mode).rewardFinish();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(info.lastLevel) + 1) << info.name;
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_GE(table[i].goldreward, 1) << info.name << " " << i;
      if (i > 0) {
        EXPECT_GE(table[i].goldreward, table[i - 1].goldreward) << info.name << " " << i;
      }
    }
  }
}

TEST(DesignRewardTest, NormalLevelsFollowTheWrittenRuleAndIndicesStayInTheTable) {
  const auto& normal = DesignReward::Of(PlayMode::Normal);
  struct Case {
    int level;
    int coins;
  };
  // The coins fit 10 + 5 * (level / 10): level 724 gives 10 + 5 * 72 = 370. Level -3 is read as
  // level 0 and 900 as the last one.
  for (const Case c :
       {Case{0, 10}, Case{9, 10}, Case{10, 15}, Case{724, 370}, Case{-3, 10}, Case{900, 370}}) {
    EXPECT_EQ(normal.At(c.level).goldreward, c.coins) << c.level;
  }
  EXPECT_EQ(DesignReward::Of(PlayMode::Treasure).At(5).goldreward, 25);
}

}  // namespace
}  // namespace zorvik
