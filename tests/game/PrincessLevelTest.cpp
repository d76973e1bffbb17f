// The princess of the pin levels in whole fixture levels played headless
// (tests/assets/ObjectLevels/Princess*): the map registry places her from the pool at the level's
// princess point, the hero's touch wins and she cheers, and lava or a trap kills her only while
// the level runs, losing it once.
#include <gtest/gtest.h>

#include <string>

#include "characters/PrincessControl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/ObjectsFixture.h"
#include "level/MapController.h"

namespace zorvik::objects_test {
namespace {

class PrincessLevelTest : public ObjectsLevelFixture {
 protected:
  // Her dying (the loss she sends with it) is counted by her death cry: the hero, dying of the
  // loss, sends one of his own.
  static int Deaths() { return Sounds("PrincessDie"); }

  static std::string PrincessAnimationNow() {
    PrincessControl* princess = PrincessControl::Instance();
    auto* skeleton = princess ? princess->_anim.Get() : nullptr;
    return skeleton ? skeleton->CurrentAnimation() : "";
  }

  void RunUntilOutcome(double seconds) {
    for (int frame = 0; frame < seconds * 60 && !Outcome(); ++frame) RunFrames(1);
  }
};

TEST_F(PrincessLevelTest, SheIsPlacedFromThePoolAndTheHerosTouchWinsWhileSheCheers) {
  StartFixtureLevel("PrincessRescue");
  RunFrames(2);
  PrincessControl* princess = PrincessControl::Instance();
  ASSERT_NE(princess, nullptr);
  EXPECT_EQ(Pooled("Princess"), 1);
  const engine::GameObject* point = Find("princess");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(princess->transform().Position().x, point->GetTransform().Position().x);
  EXPECT_EQ(princess->transform().LocalScale().x, 1.0f);
  EXPECT_EQ(princess->RewardType(), RewardType::Princess);
  EXPECT_EQ(PrincessAnimationNow(), "idle");

  const int cheers = Sounds("RescuePrincess");
  RunUntilOutcome(10);
  EXPECT_EQ(Outcome(), StateGame::Win);
  EXPECT_EQ(PrincessAnimationNow(), "win");
  EXPECT_EQ(Sounds("RescuePrincess") - cheers, 1);

  // Once the level is won nothing harms her.
  const int deaths = Deaths();
  princess->Damage();
  RunFrames(30);
  EXPECT_FALSE(princess->isDie);
  EXPECT_EQ(Deaths(), deaths);
  EXPECT_EQ(Outcome(), StateGame::Win);
}

TEST_F(PrincessLevelTest, LavaOrAFallingStoneKillsHerOnlyWhileTheLevelRunsAndSheDiesOnce) {
  struct Case {
    const char* name;
    const char* level;
    const char* pin;  // holds the lava or the stone over her
    bool wonFirst;    // the hero reaches her before the pin is pulled
  } cases[] = {
      {"lava", "PrincessUnderLava", "PinLava", false},
      {"a falling stone", "PrincessUnderStone", "PinStone", false},
      {"lava after the win", "PrincessRescueUnderLava", "PinLava", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureLevel(c.level);
    PrincessControl* princess = PrincessControl::Instance();
    ASSERT_NE(princess, nullptr);
    if (c.wonFirst) {
      RunUntilOutcome(10);
      ASSERT_EQ(Outcome(), StateGame::Win);
    }
    const int deaths = Deaths();
    Pull(c.pin);
    RunSeconds(4);
    EXPECT_EQ(princess->isDie, !c.wonFirst);
    EXPECT_EQ(Outcome(), c.wonFirst ? StateGame::Win : StateGame::Lose);
    EXPECT_EQ(PrincessAnimationNow(), c.wonFirst ? "win" : "die");
    // Lava kept touching her and a trap strikes the dead princess: still one death.
    princess->Damage();
    RunFrames(10);
    EXPECT_EQ(Deaths() - deaths, c.wonFirst ? 0 : 1);
  }
}

TEST_F(PrincessLevelTest, ATrapsDamageKillsHerWhileTheLevelRunsAndAReEnabledOneWaitsAfresh) {
  StartFixtureLevel("PrincessUnderLava");
  PrincessControl* princess = PrincessControl::Instance();
  ASSERT_NE(princess, nullptr);
  // Her point faces her right: she is turned as it is.
  EXPECT_EQ(princess->transform().LocalScale().x, -1.0f);
  const int deaths = Deaths();
  princess->Damage();
  princess->Damage();
  RunFrames(2);
  EXPECT_TRUE(princess->isDie);
  EXPECT_EQ(Outcome(), StateGame::Lose);
  EXPECT_EQ(Deaths() - deaths, 1);
  EXPECT_EQ(PrincessAnimationNow(), "die");

  // Back in the pool and out again for another level, she waits alive.
  princess->gameObject().SetActive(false);
  princess->gameObject().SetActive(true);
  EXPECT_FALSE(princess->isDie);
  EXPECT_EQ(PrincessAnimationNow(), "idle");
}

}  // namespace
}  // namespace zorvik::objects_test
