// What the hero sees and how he tells things apart: his first facing, the target lines on both
// sides, the obstacle and turn-round lines, and the name and layer tests of rewards and gold.
#include <gtest/gtest.h>

#include <vector>

#include "game/HeroFixture.h"

namespace zorvik::hero_test {
namespace {

// Builds small scenes of boxes around a hero and checks which way he faces, whether he walks, and
// what his contact tests answer. The scene tests run frames and then read his state, direction and
// position. The reward and gold tests run no frames: they hand a collider straight to
// TouchToReward or TouchGold and read RewardType, which both calls write. Where a test builds a
// scene per round, its objects are destroyed at the end of the round, so that the next hero does
// not sense them.
class HeroSensesTest : public HeroFixture {};

TEST_F(HeroSensesTest, SpawnScaleDecidesTheFirstFacing) {
  struct Case {
    float scaleX;
    Direction facing;
  } cases[] = {{1, Direction::Left}, {-1, Direction::Right}};
  for (const auto& c : cases) {
    HeroController& hero = Hero(0, c.scaleX);
    EXPECT_EQ(hero.CurrentDirection, c.facing) << c.scaleX;
    EXPECT_EQ(hero.CurrentState(), State::Idle);
    // Without this the first hero would still exist when the second spawns, and the null check
    // after the loop would fail.
    engine::World::Instance().DestroyImmediate(hero.gameObject());
  }
  EXPECT_EQ(HeroController::Instance(), nullptr);
}

TEST_F(HeroSensesTest, TargetLinesTurnHimAndTheLeftOneWins) {
  struct Case {
    const char* name;
    std::vector<engine::Vec2> targets;
    // A hero who should see something spawns facing away from the expected side, so the check
    // proves a turn. In the two unseen cases he spawns facing left with the target on his right,
    // so staying left proves he missed it.
    float spawnScale;
    Direction facing;
    bool walks;
  } cases[] = {
      {"right", {{3, 0.6f}}, 1, Direction::Right, true},
      {"left", {{-3, 0.6f}}, -1, Direction::Left, true},
      {"both", {{3, 0.6f}, {-3, 0.6f}}, -1, Direction::Left, true},
      {"beyond five units", {{5.5f, 0.6f}}, 1, Direction::Left, false},
      {"above the line", {{2, 2.0f}}, 1, Direction::Left, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapController& map = Map();
    std::vector<engine::GameObject*> targets;
    for (engine::Vec2 at : c.targets) {
      // Boxes are placed by their centre: at y 0.6 this one spans 0.2 to 1.0, while the one at y
      // 2.0 starts at 1.6 and the one at x 5.5 starts at 5.3.
      targets.push_back(
          &Box({.name = "target", .layer = Layer::Gold, .at = at, .size = {0.4f, 0.8f}}));
    }
    HeroController& hero = Hero(0, c.spawnScale);
    RunSeconds(0.1);
    EXPECT_EQ(hero.CurrentDirection, c.facing);
    // He is drawn facing left at scale 1, so facing right is the mirrored -1.
    EXPECT_EQ(hero.transform().LocalScale().x, c.facing == Direction::Left ? 1.0f : -1.0f);
    // With the earlier 0.1 this makes 2.6 seconds: 1.5 of first wait, then about 1.1 units of
    // walk, well past the 0.5 asked for below.
    RunSeconds(2.5);
    const float x = hero.transform().Position().x;
    if (c.walks) {
      EXPECT_EQ(hero.CurrentState(), State::Move);
      EXPECT_GT(c.facing == Direction::Right ? x : -x, 0.5f);
    } else {
      EXPECT_EQ(hero.CurrentState(), State::Idle);
      EXPECT_NEAR(x, 0, 0.01f);
    }
    engine::World::Instance().DestroyImmediate(hero.gameObject());
    engine::World::Instance().DestroyImmediate(map.gameObject());
    for (auto* target : targets) engine::World::Instance().DestroyImmediate(*target);
  }
}

TEST_F(HeroSensesTest, ObstacleAheadKeepsASeeingHeroStandingUntilItGoes) {
  Map();
  Box({.name = "target", .layer = Layer::Gold, .at = {3, 0.6f}, .size = {0.4f, 0.8f}});
  // A pin standing in the way, just within reach of the obstacle line.
  auto& pin = Box({.name = "pin", .layer = Layer::Block, .at = {0.8f, 1}, .size = {0.2f, 2}});
  HeroController& hero = Hero(0, 1);
  RunSeconds(3);
  EXPECT_EQ(hero.CurrentState(), State::Idle);
  // He spawned facing left, so this shows that he does see the target and that the pin alone holds
  // him in Idle.
  EXPECT_EQ(hero.CurrentDirection, Direction::Right);
  EXPECT_TRUE(hero.FaceToStaticObject());
  pin.SetActive(false);
  RunSeconds(2.5);
  EXPECT_FALSE(hero.FaceToStaticObject());
  EXPECT_EQ(hero.CurrentState(), State::Move);
  EXPECT_GT(hero.transform().Position().x, 0.5f);
}

TEST_F(HeroSensesTest, WallAheadTurnsTheWalkingHeroRound) {
  Map();
  Box({.name = "wall", .layer = Layer::Ground, .at = {2, 1.5f}, .size = {0.4f, 3}});
  HeroController& hero = Hero(0, -1);
  // No target is in the scene, so he needs leave before he walks.
  Permit();
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentDirection == Direction::Left; }, 4));
  // He turned short of the wall's face (x = 1.8) and walks away from it.
  const float turnedAt = hero.transform().Position().x;
  EXPECT_LT(turnedAt, 1.8f - 0.25f);
  EXPECT_GT(turnedAt, 1.0f);
  RunSeconds(1);
  // The first wait is not served again after a turn: one second at one unit per second has to
  // show.
  EXPECT_LT(hero.transform().Position().x, turnedAt - 0.8f);
  EXPECT_EQ(hero.CurrentState(), State::Move);
}

TEST_F(HeroSensesTest, OnlyTheExactChestNameOrThePrincessTagIsAReward) {
  HeroController& hero = Hero();
  struct Case {
    const char* name;
    const char* tag;
    bool reward;
    RewardType kind;
  } cases[] = {
      {"chest", "Untagged", true, RewardType::BigGold},
      {"Chest", "Untagged", false, RewardType::BigGold},
      {"chest1", "Untagged", false, RewardType::BigGold},
      {"old chest", "Untagged", false, RewardType::BigGold},
      {"girl", "Princess", true, RewardType::Princess},
  };
  for (const auto& c : cases) {
    auto& object = Box({.name = c.name, .tag = c.tag, .at = {10, 5}, .trigger = true});
    // The component is added in the failing cases too, so only the name or tag can decide them.
    object.AddComponent<StandInReward>(c.kind);
    EXPECT_EQ(hero.TouchToReward(*object.GetComponent<engine::Collider2D>()), c.reward) << c.name;
    // A miss clears the kind as well: "Chest" follows "chest", which left BigGold behind, and must
    // read None.
    EXPECT_EQ(hero.RewardType, c.reward ? c.kind : RewardType::None) << c.name;
  }
}

TEST_F(HeroSensesTest, GoldIsANameWithGoldOnTheGoldLayer) {
  HeroController& hero = Hero();
  struct Case {
    const char* name;
    int layer;
    bool gold;
  } cases[] = {
      {"gold", Layer::Gold, true},
      {"gold17", Layer::Gold, true},
      {"bag of gold coins", Layer::Gold, true},
      {"gold", Layer::Block, false},
      {"gold", Layer::Default, false},
      {"Gold", Layer::Gold, false},
  };
  for (const auto& c : cases) {
    auto& object = Box({.name = c.name, .layer = c.layer, .at = {10, 5}, .trigger = true});
    object.AddComponent<StandInReward>(RewardType::Gold);
    const auto& collider = *object.GetComponent<engine::Collider2D>();
    // The match is case-sensitive and finds the word anywhere in the name, but the layer must fit
    // too.
    EXPECT_EQ(hero.TouchGold(collider), c.gold) << c.name << " on " << c.layer;
    EXPECT_EQ(hero.RewardType, c.gold ? RewardType::Gold : RewardType::None) << c.name;
  }
  // The states test the chest before the gold: a chest contact leaves no reward kind behind.
  auto& chest = Box({.name = "chest", .at = {10, 5}, .trigger = true});
  chest.AddComponent<StandInReward>(RewardType::BigGold);
  const auto& collider = *chest.GetComponent<engine::Collider2D>();
  EXPECT_TRUE(hero.TouchToReward(collider));
  EXPECT_FALSE(hero.TouchGold(collider));
  EXPECT_EQ(hero.RewardType, RewardType::None);
}

TEST_F(HeroSensesTest, ArmedHeroTurnsToTheNearestEnemyTheLeftOneWinning) {
  HeroController& hero = Hero(0, 1);
  auto& right =
      Box({.name = "enemy", .layer = Layer::Enemy, .at = {2.5f, 0.5f}, .size = {0.4f, 1}});
  RunFrames(1);
  EXPECT_TRUE(hero.AroundHasEnemy());
  EXPECT_EQ(hero.CurrentDirection, Direction::Right);
  EXPECT_TRUE(hero.HasEnemyRight);
  EXPECT_FALSE(hero.HasEnemyLeft);
  Box({.name = "enemy", .layer = Layer::Enemy, .at = {-2.5f, 0.5f}, .size = {0.4f, 1}});
  RunFrames(1);
  EXPECT_TRUE(hero.AroundHasEnemy());
  // Both enemies stand 2.5 units away, so distance cannot decide and the left side does.
  EXPECT_EQ(hero.CurrentDirection, Direction::Left);
  right.GetTransform().SetPosition({3.5f, 0.5f});
  RunFrames(1);
  hero.CurrentDirection = Direction::Right;
  // Still true because of the left enemy; the right one's near edge is now at 3.3.
  EXPECT_TRUE(hero.AroundHasEnemy());
  EXPECT_FALSE(hero.HasEnemyRight) << "beyond the reach of 3 units";
}

}  // namespace
}  // namespace zorvik::hero_test
