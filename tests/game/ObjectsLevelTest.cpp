// Level objects played headless in small fixture levels of the "PlayGame" scene: water poured onto
// lava, gold and the chest falling into lava, and the floor reporting the prize once the win pins
// are out. Also the first real level with its water, lava and gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "game/ObjectsFixture.h"
#include "level/GameController.h"
#include "level/GameplayController.h"
#include "level/LevelLoading.h"
#include "objects/ChestControl.h"
#include "objects/GoldCollison.h"
#include "objects/WaterCollison.h"
#include "support/MixMeter.h"

namespace zorvik::objects_test {
namespace {

using testsupport::Received;

class ObjectsLevelTest : public ObjectsLevelFixture {
 protected:
  static int ActiveParticles(engine::GameObject* emitterObject) {
    auto* emitter = emitterObject ? emitterObject->GetComponent<engine::LiquidEmitter>() : nullptr;
    if (!emitter) return -1;
    const auto particles = emitter->Particles();
    return static_cast<int>(std::count_if(particles.begin(), particles.end(),
                                          [](auto* p) { return p->ActiveInHierarchy(); }));
  }
  static int Loses(const Received<GameStateMessage>& states) {
    return static_cast<int>(std::count_if(states.All().begin(), states.All().end(),
                                          [](auto& m) { return m.StateGame == StateGame::Lose; }));
  }
};

TEST_F(ObjectsLevelTest, WaterPouredOntoLavaTurnsBothToStoneThatKeepsThemApart) {
  StartFixtureLevel("WaterOnLava");
  Received<GameStateMessage> states;
  engine::GameObject* water = Find("Water");
  engine::GameObject* lava = Find("Lava");
  ASSERT_EQ(ActiveParticles(water), 150);
  ASSERT_EQ(ActiveParticles(lava), 150);
  for (auto* p : water->GetComponent<engine::LiquidEmitter>()->Particles()) {
    ASSERT_NE(p->GetComponent<WaterCollison>(), nullptr) << "every water particle reacts";
  }
  EXPECT_EQ(Pooled("Stone", false), 0) << "nothing meets while the pin holds the water";

  Pull("PinWater");
  RunSeconds(5);
  const int waterGone = 150 - ActiveParticles(water);
  const int lavaGone = 150 - ActiveParticles(lava);
  EXPECT_GT(waterGone, 10);
  // One stone for each particle of every meeting, no more, however many touched in one step.
  EXPECT_EQ(waterGone, lavaGone);
  EXPECT_EQ(Pooled("Stone"), waterGone + lavaGone);
  EXPECT_EQ(Pooled("Stone", false), Pooled("Stone")) << "stones stay in the level";
  EXPECT_EQ(Pooled("ParticleStone"), 0) << "the puffs have hidden themselves";
  EXPECT_GE(Pooled("ParticleStone", false), 1);

  // The stone crust keeps the rest of the water off the lava.
  EXPECT_GT(ActiveParticles(water), 0);
  EXPECT_GT(ActiveParticles(lava), 0);
  const int stones = Pooled("Stone");
  RunSeconds(3);
  EXPECT_EQ(Pooled("Stone"), stones);
  EXPECT_EQ(Loses(states), 0);
}

TEST_F(ObjectsLevelTest, TheMixDoesNotClipWhileWaterMeetsLava) {
  // The loudest moment of a level: a hundred and more meetings, some heard, over the music.
  StartFixtureLevel("WaterOnLava");
  testsupport::MixMeter meter;
  Pull("PinWater");
  for (int frame = 0; frame < 5 * 60; ++frame) {
    RunFrames(1);
    meter.Listen();
  }
  EXPECT_GT(Sounds("LavaXwater"), 3) << "meetings were heard";
  const auto mix = meter.Mix();
  EXPECT_GT(mix.peak, 0.1) << "something sounded";
  EXPECT_LT(mix.peak, 1.0);
  EXPECT_EQ(mix.clipped, 0);
}

TEST_F(ObjectsLevelTest, GoldFallingIntoLavaLosesTheLevelOnceAndBurns) {
  // Pulled at once the gold is in the lava within its quiet first 1.5 s; later it loses the same.
  for (double wait : {0.0, 2.0}) {
    SCOPED_TRACE(wait);
    StartFixtureLevel("GoldIntoLava");
    Received<GameStateMessage> states;
    Received<AnimUiTreasureMessage> treasureUi;
    engine::GameObject* gold = Find("gold");
    ASSERT_NE(gold, nullptr);
    RunSeconds(wait);
    EXPECT_EQ(gold->GetComponent<GoldCollison>()->delayComplete, wait > 1.5);
    EXPECT_EQ(gold->GetComponent<GoldCollison>()->RewardType(), RewardType::Gold);
    Pull("PinGold");
    RunSeconds(3);
    EXPECT_FALSE(gold->ActiveSelf());
    ASSERT_EQ(states.Count(), 1u);
    EXPECT_EQ(states.Last().StateGame, StateGame::Lose);
    ASSERT_EQ(treasureUi.Count(), 1u);
    EXPECT_TRUE(treasureUi.Last().offUI);
    EXPECT_EQ(GameController::stateGame, StateGame::Lose);
    EXPECT_EQ(Pooled("ParticleStone", false), 1) << "one puff where it burnt";
    if (wait == 0) {
      EXPECT_EQ(Sounds("CoinsDrop"), 0) << "burnt in its quiet start, unheard";
    }

    // The controller keeps the loss.
    engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Win});
    EXPECT_EQ(GameController::stateGame, StateGame::Lose);
  }
}

TEST_F(ObjectsLevelTest, ChestFallingIntoLavaLosesOnlyWhileTheLevelIsOpen) {
  for (bool wonFirst : {false, true}) {
    SCOPED_TRACE(wonFirst ? "won first" : "still open");
    StartFixtureLevel("ChestIntoLava");
    engine::GameObject* chest = Find("chest");
    ASSERT_NE(chest, nullptr);
    auto* control = chest->GetComponent<ChestControl>();
    RunSeconds(0.2);
    EXPECT_EQ(control->RewardType(), RewardType::BigGold);
    EXPECT_EQ(chest->Tag(), "Untagged");
    Received<GameStateMessage> states;
    Pull("PinChest");
    int fallingFrames = 0;
    for (int frame = 0; frame < 180; ++frame) {
      RunFrames(1);
      if (!chest->CompareTag("StoneDrop")) continue;
      // Won while it falls: the pins stop once the level is over, so not any earlier.
      if (wonFirst && fallingFrames == 0) {
        engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Win});
      }
      ++fallingFrames;
    }
    EXPECT_GT(fallingFrames, 0) << "leaving the pin it is a falling chest";
    EXPECT_EQ(chest->Tag(), "Untagged") << "landed";
    EXPECT_LT(chest->GetTransform().Position().y, -5.5f) << "it lies in the lava";
    EXPECT_EQ(Loses(states), wonFirst ? 0 : 1);
    EXPECT_EQ(control->isDie, !wonFirst);
    EXPECT_EQ(GameController::stateGame, wonFirst ? StateGame::Win : StateGame::Lose);
  }
}

TEST_F(ObjectsLevelTest, TreasureLevelAfterANormalWinStillLosesItsChestToTheLava) {
  // The first normal level won through its pins, then, in the same run, a treasure level whose
  // chest falls into lava.
  UseFixtureLevel("ChestIntoLava", TreasureLevelPath(0));
  StartNormalLevel(0);
  Pull("Pin1");
  RunSeconds(1.5);
  Pull("Pin2");
  Received<GameStateMessage> states;
  for (int frame = 0; frame < 25 * 60 && GameController::stateGame != StateGame::Win; ++frame) {
    RunFrames(1);
  }
  ASSERT_EQ(GameController::stateGame, StateGame::Win) << "the normal level was not won";

  Data().ModeTreasure().CurrentLvl().SetValue(0);
  Data().SetModeGame(Data().ModeTreasure());
  LoadScene("GamePlayTreasure");
  RunSeconds(0.5);
  EXPECT_EQ(GameController::stateGame, StateGame::Begin);
  auto* controller = engine::World::Instance().ActiveScene().FindComponent<GameplayController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(Find("chest"), nullptr);
  Pull("PinChest");
  RunSeconds(3);
  EXPECT_EQ(controller->State(), StateGame::Lose);
  EXPECT_EQ(GameController::stateGame, StateGame::Lose);
  EXPECT_TRUE(Find("chest")->GetComponent<ChestControl>()->isDie);
}

TEST_F(ObjectsLevelTest, FloorReportsThePrizeOnlyAfterTheLastWinPinAndOnlyForGoldOrChest) {
  struct Case {
    const char* name;
    std::vector<const char*> pulls;  // one after the other, each gone before the next
    bool prize;
  };
  const Case cases[] = {
      {"gold lands while the win pin is in", {"PinGold"}, false},
      {"gold lands after the win pin has gone", {"PinWin", "PinGold"}, true},
      {"a piece named gold7 lands after it", {"PinWin", "PinNamed"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureLevel("GoldOnGround");
    Received<HeroControllerMessage> hero;
    for (const char* pin : c.pulls) {
      Pull(pin);
      RunSeconds(1.5);
      ASSERT_FALSE(Find(pin)->ActiveSelf()) << pin;
    }
    RunSeconds(2);
    for (const char* gold : {"gold", "gold7"}) {
      ASSERT_TRUE(Find(gold)->ActiveSelf()) << gold;
    }
    const auto& all = hero.All();
    const bool prize = std::any_of(all.begin(), all.end(), [](const HeroControllerMessage& m) {
      return m.type == HeroMessageType::PrizeOnGround;
    });
    EXPECT_EQ(prize, c.prize);
  }
}

TEST_F(ObjectsLevelTest, FirstLevelsWaterCoversTheLavaAndTheGoldLandsSafely) {
  StartNormalLevel(0);
  Received<GameStateMessage> states;
  Pull("Pin1");
  RunSeconds(2.5);
  EXPECT_GT(Pooled("Stone"), 0) << "the water has met the lava";
  Pull("Pin2");
  RunSeconds(5);
  EXPECT_EQ(Loses(states), 0);
  for (const auto& piece : Find("Gold")->Children()) {
    EXPECT_TRUE(piece->ActiveSelf()) << piece->Name() << " has burnt";
  }
}

}  // namespace
}  // namespace zorvik::objects_test
