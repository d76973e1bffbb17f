// GameData: store defaults, write-back, the nested heart handlers, coin analytics, the start-up
// correction of the current level, the hero in use and the first-start order.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/Startup.h"
#include "engine/Resources.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

using testsupport::GameFixture;
using testsupport::Received;
using Event = TrackingManager::Event;

// Runs GameData against a settings store prepared by each test and checks both sides: the value in
// memory and the number written back. Properties load from the store when they are built, so
// stored values must be set before the first call to Data(), and Restart() gives a loop a new run
// to load in. Handlers on the properties link them: hearts with the unlimited switch, the current
// level with the highest one, coins with the tracking events. The first-start block has to write
// its defaults before GameData reads the store.
class GameDataTest : public GameFixture {};

TEST_F(GameDataTest, FreshStoreGivesDefaultsAndWritesThemBackOnFirstRead) {
  auto& data = Data();
  EXPECT_EQ(data.Coin().Value(), 300);
  EXPECT_EQ(data.Heart().Value(), 3);
  EXPECT_EQ(data.CurrentLv().Value(), 0);
  EXPECT_EQ(data.HighestLvlNormal().Value(), 0);
  EXPECT_TRUE(data.Sound().Value());
  EXPECT_TRUE(data.Music().Value());
  EXPECT_FALSE(data.UnlimitedHeart().Value());
  EXPECT_FALSE(data.HighestLvlComplete());

  // The fallback of -1 is returned for a missing key, so these checks prove that the defaults were
  // written and not merely assumed on reading.
  EXPECT_EQ(Store().GetInt("gold", -1), 300);
  EXPECT_EQ(Store().GetInt("counthealth", -1), 3);
  EXPECT_EQ(Store().GetInt("currentlevel", -1), 0);
  EXPECT_EQ(Store().GetInt("soundsetting", -1), 1);
  EXPECT_EQ(Store().GetInt("musicsetting", -1), 1);
  EXPECT_EQ(Store().GetInt("UnlimitedHeart", -1), 0);
  EXPECT_EQ(Store().GetInt("timeheart", -1), 900);
}

// Whatever a settings file holds, each value is read within its range (logged), so nothing built
// on it can overflow: "currentlevel" 2147483647 once wrapped in the level controller's +1.
TEST_F(GameDataTest, StoredNumbersAreBroughtIntoTheirRangeWhenRead) {
  struct Case {
    const char* key;
    int stored;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // one names the property that loads the key of its row.
    int (*read)(GameData&);
    int expected;
  };
  const Case cases[] = {
      {"currentlevel", INT_MAX, [](GameData& d) { return d.CurrentLv().Value(); }, 724},
      {"currentlevel", INT_MIN, [](GameData& d) { return d.CurrentLv().Value(); }, 0},
      {"HighestLvNormal", 99999, [](GameData& d) { return d.HighestLvlNormal().Value(); }, 724},
      {"gold", INT_MAX, [](GameData& d) { return d.Coin().Value(); }, 1'000'000'000},
      {"gold", -1, [](GameData& d) { return d.Coin().Value(); }, 0},
      {"counthealth", INT_MIN, [](GameData& d) { return d.Heart().Value(); }, -1},
      {"counthealth", INT_MAX, [](GameData& d) { return d.Heart().Value(); }, 999},
      {"treasureCurLvl", INT_MAX - 100,
       [](GameData& d) { return d.ModeTreasure().CurrentLvl().Value(); }, 69},
      {"mode3HighestLvl", INT_MAX, [](GameData& d) { return d.Mode3().HighestLvl(); }, 69},
      {"mode5PlayToLvl", INT_MAX, [](GameData& d) { return d.Mode5().PlayToLv(); }, 74},
      {"treasureNextLvlUnlock", INT_MIN,
       [](GameData& d) { return d.ModeTreasure().NextLvUnlockFromNormal(); }, 0},
      {"mode4_curLv", INT_MAX, [](GameData& d) { return d.Mode4().CurrentLevel(); }, 119},
      {"mode4_highestLv", -7, [](GameData& d) { return d.Mode4().HighestLevel(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
    // Restart comes before the store is changed, because a property that is already built would
    // keep its loaded value and not see the new number.
    Restart();
    Store().SetInt(c.key, c.stored);
    testsupport::LogCapture log;
    EXPECT_EQ(c.read(Data()), c.expected);
    // The correction must be logged with the key's name, so a damaged settings file can be traced
    // to the value that was changed.
    EXPECT_TRUE(log.Contains(c.key)) << log.Text();
  }

  // A pending advance on the largest stored level stays on the last level.
  Restart();
  // The range has to be applied before the pending win adds a level. Adding 1 to INT_MAX first
  // would overflow.
  Store().SetInt("currentlevel", INT_MAX);
  Data().SetHighestLvlComplete(true);
  EXPECT_EQ(Data().CurrentLv().Value(), 724);
  EXPECT_EQ(Store().GetInt("currentlevel"), 724);
}

TEST_F(GameDataTest, StoredBooleanIsTrueOnlyWhenItIsOne) {
  struct Case {
    int stored;
    bool expected;
  };
  // The values 2 and -1 show that the test is for exactly 1 and not for any nonzero number.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    Restart();
    Store().SetInt("soundsetting", c.stored);
    Store().SetInt("UnlimitedHeart", c.stored);
    EXPECT_EQ(Data().Sound().Value(), c.expected);
    EXPECT_EQ(Data().UnlimitedHeart().Value(), c.expected);
    // Written back normalised.
    EXPECT_EQ(Store().GetInt("soundsetting", -5), c.expected ? 1 : 0);
  }
}

TEST_F(GameDataTest, SwitchesWriteOneAndZero) {
  Data().Music().SetValue(false);
  EXPECT_EQ(Store().GetInt("musicsetting", -1), 0);
  Data().Music().SetValue(true);
  EXPECT_EQ(Store().GetInt("musicsetting", -1), 1);
  Data().Sound().SetValue(false);
  EXPECT_EQ(Store().GetInt("soundsetting", -1), 0);
}

TEST_F(GameDataTest, TurningOnUnlimitedHeartsSets999AndAnnouncesTheGiftOnce) {
  Received<ShowReceivedItemPopupMessage> popups;
  auto& data = Data();
  // Starts away from the default so that the jump to 999 is clearly the work of the switch.
  data.Heart().SetValue(1);

  data.UnlimitedHeart().SetValue(true);

  EXPECT_EQ(data.Heart().Value(), 999);
  EXPECT_EQ(Store().GetInt("counthealth", -1), 999);
  EXPECT_EQ(Store().GetInt("UnlimitedHeart", -1), 1);
  ASSERT_EQ(popups.Count(), 1u);
  EXPECT_EQ(popups.Last().Gift, std::vector<Gift>{Gift(1, Gift::Type::Unlimited_Heart)});
  // With unlimited hearts there is nothing to refill, so the countdown must be stopped.
  EXPECT_FALSE(data.TimeHeartController().IsCounting());
}

TEST_F(GameDataTest, HeartAssignedWhileUnlimitedStays999InMemoryButStoresTheAssignedValue) {
  auto& data = Data();
  data.UnlimitedHeart().SetValue(true);
  std::vector<int> seen;
  // SubscribeToChanges does not deliver the current value, so the list holds only what the
  // assignment below causes.
  auto subscription = data.Heart().SubscribeToChanges([&](const int& v) { seen.push_back(v); });

  // The handler answers the 5 by setting 999 from inside the assignment. The outer assignment
  // still finishes afterwards and stores its own 5, so memory and store differ on purpose. Writing
  // the handlers in another order would change which number is left in the store.
  data.Heart().SetValue(5);

  EXPECT_EQ(data.Heart().Value(), 999);
  EXPECT_EQ(Store().GetInt("counthealth", -1), 5);
  // The nested 999 reaches later subscribers before the outer assignment does.
  EXPECT_EQ(seen, (std::vector<int>{999, 5}));

  // Spending one heart assigns 999 - 1 = 998. That number reaches the store, while the value in
  // memory goes back to 999.
  data.Heart().SetValue(data.Heart().Value() - 1);
  EXPECT_EQ(data.Heart().Value(), 999);
  EXPECT_EQ(Store().GetInt("counthealth", -1), 998);
}

TEST_F(GameDataTest, StoredUnlimitedHeartsAnnounceAgainWhenFirstReadInARun) {
  Store().SetInt("UnlimitedHeart", 1);
  Store().SetInt("counthealth", 2);
  Received<ShowReceivedItemPopupMessage> popups;

  auto& data = Data();

  EXPECT_EQ(popups.Count(), 1u);
  EXPECT_EQ(data.Heart().Value(), 999);
  // The stored 2 survives, as the 999 is applied to the value in memory and not written over the
  // player's own count.
  EXPECT_EQ(Store().GetInt("counthealth", -1), 2);
  EXPECT_FALSE(data.TimeHeartController().IsCounting());
  // A second read in the same run finds the property already built and announces nothing.
  data.UnlimitedHeart();
  EXPECT_EQ(popups.Count(), 1u);

  // The message recorder outlives the restart, so the new run's announcement raises the count from
  // 1 to 2.
  Restart();
  Data();
  EXPECT_EQ(popups.Count(), 2u);
}

TEST_F(GameDataTest, CoinChangesAreReportedAsSumCoin) {
  auto& tracking = Tracking();
  auto& coin = Data().Coin();
  // Building the property reports the loaded value against itself.
  EXPECT_EQ(tracking.Events(), (std::vector<Event>{{"sum_coin", "sum_coin_subtraction", "0"}}));
  tracking.ClearEvents();

  // From 300 the steps are -50, +50 and +1, and the event carries the size of the step without its
  // sign. Only a rise counts as an addition: the unchanged value at loading was reported as a
  // subtraction of 0.
  coin.SetValue(250);
  coin.SetValue(300);
  coin.SetValue(301);

  EXPECT_EQ(tracking.Events(), (std::vector<Event>{{"sum_coin", "sum_coin_subtraction", "50"},
                                                   {"sum_coin", "sum_coins_addition", "50"},
                                                   {"sum_coin", "sum_coins_addition", "1"}}));
  EXPECT_EQ(Store().GetInt("gold", -1), 301);
}

TEST_F(GameDataTest, CurrentLevelIsAdvancedAtStartWhenAWinWasLeftPending) {
  struct Case {
    int storedLevel;
    int storedFlag;
    int expected;
  };
  // A flag of 1 moves level 10 to 11, but 724 is the last level and stays. The flag 2 is not 1, so
  // it advances nothing.
  for (const Case c : {Case{10, 1, 11}, Case{724, 1, 724}, Case{10, 0, 10}, Case{10, 2, 10}}) {
    SCOPED_TRACE(testing::Message() << c.storedLevel << " flag " << c.storedFlag);
    Restart();
    // Clears what the case before left behind. Otherwise the highest level 724 from the second
    // case would remain and break the check on level 10 in the third.
    Store().DeleteAll();
    Store().SetInt("currentlevel", c.storedLevel);
    Store().SetInt("HighestLvComplete", c.storedFlag);

    EXPECT_EQ(Data().CurrentLv().Value(), c.expected);
    EXPECT_EQ(Store().GetInt("currentlevel", -1), c.expected);
    // The flag must be cleared once it is used, or the next start would advance the level again.
    EXPECT_FALSE(Data().HighestLvlComplete());
    EXPECT_EQ(Data().HighestLvlNormal().Value(), c.expected);
  }
}

TEST_F(GameDataTest, CurrentLevelLiftsTheHighestLevelButNeverLowersIt) {
  Store().SetInt("HighestLvNormal", 20);
  auto& data = Data();
  // 25 is above the stored highest level of 20 and lifts it. The later 3 is saved as the current
  // level and leaves the highest at 25.
  data.CurrentLv().SetValue(25);
  EXPECT_EQ(data.HighestLvlNormal().Value(), 25);
  data.CurrentLv().SetValue(3);
  EXPECT_EQ(data.HighestLvlNormal().Value(), 25);
  EXPECT_EQ(Store().GetInt("HighestLvNormal", -1), 25);
  EXPECT_EQ(Store().GetInt("currentlevel", -1), 3);
}

// ModeGame gives a reference to one of the mode objects, so the checks compare addresses, not
// values. Repeated calls to Mode3 must return the same object, or changes made through one
// reference would be lost to the other.
TEST_F(GameDataTest, ModeGameStartsAsTheTreasureModeAndFollowsTheChoice) {
  auto& data = Data();
  EXPECT_EQ(&data.ModeGame(), &data.ModeTreasure());
  data.SetModeGame(data.Mode5());
  EXPECT_EQ(&data.ModeGame(), &data.Mode5());
  EXPECT_EQ(&data.Mode3(), &data.Mode3());
}

TEST_F(GameDataTest, RemoveAdsSwitchesAdvertsOffAndAnnouncesIt) {
  Received<ShowReceivedItemPopupMessage> popups;
  Data().RemoveAds();
  // The switch is set both in the static field, for the running game, and in the store, for the
  // next start.
  EXPECT_EQ(DataParam::remove_ads, 1);
  EXPECT_EQ(Store().GetInt("removeads", -1), 1);
  ASSERT_EQ(popups.Count(), 1u);
  EXPECT_EQ(popups.Last().Gift, std::vector<Gift>{Gift(1, Gift::Type::Remove_Ads)});
}

TEST_F(GameDataTest, CurrentHeroIsTheFirstInUseElseTheFirstAsset) {
  EXPECT_EQ(Data().CurrentSkinHero()->skin, HeroSkin::skin_1);

  Restart();
  // The first hero is in use by default, so its flag has to be stored as 0 before another can be
  // chosen. With 5 and 7 both marked, the earlier one in asset order wins.
  Store().SetInt("skin_1HeroUse", 0);
  Store().SetInt("skin_5HeroUse", 1);
  Store().SetInt("skin_7HeroUse", 1);
  EXPECT_EQ(Data().CurrentSkinHero()->skin, HeroSkin::skin_5);

  Restart();
  // With no hero marked as in use, the search falls back to the first asset, although its own flag
  // is still 0.
  Store().SetInt("skin_5HeroUse", 0);
  Store().SetInt("skin_7HeroUse", 0);
  EXPECT_EQ(Data().CurrentSkinHero()->skin, HeroSkin::skin_1);
}

TEST_F(GameDataTest, NoHeroAssetsMeansNoCurrentHero) {
  // The empty resource root gives an empty hero list, so a caller has to be ready for a null hero.
  testsupport::TempDir empty;
  engine::Resources::SetRoot(empty.Path());
  EXPECT_EQ(Data().CurrentSkinHero(), nullptr);
}

TEST_F(GameDataTest, FirstStartDefaultsWrittenBeforeGameDataGiveANewPlayerNoCoins) {
  // The order matters: this stores "gold" as 0, and GameData uses its own default of 300 only when
  // the key is missing.
  WriteFirstStartDefaults();
  EXPECT_EQ(Data().Coin().Value(), 0);
  EXPECT_EQ(Store().GetString("username"), "Plomrick");
  for (const char* key :
       {"currentlevel", "processingame", "gold", "tutorial", "rate", "removeads"}) {
    EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
  }
}

// A settings file whose "username" could not be read (null, say) looks like a first start; the
// defaults then fill only what is missing and never wipe the level or the coins.
TEST_F(GameDataTest, FirstStartDefaultsNeverOverwriteAReadableValue) {
  Store().SetInt("currentlevel", 41);
  Store().SetInt("gold", 5200);
  // Text stands where a number is expected. It is kept, so the defaults go by whether a value can
  // be read and not by its type.
  Store().SetString("rate", "odd but readable");
  WriteFirstStartDefaults();
  EXPECT_EQ(Store().GetString("username"), "Plomrick");
  EXPECT_EQ(Store().GetInt("currentlevel"), 41);
  EXPECT_EQ(Store().GetInt("gold"), 5200);
  EXPECT_EQ(Store().GetString("rate"), "odd but readable");
  // "tutorial" was missing, so it is one of the keys that do get their default.
  EXPECT_EQ(Store().GetInt("tutorial", -1), 0);
  EXPECT_EQ(Data().Coin().Value(), 5200);
}

// The counterpart of the first-start test: with no "gold" key in the store, the default of 300
// applies.
TEST_F(GameDataTest, WithoutTheFirstStartBlockANewPlayerHas300Coins) {
  EXPECT_EQ(Data().Coin().Value(), 300);
}

TEST_F(GameDataTest, ReturningPlayerKeepsStoredValuesAndDataParamCopiesThem) {
  Store().SetString("username", "Plomrick");
  Store().SetInt("gold", 1234);
  Store().SetInt("tutorial", 2);
  Store().SetInt("rate", 1);
  Store().SetInt("removeads", 1);

  // "username" is already stored, so the saved values are left as they are. The copy into
  // DataParam comes second, so that it picks up the store in its final state.
  WriteFirstStartDefaults();
  LoadDataParamFromStore();

  EXPECT_EQ(Data().Coin().Value(), 1234);
  EXPECT_EQ(DataParam::tutorial, 2);
  EXPECT_EQ(DataParam::rate, 1);
  EXPECT_EQ(DataParam::remove_ads, 1);
}

}  // namespace
}  // namespace zorvik
