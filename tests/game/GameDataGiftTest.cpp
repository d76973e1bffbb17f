// Extension::AddGiftData, the one road every reward takes, and the hero piece setter behind it.
#include <gtest/gtest.h>

#include "core/Extension.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/Resources.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

using testsupport::GameFixture;
using testsupport::LogCapture;
using testsupport::Received;
using Event = TrackingManager::Event;

// Sends gifts through Extension::AddGiftData and follows them into the GameData properties, the
// settings store, the tracking events and the published messages. Defaults are written to the
// store when the data is first read, and building the coin property logs an event. Tests that
// compare the store or the events therefore build the data first and take their snapshot or clear
// the log afterwards.
class GameDataGiftTest : public GameFixture {};

TEST_F(GameDataGiftTest, CoinGiftAddsTheDoubledAmountAndLogsTheUndoubledOne) {
  struct Case {
    bool x2;
    int expectedCoins;
    const char* source;
  };
  for (const Case c : {Case{false, 350, "system_addition_coin_spin"},
                       Case{true, 400, "system_addition_coin_x2ads_level"}}) {
    SCOPED_TRACE(c.source);
    Restart();
    Store().SetInt("gold", 300);
    // Reads the coin before ClearEvents so that the event logged while the property is built stays
    // out of the list compared below.
    Data().Coin();
    Tracking().ClearEvents();

    // From 300 coins the plain gift gives 350 and the doubled one 400. In the doubled case
    // sum_coin reports the 100 really added, while cash_flow still reports 50.
    Extension::AddGiftData(Gift(50, Gift::Type::Coin), c.x2);

    EXPECT_EQ(Data().Coin().Value(), c.expectedCoins);
    EXPECT_EQ(Store().GetInt("gold", -1), c.expectedCoins);
    const std::string added = std::to_string(c.expectedCoins - 300);
    EXPECT_EQ(Tracking().Events(), (std::vector<Event>{{"sum_coin", "sum_coins_addition", added},
                                                       {"cash_flow", c.source, "50"}}));
  }
}

// Gifts near the top of a range saturate there: a win on a balance near the 32-bit limit once
// saved -2147483496 coins.
TEST_F(GameDataGiftTest, GiftsSaturateAtTheTopOfTheirRange) {
  Store().SetInt("gold", 2147483000);
  Store().SetInt("counthealth", 998);
  Store().SetInt("FreeSpin", 2147483000);
  Extension::AddGiftData(Gift(500, Gift::Type::Coin), true);
  // The balance is already at its cap of 1,000,000,000 here, and twice this amount does not fit in
  // 32 bits, so the sum must be limited without wrapping. The hearts and spins below face the same
  // doubling with caps of 999 and 1,000,000,000.
  Extension::AddGiftData(Gift(2147483647, Gift::Type::Coin), true);
  Extension::AddGiftData(Gift(2147483647, Gift::Type::Heart), true);
  Extension::AddGiftData(Gift(2147483647, Gift::Type::Free_Spin), true);
  EXPECT_EQ(Data().Coin().Value(), 1'000'000'000);
  EXPECT_EQ(Store().GetInt("gold"), 1'000'000'000);
  EXPECT_EQ(Data().Heart().Value(), 999);
  EXPECT_EQ(Store().GetInt("FreeSpin"), 1'000'000'000);

  // And at the bottom: a negative gift never takes the balance below nothing.
  Extension::AddGiftData(Gift(-2147483647, Gift::Type::Coin), true);
  EXPECT_EQ(Data().Coin().Value(), 0);
}

// Hearts go from the default 3 to 3 + 2 = 5. Spins go from 1 to 1 + 4 + 1 = 6, the last gift not
// being doubled.
TEST_F(GameDataGiftTest, HeartAndFreeSpinGiftsAreDoubledToo) {
  Store().SetInt("FreeSpin", 1);
  Extension::AddGiftData(Gift(1, Gift::Type::Heart), true);
  Extension::AddGiftData(Gift(2, Gift::Type::Free_Spin), true);
  Extension::AddGiftData(Gift(1, Gift::Type::Free_Spin), false);
  EXPECT_EQ(Data().Heart().Value(), 5);
  EXPECT_EQ(Store().GetInt("counthealth", -1), 5);
  EXPECT_EQ(Store().GetInt("FreeSpin", -1), 6);
}

TEST_F(GameDataGiftTest, LastPiecesUnlockTheHeroAndAnnounceItOnce) {
  // One piece short of the ten needed. The gift of 2 takes the count to 11, and the surplus piece
  // is kept, not cut back to the total.
  Store().SetInt("skin_3PieceHero", 9);
  auto hero = Extension::GetSkinHeroByType(Gift::Type::Piece_Hero_1);
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->unlock());
  std::vector<std::string> progress;
  // Subscribing delivers the current text at once, which is why "9/10" comes first in the list.
  auto subscription =
      hero->ProcessPiece().Subscribe([&](const std::string& text) { progress.push_back(text); });
  Received<NotifyGetAHeroMessage> notices;
  Tracking();

  Extension::AddGiftData(Gift(2, Gift::Type::Piece_Hero_1), false);

  EXPECT_EQ(hero->amountPiece(), 11);
  EXPECT_EQ(progress, (std::vector<std::string>{"9/10", "11/10"}));
  EXPECT_TRUE(hero->unlock());
  EXPECT_EQ(Store().GetInt("skin_3HeroUnlock", -1), 1);
  ASSERT_EQ(notices.Count(), 1u);
  EXPECT_EQ(notices.Last().Skin, hero);
  // The hero name "Tilda" goes in lower case.
  const Event unlocked{"hero_main", "click_show_hero", "click_unlock_success_tilda"};
  EXPECT_EQ(Tracking().Events(), std::vector<Event>{unlocked});

  // The hero is unlocked by now, so this doubled piece raises the count from 11 to 13 without a
  // second notice or event.
  Extension::AddGiftData(Gift(1, Gift::Type::Piece_Hero_1), true);

  EXPECT_EQ(hero->amountPiece(), 13);
  EXPECT_EQ(hero->ProcessPiece().Value(), "13/10");
  EXPECT_EQ(notices.Count(), 1u);
  EXPECT_EQ(Tracking().Events().size(), 1u);
}

TEST_F(GameDataGiftTest, PiecesBelowTheTotalOnlyCount) {
  Received<NotifyGetAHeroMessage> notices;
  // Four doubled is 8, still below the ten needed.
  Extension::AddGiftData(Gift(4, Gift::Type::Piece_Hero_3), true);
  auto hero = Extension::GetSkinHeroByType(Gift::Type::Piece_Hero_3);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->amountPiece(), 8);
  EXPECT_EQ(hero->ProcessPiece().Value(), "8/10");
  EXPECT_FALSE(hero->unlock());
  EXPECT_EQ(notices.Count(), 0u);
}

TEST_F(GameDataGiftTest, PieceGiftWithoutAMatchingHeroGrantsNothingAndWarns) {
  testsupport::TempDir empty;
  // An empty folder as the resource root leaves no hero asset for the piece type to match.
  engine::Resources::SetRoot(empty.Path());
  // Builds the data before the snapshot, since its first read writes defaults that would otherwise
  // look like a change made by the gift.
  Data();
  const auto before = Store().Values();
  LogCapture log;

  Extension::AddGiftData(Gift(3, Gift::Type::Piece_Hero_2), false);

  EXPECT_TRUE(log.Contains("Dont Find Hero")) << log.Text();
  EXPECT_EQ(Store().Values(), before);
}

TEST_F(GameDataGiftTest, GiftsHandledByTheirCallersGrantNothingHere) {
  Data();
  const auto before = Store().Values();
  Received<ShowReceivedItemPopupMessage> popups;
  for (auto type : {Gift::Type::Hero, Gift::Type::Remove_Ads, Gift::Type::Unlimited_Heart}) {
    SCOPED_TRACE(static_cast<int>(type));
    // A new capture for each type, so the warning left by one gift cannot satisfy the check for
    // the next.
    LogCapture log;
    Extension::AddGiftData(Gift(1, type), true);
    EXPECT_TRUE(log.Contains("dont have gift")) << log.Text();
  }
  EXPECT_EQ(Store().Values(), before);
  EXPECT_FALSE(Data().UnlimitedHeart().Value());
  EXPECT_EQ(popups.Count(), 0u);
}

}  // namespace
}  // namespace zorvik
