// The extra modes' progression records, the unlocks decided by a normal win, and the labels that
// show unlock requirements.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/NormalWinUnlocks.h"
#include "core/ProgressLabels.h"
#include "support/GameFixture.h"

namespace zorvik {
namespace {

using testsupport::GameFixture;
using testsupport::Received;

// The tests act on the records through Data() and NormalWinUnlocks, then read the outcome from the
// record, from the notices a Received listener caught, and from the integers in Store(). Levels
// count from zero here, so a block open up to level 4 holds five levels. Cases that need a chosen
// starting state restart, empty the store and write their keys before they touch Data() again.
class ModeProgressTest : public GameFixture {
 protected:
  // Reduces the caught notices to their modes in order of arrival, so one comparison with an
  // expected list catches a wrong mode, a missing notice and a repeated one.
  std::vector<ModeGameplayType> NoticeModes(const Received<NotifyUnlockNewModePopupMessage>& r) {
    std::vector<ModeGameplayType> modes;
    for (const auto& m : r.All()) modes.push_back(m.Mode);
    return modes;
  }
};

TEST(ModeProgressListsTest, ThresholdListsHaveTheirLengthsAndEnds) {
  struct Case {
    const char* name;
    // A reference, so the case looks at the DataParam list itself; the sizes also show that mode 3
    // has 13 unlock levels for 14 blocks, which a later test relies on.
    const std::vector<int>& list;
    std::size_t size;
    int first, last;
  };
  const Case cases[] = {
      {"LEVEL_GET_A_GIFT_MODE_NORMAL", DataParam::LEVEL_GET_A_GIFT_MODE_NORMAL, 36, 37, 562},
      {"LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL", DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL,
       14, 29, 409},
      {"lvTreasureComplete", DataParam::lvTreasureComplete, 14, 4, 69},
      {"LEVEL_UNLOCK_MODE_3_FROM_NORMAL", DataParam::LEVEL_UNLOCK_MODE_3_FROM_NORMAL, 13, 44, 404},
      {"lvMode3Complete", DataParam::lvMode3Complete, 14, 4, 69},
      {"LEVEL_UNLOCK_MODE_5_FROM_NORMAL", DataParam::LEVEL_UNLOCK_MODE_5_FROM_NORMAL, 15, 51, 471},
      {"lvMode5Complete", DataParam::lvMode5Complete, 15, 4, 74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops here on a wrong size, because front() and back() below have no meaning on an empty
    // list.
    ASSERT_EQ(c.list.size(), c.size);
    EXPECT_EQ(c.list.front(), c.first);
    EXPECT_EQ(c.list.back(), c.last);
    EXPECT_TRUE(std::is_sorted(c.list.begin(), c.list.end()));
  }
  // The treasure list steps by 30 except once, by 20, from 269 to 289.
  const auto& treasure = DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL;
  // Starts at 1 because each entry is compared with the one before it. The 13 steps add up to the
  // list's end: 29 + 12 * 30 + 20 = 409.
  for (std::size_t i = 1; i < treasure.size(); ++i) {
    EXPECT_EQ(treasure[i] - treasure[i - 1], treasure[i - 1] == 269 ? 20 : 30) << treasure[i];
  }
}

TEST_F(ModeProgressTest, TheThreeRecordsTakeTheirListsFromTheSceneName) {
  struct Case {
    // The record under test, held by reference because the fixture's data owns it.
    ModeGamePlay& mode;
    const char* scene;
    int total;
    ModeGameplayType type;
    const std::vector<int>& unlocks;
    const std::vector<int>& complete;
  };
  auto& data = Data();
  const Case cases[] = {
      {data.ModeTreasure(), "GamePlayTreasure", 69, ModeGameplayType::Treasure,
       DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL, DataParam::lvTreasureComplete},
      {data.Mode3(), "GamePlayMode3", 69, ModeGameplayType::Mode3,
       DataParam::LEVEL_UNLOCK_MODE_3_FROM_NORMAL, DataParam::lvMode3Complete},
      {data.Mode5(), "GamePlayMode5", 74, ModeGameplayType::Mode5,
       DataParam::LEVEL_UNLOCK_MODE_5_FROM_NORMAL, DataParam::lvMode5Complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(c.mode.NameScene(), c.scene);
    // The total is also the last entry of the completion list, so a changed list and a changed
    // total have to go together: 69, 69 and 74.
    EXPECT_EQ(c.mode.TOTALMAP(), c.total);
    EXPECT_EQ(c.mode.ModeType(), c.type);
    EXPECT_EQ(c.mode.LvUnlockFromNormal(), c.unlocks);
    EXPECT_EQ(c.mode.LvComplete(), c.complete);
    EXPECT_EQ(c.mode.PlayToLv(), 0);
    // A fresh record has opened nothing, so it waits for the first entry of its unlock list and
    // counts as locked for a player on normal level 0.
    EXPECT_EQ(c.mode.NextLvUnlockFromNormal(), c.unlocks.front());
    EXPECT_TRUE(IsModeLocked(c.mode, 0));
  }
}

TEST_F(ModeProgressTest, WinningNormalLevel29OpensTheFirstTreasureBlockInsteadOfTheWinScreen) {
  Received<NotifyUnlockNewModePopupMessage> notices;
  auto& treasure = Data().ModeTreasure();

  // The level just below the threshold comes first; the single notice expected further down also
  // proves that this win published none.
  EXPECT_EQ(NormalWinUnlocks(Data(), 28), std::nullopt);
  EXPECT_EQ(NormalWinUnlocks(Data(), 29), ModeGameplayType::Treasure);

  EXPECT_EQ(NoticeModes(notices), std::vector<ModeGameplayType>{ModeGameplayType::Treasure});
  // The block's end comes from the completion list, whose first entry is 4, while the next unlock
  // level moves from 29 to 59.
  EXPECT_EQ(treasure.PlayToLv(), 4);
  EXPECT_EQ(treasure.NextLvUnlockFromNormal(), 59);
  // The default of -1 tells a key that was not written from one that holds a real level.
  EXPECT_EQ(Store().GetInt("treasurePlayToLvl", -1), 4);
  EXPECT_EQ(Store().GetInt("treasureNextLvlUnlock", -1), 59);
  EXPECT_FALSE(IsModeLocked(treasure, 30));
  // Nothing was finished, so the current level stays on the first one.
  EXPECT_EQ(treasure.CurrentLvl().Value(), 0);
}

TEST_F(ModeProgressTest, PrincessModeRunsOutOfUnlockLevelsBeforeItsLastBlock) {
  auto& mode3 = Data().Mode3();
  for (int unlock = 1; unlock <= 13; ++unlock) {
    // Read afresh on every round, because the win below moves it on to the next entry.
    const int level = mode3.NextLvUnlockFromNormal();
    ASSERT_EQ(NormalWinUnlocks(Data(), level), ModeGameplayType::Mode3) << level;
  }
  // Thirteen unlocks reach the thirteenth completion entry, 64. The unlock list has no fourteenth
  // entry, so the next unlock level stays at 404.
  EXPECT_EQ(mode3.PlayToLv(), 64);
  EXPECT_EQ(mode3.NextLvUnlockFromNormal(), 404);

  // Only a second win of 404 opens the last block; after it nothing more opens.
  EXPECT_EQ(NormalWinUnlocks(Data(), 404), ModeGameplayType::Mode3);
  EXPECT_EQ(mode3.PlayToLv(), 69);
  // The mode is still reported at this point although the open range stays at 69, so a caller
  // can't read the return value as proof that new levels opened.
  EXPECT_EQ(NormalWinUnlocks(Data(), 404), ModeGameplayType::Mode3);
  EXPECT_EQ(mode3.PlayToLv(), 69);
  EXPECT_EQ(mode3.NextLvUnlockFromNormal(), 404);
}

TEST_F(ModeProgressTest, ASharedUnlockLevelOpensOnlyTheFirstModeInPrincessBombTreasureOrder) {
  struct Case {
    bool mode3, mode5, treasure;  // which modes wait for normal level 100
    ModeGameplayType opened;
  };
  const Case cases[] = {
      {true, true, false, ModeGameplayType::Mode3},
      {false, true, true, ModeGameplayType::Mode5},
      {true, false, true, ModeGameplayType::Mode3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.opened));
    Restart();
    Store().DeleteAll();
    // Written before this case first calls Data(), so the records come up already waiting for
    // level 100 instead of the first entries of their lists.
    if (c.mode3) Store().SetInt("mode3NextLvlUnlock", 100);
    if (c.mode5) Store().SetInt("mode5NextLvlUnlock", 100);
    if (c.treasure) Store().SetInt("treasureNextLvlUnlock", 100);
    // Created inside the loop so that it holds the notices of this case alone.
    Received<NotifyUnlockNewModePopupMessage> notices;

    EXPECT_EQ(NormalWinUnlocks(Data(), 100), c.opened);

    EXPECT_EQ(NoticeModes(notices), std::vector<ModeGameplayType>{c.opened});
    for (ModeGamePlay* mode : {&Data().Mode3(), &Data().Mode5(), &Data().ModeTreasure()}) {
      // A mode that lost the tie gets nothing from this win: in the second case bomb mode goes to
      // 4 and treasure stays at 0, although both waited for level 100.
      EXPECT_EQ(mode->PlayToLv(), mode->ModeType() == c.opened ? 4 : 0) << mode->IdMode();
    }
  }
}

TEST_F(ModeProgressTest, NewBlockMovesAFinishedPlayerOnAndHighestFollows) {
  auto& treasure = Data().ModeTreasure();
  treasure.SetPlayToLv(4);
  // Puts the player on the last open level, which is also a completion entry; that is why both
  // checks below hold before the new block opens.
  treasure.CurrentLvl().SetValue(4);
  EXPECT_EQ(treasure.HighestLvl(), 4);
  EXPECT_TRUE(treasure.NoMapNewToPlay());
  EXPECT_TRUE(treasure.IsLvComplete());
  treasure.SetCompleteHighestLvl();

  // With the player at the end of the open block, this extends it from 4 to 9 and moves the
  // current level from 4 to 5, clearing the completed flag as the highest level rises.
  treasure.UnlockNewLvPlay();

  EXPECT_EQ(treasure.CurrentLvl().Value(), 5);
  EXPECT_EQ(treasure.HighestLvl(), 5);
  EXPECT_EQ(Store().GetInt("treasureCurLvl", -1), 5);
  EXPECT_EQ(treasure.PlayToLv(), 9);
  EXPECT_FALSE(treasure.CompleteHighestLvl());
  EXPECT_FALSE(treasure.NoMapNewToPlay());
  EXPECT_FALSE(treasure.IsLvComplete());

  // A player still inside the open block keeps their level.
  treasure.CurrentLvl().SetValue(7);
  treasure.UnlockNewLvPlay();
  EXPECT_EQ(treasure.CurrentLvl().Value(), 7);
  EXPECT_EQ(treasure.PlayToLv(), 14);
}

TEST_F(ModeProgressTest, ChoosingALowerLevelKeepsTheHighest) {
  auto& mode5 = Data().Mode5();
  mode5.CurrentLvl().SetValue(12);
  mode5.CurrentLvl().SetValue(3);
  EXPECT_EQ(mode5.HighestLvl(), 12);
  // After the restart the values come from the store, so the highest level must be saved on its
  // own: it can't be worked out from a current level of 3.
  Restart();
  EXPECT_EQ(Data().Mode5().CurrentLvl().Value(), 3);
  EXPECT_EQ(Data().Mode5().HighestLvl(), 12);
}

TEST_F(ModeProgressTest, Mode4NextLevelStopsAtTheLastLevel) {
  auto& mode4 = Data().Mode4();
  mode4.SetCurrentLevel(5);
  mode4.SetCompleteHighestLvl();
  mode4.SetNextLevel();
  EXPECT_EQ(mode4.CurrentLevel(), 6);
  EXPECT_EQ(mode4.HighestLevel(), 6);
  EXPECT_FALSE(mode4.CompleteHighestLvl());

  // The last level is 119, counted from zero. There is no level to step to, so the completed flag
  // has to survive SetNextLevel, unlike the step from 5 to 6 above.
  mode4.SetCurrentLevel(119);
  mode4.SetCompleteHighestLvl();
  EXPECT_TRUE(mode4.LastLv());
  mode4.SetNextLevel();
  EXPECT_EQ(mode4.CurrentLevel(), 119);
  EXPECT_EQ(mode4.HighestLevel(), 119);
  EXPECT_TRUE(mode4.CompleteHighestLvl());
}

TEST_F(ModeProgressTest, Mode4NeedsBothUnlocksAndStoresThem) {
  auto& mode4 = Data().Mode4();
  EXPECT_FALSE(mode4.CanPlay());
  // One unlock alone must not open the mode; the two are kept as separate flags under separate
  // keys.
  mode4.UnlockByLvl();
  EXPECT_FALSE(mode4.CanPlay());
  mode4.UnlockByGold();
  EXPECT_TRUE(mode4.CanPlay());
  EXPECT_EQ(Store().GetInt("mode4_unlockLvl", -1), 1);
  EXPECT_EQ(Store().GetInt("mode4_unlockGold", -1), 1);
}

TEST_F(ModeProgressTest, WinningLevel159UnlocksLineDrawingAndOffersItOnlyWithEnoughCoins) {
  struct Case {
    int coins;
    std::optional<ModeGameplayType> shown;
  };
  // The order matters: the 5999 case must come last, because the checks after the loop continue
  // from its state, unlocked by level but not yet offered.
  for (const Case c : {Case{6000, ModeGameplayType::Mode4}, Case{5999, std::nullopt}}) {
    SCOPED_TRACE(c.coins);
    Restart();
    Store().DeleteAll();
    Store().SetInt("gold", c.coins);
    Received<NotifyUnlockNewModePopupMessage> notices;
    auto& mode4 = Data().Mode4();

    EXPECT_EQ(NormalWinUnlocks(Data(), 159), c.shown);

    // The unlock itself does not depend on coins; they decide just whether the offer is shown and
    // its notice published.
    EXPECT_TRUE(mode4.UnlockLevel().Value());
    EXPECT_EQ(mode4.ShowPopupNotify(), c.shown.has_value());
    EXPECT_EQ(notices.Count(), c.shown ? 1u : 0u);
  }

  // With fewer coins the offer waits for a later eligible win and then shows once.
  Data().Coin().SetValue(6500);
  EXPECT_EQ(NormalWinUnlocks(Data(), 160), ModeGameplayType::Mode4);
  EXPECT_EQ(NormalWinUnlocks(Data(), 161), std::nullopt);
}

TEST_F(ModeProgressTest, LineDrawingOfferSkipsGiftAndUnlockLevelsExceptTheBombModes) {
  struct Case {
    int level;
    bool applies;
  };
  // 172 is a gift level, 164 a princess unlock level, 179 a treasure unlock level, 171 a bomb
  // unlock level; 158 is below the line-drawing level.
  const Case cases[] = {{160, true},  {172, false}, {164, false},
                        {179, false}, {171, true},  {158, false}};
  // Enough coins and the level unlock are in place first, so the level passed in is what decides
  // the cases.
  Data().Coin().SetValue(7000);
  Data().Mode4().UnlockByLvl();
  for (const auto& c : cases) {
    EXPECT_EQ(LineDrawingOfferApplies(Data(), c.level), c.applies) << c.level;
  }

  Data().Mode4().UnlockByGold();
  EXPECT_FALSE(LineDrawingOfferApplies(Data(), 160));
}

TEST_F(ModeProgressTest, Level159DoesNotUnlockByLevelOnceTheModeWasBought) {
  Data().Mode4().UnlockByGold();
  // The purchase comes first on purpose: with the gold unlock already set, winning 159 leaves the
  // level flag as it was.
  NormalWinUnlocks(Data(), 159);
  EXPECT_FALSE(Data().Mode4().UnlockLevel().Value());
}

TEST_F(ModeProgressTest, LabelsShowLevelsCountedFromOne) {
  EXPECT_EQ(UpdateCurrentLvText(11), "Level 12");
  EXPECT_EQ(UpdateCurrentLvText(0, " normal"), "Level 1 normal");
  // The label adds one to the record's next unlock level, so the first thresholds 29, 44 and 51
  // read as 30, 45 and 52.
  EXPECT_EQ(UpdateLevelUnlockModeText(Data().ModeTreasure()), "LEVEL 30");
  EXPECT_EQ(UpdateLevelUnlockModeText(Data().Mode3()), "LEVEL 45");
  EXPECT_EQ(UpdateLevelUnlockModeText(Data().Mode5()), "LEVEL 52");
  EXPECT_EQ(UpdateLevelUnlockMode4Text(), "You need 6000 coins and pass level 160 normal mode");
}

}  // namespace
}  // namespace zorvik
