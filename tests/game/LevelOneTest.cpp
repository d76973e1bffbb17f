// The first normal level, played headless: its two tutorial pins, swipes in both directions and
// the hero's leave to walk once the win pins are out.
#include <gtest/gtest.h>

#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/view/FrameAnimator.h"
#include "level/GameController.h"
#include "level/KeyControl.h"
#include "level/MapController.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

using testsupport::Received;

class LevelOneTest : public testsupport::LevelFixture {
 protected:
  engine::GameObject& Pin(const char* name) {
    engine::GameObject* pin = Find(name);
    EXPECT_NE(pin, nullptr) << name;
    return *pin;
  }
  engine::Vec2 Position(const char* name) { return Pin(name).GetTransform().Position(); }
};

TEST_F(LevelOneTest, LoadsWithItsRegistryAndLabel) {
  StartNormalLevel(0);
  auto* map = MapController::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->gameObject().Name(), "Map1-lv1");
  EXPECT_EQ(map->lstKeyWin.size(), 2u);
  EXPECT_TRUE(map->HasGold());
  EXPECT_FALSE(map->HasChest());
  auto* controller = engine::World::Instance().ActiveScene().FindComponent<GameController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->txtCurrenLevel(), "Level 1");
  EXPECT_EQ(GameController::stateGame, StateGame::Begin);
}

TEST_F(LevelOneTest, PulledPinSlidesOutAndSwitchesOffOnceOffScreen) {
  StartNormalLevel(0);
  const engine::Vec2 start = Position("Pin1");
  Pull("Pin1");
  RunSeconds(0.4);
  EXPECT_TRUE(Pin("Pin1").ActiveSelf());
  EXPECT_LT(Position("Pin1").x, start.x - 1.0f);  // it slides the way its tag says: left
  EXPECT_FLOAT_EQ(Position("Pin1").y, start.y);
  RunSeconds(1.0);
  EXPECT_FALSE(Pin("Pin1").ActiveSelf());
  // The water it held has fallen.
  EXPECT_FALSE(Pin("Pin1").GetComponent<KeyControl>()->canMove);
}

TEST_F(LevelOneTest, SwipeAgainstThePinShakesItAndLeavesItInPlace) {
  StartNormalLevel(0);
  const engine::Vec2 start = Position("Pin1");
  // Pin1 is pulled to the left; two units to the right is far more than 15 pixels the wrong way.
  Swipe(start, start + engine::Vec2{2, 0}, 0.2);
  RunSeconds(0.3);
  auto* animator = Pin("Pin1").GetComponent<engine::FrameAnimator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "keymovefalse");
  RunSeconds(1.0);
  EXPECT_TRUE(Pin("Pin1").ActiveSelf());
  EXPECT_EQ(Position("Pin1"), start);
}

TEST_F(LevelOneTest, NewPlayerCanPullOnlyTheFirstPinUntilItHasGone) {
  StartNormalLevel(0);
  Received<HeroControllerMessage> leave;
  const engine::Vec2 second = Position("Pin2");
  Pull("Pin2");
  RunSeconds(1.0);
  EXPECT_EQ(Position("Pin2"), second) << "the mask keeps the second pin out of reach";
  EXPECT_TRUE(Find("HandTuto1")->ActiveSelf());
  EXPECT_FALSE(Find("HandTuto2")->ActiveSelf());

  Pull("Pin1");
  RunSeconds(1.5);
  EXPECT_FALSE(Pin("Pin1").ActiveSelf());
  EXPECT_EQ(DataParam::tutorial, 1);
  EXPECT_FALSE(Find("HandTuto1")->ActiveSelf());
  EXPECT_TRUE(Find("HandTuto2")->ActiveSelf());
  EXPECT_EQ(leave.Count(), 0u);

  Pull("Pin2");
  RunSeconds(1.5);
  EXPECT_FALSE(Pin("Pin2").ActiveSelf());
  EXPECT_EQ(DataParam::tutorial, 2);
  EXPECT_EQ(Store().GetInt("tutorial"), 2);
  ASSERT_EQ(leave.Count(), 1u);
  EXPECT_EQ(leave.Last().type, HeroMessageType::WithdrawAllKeyMove);
  // The gold that Pin2 held has dropped to the floor.
  RunSeconds(2.0);
  for (const auto& piece : Find("Gold")->Children()) {
    EXPECT_LT(piece->GetTransform().Position().y, -4.5f) << piece->Name();
  }
}

TEST_F(LevelOneTest, PlayerWhoFinishedTheTutorialCanPullEitherPin) {
  Store().SetInt("tutorial", 2);
  DataParam::tutorial = 2;
  StartNormalLevel(0);
  Pull("Pin2");
  RunSeconds(1.5);
  EXPECT_FALSE(Pin("Pin2").ActiveSelf());
  EXPECT_FALSE(Find("HandTuto1")->ActiveSelf());
}

TEST_F(LevelOneTest, TutorialLeftHalfWayStartsOverNextTime) {
  StartNormalLevel(0);
  Pull("Pin1");
  RunSeconds(1.5);
  ASSERT_EQ(DataParam::tutorial, 1);
  // Leaving the level between the steps: the pins of the next start store 0 again.
  StartNormalLevel(0);
  EXPECT_EQ(DataParam::tutorial, 0);
  EXPECT_EQ(Store().GetInt("tutorial"), 0);
}

TEST_F(LevelOneTest, NoPinMovesOnceTheLevelIsWonOrLost) {
  for (StateGame end : {StateGame::Win, StateGame::Lose}) {
    StartNormalLevel(0);
    engine::MessageBroker::Default().Publish(GameStateMessage{end});
    const engine::Vec2 start = Position("Pin1");
    Pull("Pin1");
    RunSeconds(1.0);
    EXPECT_EQ(Position("Pin1"), start) << StateGameName(end);
  }
}

}  // namespace
}  // namespace zorvik
