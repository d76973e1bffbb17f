// The first normal level, played headless: its two tutorial pins, swipes in both directions and
// the hero's leave to walk once the win pins are out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/view/FrameAnimator.h"
#include "level/GameController.h"
#include "level/KeyControl.h"
#include "level/MapController.h"
#include "support/Contrast.h"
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

TEST(ContrastTest, FollowsTheAccessibilityGuidelinesFormula) {
  struct Case {
    engine::Color a, b;
    double ratio;
  };
  const Case cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0},
      {{0.463f, 0.463f, 0.463f, 1}, {1, 1, 1, 1}, 4.54},  // #767676, the lightest grey on white
      {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(testsupport::ContrastRatio(c.a, c.b), c.ratio, 0.02);
    EXPECT_NEAR(testsupport::ContrastRatio(c.b, c.a), c.ratio, 0.02) << "either way round";
  }
}

TEST_F(LevelOneTest, LevelLabelReadsAgainstTheSkyBehindIt) {
  StartNormalLevel(0);
  engine::GameObject* label = Find("LevelLabel");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  // The sky runs from its top colour to its bottom one; the label may sit anywhere on it.
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const engine::Color top = engine::SceneRenderer::kDefaultBackgroundTop;
    const engine::Color bottom = engine::SceneRenderer::kDefaultBackgroundBottom;
    const engine::Color sky{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, 1};
    EXPECT_GE(testsupport::ContrastRatio(text->GetColor(), sky), 4.5) << "at " << t;
  }
}

TEST_F(LevelOneTest, PulledPinSlidesOutAndSwitchesOffOnceOffScreen) {
  StartNormalLevel(0);
  const engine::Vec2 start = Position("Pin1");
  Pull("Pin1");
  RunSeconds(0.4);
  EXPECT_TRUE(Pin("Pin1").ActiveSelf());
  EXPECT_LT(Position("Pin1").x, start.x - 1.0f);  // it slides the way its tag says: left
  EXPECT_NEAR(Position("Pin1").y, start.y, 1e-4f);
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

// The hand shows the gesture: it strokes along the pull direction of the pin it points at, and
// only along it, then jumps back to where it rests and strokes again.
TEST_F(LevelOneTest, EachTutorialHandStrokesTheWayItsPinIsPulled) {
  StartNormalLevel(0);
  struct Stroke {
    float span = 0, across = 0;
    int againstThePull = 0, jumpsBack = 0;
  };
  auto watch = [&](const char* hand, engine::Vec2 pull) {
    const engine::Vec2 first = Find(hand)->GetTransform().Position();
    engine::Vec2 previous = first;
    float least = 0, most = 0;
    Stroke stroke;
    for (int frame = 0; frame < 2 * 84; ++frame) {  // two strokes of 1.4 s
      RunFrames(1);
      const engine::Vec2 now = Find(hand)->GetTransform().Position();
      const engine::Vec2 offset = now - first;
      const float along = offset.x * pull.x + offset.y * pull.y;
      least = std::min(least, along);
      most = std::max(most, along);
      stroke.across = std::max(stroke.across, std::fabs(offset.x * pull.y - offset.y * pull.x));
      const engine::Vec2 step = now - previous;
      const float forward = step.x * pull.x + step.y * pull.y;
      if (forward < -0.5f)
        ++stroke.jumpsBack;
      else if (forward < -1e-5f)
        ++stroke.againstThePull;
      previous = now;
    }
    stroke.span = most - least;
    return stroke;
  };
  // Pin1 is pulled to the left.
  const Stroke first = watch("HandTuto1", {-1, 0});
  EXPECT_GT(first.span, 1.0f);
  EXPECT_LT(first.across, 1e-4f);
  EXPECT_EQ(first.againstThePull, 0);
  EXPECT_GE(first.jumpsBack, 1);

  Pull("Pin1");
  RunSeconds(1.5);
  ASSERT_TRUE(Find("HandTuto2")->ActiveSelf());
  // Pin2 is pulled to the right, so its hand strokes the other way.
  const Stroke second = watch("HandTuto2", {1, 0});
  EXPECT_GT(second.span, 1.0f);
  EXPECT_LT(second.across, 1e-4f);
  EXPECT_EQ(second.againstThePull, 0);
  EXPECT_GE(second.jumpsBack, 1);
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
