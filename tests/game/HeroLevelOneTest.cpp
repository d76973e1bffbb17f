// The hero on the first normal level, played end to end through the pins: freed in the
// tutorial's order the water covers the lava and he walks over it to the gold; the gold freed
// first falls into the lava and he is left standing, sad.
#include <gtest/gtest.h>

#include "characters/HeroController.h"
#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

using State = HeroController::State;
using testsupport::Received;

class HeroLevelOneTest : public testsupport::LevelFixture {
 protected:
  static int Count(const Received<GameStateMessage>& states, StateGame state) {
    int n = 0;
    for (const auto& m : states.All()) n += m.StateGame == state;
    return n;
  }
  // Frames until `done` holds, at most `seconds`; -1 if it never did.
  template <typename Done>
  double SecondsUntil(Done done, double seconds) {
    for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
      if (done()) return frame / 60.0;
      RunFrames(1);
    }
    return -1;
  }

  static constexpr engine::Vec2 kSpawn{-4.4f, -6.5f};  // the spawn point, on the floor
};

TEST_F(HeroLevelOneTest, BothPinsInTheTutorialOrderWalkTheHeroOverTheWaterToTheGold) {
  Received<GameStateMessage> states;
  StartNormalLevel(0);
  HeroController* hero = HeroController::Instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->gameObject().CompareTag("Hero"));
  EXPECT_TRUE(hero->IsInitHeroMove) << "initialised from the level's registry";
  EXPECT_EQ(hero->CurrentDirection, HeroController::Direction::Right) << "the spawn faces right";

  Pull("Pin1");
  RunSeconds(1.5);
  // The water is down, but the gold is still held and far out of sight.
  EXPECT_EQ(hero->CurrentState(), State::Idle);
  EXPECT_EQ(hero->CanRun, HeroMessageType::None);
  EXPECT_NEAR(hero->transform().Position().x, kSpawn.x, 0.01f);

  Pull("Pin2");
  const double toWin = SecondsUntil([&] { return Count(states, StateGame::Win) > 0; }, 25);
  ASSERT_GT(toWin, 0) << "no win; the hero is at x = " << hero->transform().Position().x;
  // The pin leaves the screen, he waits 1.5 s, walks four units at one a second and wades slower
  // through the water; the gold wins half a second after he touches it.
  EXPECT_GT(toWin, 5.5);
  EXPECT_LT(toWin, 18.0);
  EXPECT_EQ(hero->CurrentState(), State::Win);
  EXPECT_FALSE(hero->HeroHit);
  EXPECT_GT(hero->transform().Position().x, -1.0f) << "he crossed the basin";
  EXPECT_EQ(GameController::stateGame, StateGame::Win);

  RunSeconds(2);
  EXPECT_EQ(Count(states, StateGame::Win), 1);
  EXPECT_EQ(Count(states, StateGame::Lose), 0);
  EXPECT_EQ(hero->CurrentState(), State::Win);
  for (const auto& piece : Find("Gold")->Children()) {
    EXPECT_TRUE(piece->ActiveSelf()) << piece->Name() << " has burnt";
  }
}

TEST_F(HeroLevelOneTest, GoldFreedFirstBurnsInTheLavaAndLeavesTheHeroStandingSad) {
  Store().SetInt("tutorial", 2);
  DataParam::tutorial = 2;
  Received<GameStateMessage> states;
  StartNormalLevel(0);
  HeroController* hero = HeroController::Instance();
  ASSERT_NE(hero, nullptr);
  Pull("Pin2");
  ASSERT_GT(SecondsUntil([&] { return hero->CurrentState() == State::Lose; }, 6), 0);
  EXPECT_FALSE(hero->HeroHit) << "the gold burnt, not the hero";
  EXPECT_NEAR(hero->transform().Position().x, kSpawn.x, 0.01f) << "he never set off";
  EXPECT_EQ(GameController::stateGame, StateGame::Lose);
  ASSERT_GE(Count(states, StateGame::Lose), 2) << "the gold's loss, then his own";
  EXPECT_EQ(Count(states, StateGame::Win), 0);

  // The level is over: the water pin no longer moves, and nothing brings him back.
  Pull("Pin1");
  RunSeconds(4);
  EXPECT_TRUE(Find("Pin1")->ActiveSelf());
  EXPECT_EQ(hero->CurrentState(), State::Lose);
  EXPECT_NEAR(hero->transform().Position().x, kSpawn.x, 0.01f);
  EXPECT_EQ(Count(states, StateGame::Win), 0);
}

}  // namespace
}  // namespace zorvik
