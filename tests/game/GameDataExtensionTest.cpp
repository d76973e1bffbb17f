// The text formatters of Extension, the stone test, and the shipped hero assets it searches.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "core/Extension.h"
#include "core/SkinHero.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/GameFixture.h"

namespace zorvik {
namespace {

using namespace std::chrono_literals;
using testsupport::GameFixture;

// Checks the level and time formatters as plain functions, then the stone tag test and the shipped
// hero assets inside a GameFixture world. The formatter tests use no fixture because they touch
// neither scene nor store. In the asset test, the piece types collected from the loaded heroes are
// fed back through GetSkinHeroByType, which ties the lookup to the loaded list. The last test
// follows the hero flags into the settings store.
TEST(GameDataExtensionTest, CovertLvStrGivesThreeDigitsBelowAThousand) {
  // The cases sit on both sides of each change of width: 9 and 10, 99 and 100, 999 and 1000. From
  // 1000 on the result is an empty string, not a longer number.
  const std::pair<int, const char*> cases[] = {{0, "000"},   {9, "009"},   {10, "010"},
                                               {99, "099"},  {100, "100"}, {725, "725"},
                                               {999, "999"}, {1000, ""},   {12345, ""}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(Extension::CovertLvStr(n), expected) << n;
}

TEST(GameDataExtensionTest, GetSkinMapsOnlyTheMiddleSkinsAndFallsBackToSkin1) {
  // The number in the name is one above the index, so 4 gives "skin5". Index 9 falls back to
  // "skin1" just as the out-of-range 10 and -1 do, although the shipped list has a hero at index
  // 9.
  const std::pair<int, const char*> cases[] = {{0, "skin1"}, {1, "skin2"}, {4, "skin5"},
                                               {8, "skin9"}, {9, "skin1"}, {10, "skin1"},
                                               {-1, "skin1"}};
  for (const auto& [skin, expected] : cases) EXPECT_EQ(Extension::GetSkin(skin), expected) << skin;
}

TEST(GameDataExtensionTest, TimeTextsDropTheLargerUnitsAndPadEachPart) {
  EXPECT_EQ(Extension::GetTimeToMMSS(4min + 9s), "04:09");
  EXPECT_EQ(Extension::GetTimeToMMSS(0s), "00:00");
  EXPECT_EQ(Extension::GetTimeToMMSS(59min + 59s), "59:59");
  EXPECT_EQ(Extension::GetTimeToMMSS(1h + 2min + 3s), "02:03");
  EXPECT_EQ(Extension::GetTimeToMMSS(75min), "15:00");
  // 61999 ms is 61 seconds and a remainder that is cut off, not rounded up, so the text is 01:01.
  EXPECT_EQ(Extension::GetTimeToMMSS(std::chrono::milliseconds(61999)), "01:01");

  EXPECT_EQ(Extension::GetTimeToHHMMSS(1h + 4min + 9s), "01:04:09");
  EXPECT_EQ(Extension::GetTimeToHHMMSS(23h + 59min + 59s), "23:59:59");
  // 26 hours lose one whole day, leaving 02.
  EXPECT_EQ(Extension::GetTimeToHHMMSS(24h + 2h + 5s), "02:00:05");
}

class GameDataExtensionWorldTest : public GameFixture {};

TEST_F(GameDataExtensionWorldTest, TouchStoneIsTrueOnlyForTheStoneTag) {
  auto& scene = engine::World::Instance().ActiveScene();
  // The tag must match whole and in the same case: a longer tag that begins with "Stone" does not
  // count.
  const std::pair<const char*, bool> cases[] = {
      {"Stone", true}, {"StoneDrop", false}, {"stone", false}, {"Untagged", false}};
  for (const auto& [tag, expected] : cases) {
    auto& object = scene.CreateObject("other");
    object.SetTag(tag);
    EXPECT_EQ(Extension::TouchStone(object), expected) << tag;
  }
}

TEST_F(GameDataExtensionWorldTest,
       ShippedHerosComeInSkinOrderWithOneStarterAndOneHeroPerPieceType) {
  const auto heroes = engine::Resources::LoadAll<SkinHero>("SkinHeros");
  ASSERT_EQ(heroes.size(), 10u);
  std::set<Gift::Type> pieceTypes;
  // Starts at -1 so that even a first price of 0 would pass the strict comparison. Heroes unlocked
  // by pieces are skipped, so only coin prices have to rise.
  int lastPrice = -1;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const auto& hero = *heroes[i];
    SCOPED_TRACE(hero.ResourcePath());
    EXPECT_EQ(static_cast<std::size_t>(hero.skin), i);
    EXPECT_EQ(hero.defaultValue, i == 0);
    EXPECT_FALSE(hero.nameHero().empty());
    EXPECT_EQ(hero.totalPiece, 10);
    if (hero.unlockType == SkinHero::UnlockType::Piece) {
      EXPECT_TRUE(hero.heroType == Gift::Type::Piece_Hero_1 ||
                  hero.heroType == Gift::Type::Piece_Hero_2 ||
                  hero.heroType == Gift::Type::Piece_Hero_3);
      // insert reports false for a type already in the set. Two heroes sharing a piece type would
      // leave the lookup by type with two answers.
      EXPECT_TRUE(pieceTypes.insert(hero.heroType).second);
    } else {
      EXPECT_GT(hero.coin, lastPrice);
      lastPrice = hero.coin;
    }
  }
  EXPECT_EQ(pieceTypes.size(), 3u);
  EXPECT_TRUE(heroes[0]->unlock());
  EXPECT_TRUE(heroes[0]->useSkin());
  EXPECT_FALSE(heroes[1]->unlock());

  for (auto type : pieceTypes) {
    auto hero = Extension::GetSkinHeroByType(type);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroType, type);
    // Loads are cached: the reward reaches the same object the shop shows.
    EXPECT_EQ(hero, heroes[static_cast<std::size_t>(hero->skin)]);
  }
}

TEST_F(GameDataExtensionWorldTest, HeroFlagsLiveUnderTheSkinName) {
  auto hero = Extension::GetSkinHeroByType(Gift::Type::Piece_Hero_2);
  ASSERT_NE(hero, nullptr);
  const std::string skin(HeroSkinName(hero->skin));
  hero->SetUseSkin(true);
  EXPECT_EQ(Store().GetInt(skin + "HeroUse", -1), 1);
  hero->UnusedSkin();
  EXPECT_EQ(Store().GetInt(skin + "HeroUse", -1), 0);
  // Only a stored 1 means unlocked, so 2 reads as locked.
  Store().SetInt(skin + "HeroUnlock", 2);
  EXPECT_FALSE(hero->unlock());
  Store().SetInt(skin + "HeroUnlock", 1);
  EXPECT_TRUE(hero->unlock());
}

}  // namespace
}  // namespace zorvik
