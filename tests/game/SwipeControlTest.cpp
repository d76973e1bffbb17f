// Swipe input on pins built in code: which gestures pull a pin, and when input is paused.
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/view/Camera.h"
#include "engine/view/FrameAnimator.h"
#include "engine/view/Renderer.h"
#include "level/KeyControl.h"
#include "level/SwipeControl.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

// Pins, camera and control are built in code, so no level has to be loaded. A test drives
// engine::Input and runs frames, then reads the verdict from the pin itself: canMove on its
// KeyControl, and the state its FrameAnimator is in.
class SwipeControlTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    auto& scene = engine::World::Instance().ActiveScene();
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    swipe_ = &scene.CreateObject("Swipe").AddComponent<SwipeControl>();
  }

  // A pin of the given tag at the centre of the screen, as the level prefab builds it.
  engine::GameObject& MakePin(const std::string& tag) {
    auto& pin = engine::World::Instance().ActiveScene().CreateObject("Pin");
    pin.SetTag(tag);
    pin.SetLayer(Layer::Pin);
    pin.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Kinematic);
    pin.AddComponent<engine::BoxCollider2D>().SetTrigger(true);
    pin.AddComponent<engine::SpriteRenderer>();
    auto& animator = pin.AddComponent<engine::FrameAnimator>();
    // The names must match those the tests expect back: keyhold while the pin is held,
    // keymovefalse after a refused gesture, keyidle after an accepted one.
    for (const char* state : {"keyidle", "keyhold", "keymovefalse"})
      animator.AddState(state, 0.5f, false);
    pin.AddComponent<KeyControl>();
    RunFrames(2);  // the collider is in the world after a step
    return pin;
  }

  // A press at `from` and a release at `to`, in screen pixels, a few frames apart.
  void Gesture(engine::Vec2 from, engine::Vec2 to) {
    // A frame runs after each pointer change, so press, move and release are seen in separate
    // frames. The move goes to the midpoint: a swipe from (540, 960) to (540, 1260) passes (540,
    // 1110).
    auto& pointer = engine::Input::Instance();
    pointer.Press(from);
    RunFrames(1);
    pointer.Move((from + to) * 0.5f);
    RunFrames(1);
    pointer.Release(to);
    RunFrames(1);
  }

  static constexpr engine::Vec2 kCentre{540, 960};
  SwipeControl* swipe_ = nullptr;
};

// Only the movement along the pin's own axis and against its pull counts, and the limit is
// inclusive: KeyTop moved by y = -15 still pulls, y = -16 does not. KeyBottom mirrors this on y,
// KeyRight and KeyLeft on x.
TEST_F(SwipeControlTest, GestureIsAcceptedUnlessItGoesFifteenPixelsAgainstThePin) {
  struct Case {
    const char* tag;
    engine::Vec2 move;
    bool pulls;
  };
  const Case cases[] = {
      {"KeyTop", {0, 0}, true},  // a tap pulls
      {"KeyTop", {0, 300}, true},    {"KeyTop", {0, -15}, true},    {"KeyTop", {0, -16}, false},
      {"KeyTop", {300, -10}, true},  // sideways does not count
      {"KeyBottom", {0, 15}, true},  {"KeyBottom", {0, 16}, false}, {"KeyRight", {-15, 0}, true},
      {"KeyRight", {-16, 0}, false}, {"KeyLeft", {15, 0}, true},    {"KeyLeft", {16, 0}, false},
  };
  for (const auto& c : cases) {
    // A new pin for each case, since canMove and the animation state would carry over. It is
    // destroyed at the end of the pass, or the next pin would overlap it at the centre and the
    // press could find the old one.
    auto& pin = MakePin(c.tag);
    auto* key = pin.GetComponent<KeyControl>();
    Gesture(kCentre, kCentre + c.move);
    EXPECT_EQ(key->canMove, c.pulls) << c.tag << " " << c.move.x << "," << c.move.y;
    EXPECT_EQ(pin.GetComponent<engine::FrameAnimator>()->CurrentState(),
              c.pulls ? "keyidle" : "keymovefalse")
        << c.tag;
    EXPECT_TRUE(swipe_->isSwipe);
    engine::World::Instance().DestroyImmediate(pin);
  }
}

// A press that misses leaves Hit() null, and the release over the pin does not search again.
TEST_F(SwipeControlTest, OnlyTheTouchStartFindsThePin) {
  auto& pin = MakePin("KeyTop");
  // Starts beside the pin and ends on it.
  Gesture({100, 200}, kCentre);
  EXPECT_FALSE(pin.GetComponent<KeyControl>()->canMove);
  EXPECT_EQ(swipe_->Hit(), nullptr);
}

TEST_F(SwipeControlTest, HoldingAPinPlaysKeyhold) {
  auto& pin = MakePin("KeyRight");
  engine::Input::Instance().Press(kCentre);
  // No release is sent, so the gesture stays open and no verdict is due yet.
  RunFrames(3);
  EXPECT_EQ(pin.GetComponent<engine::FrameAnimator>()->CurrentState(), "keyhold");
}

TEST_F(SwipeControlTest, PausedInputIgnoresTheReleaseAndResumesOnBegin) {
  auto& pin = MakePin("KeyTop");
  auto* key = pin.GetComponent<KeyControl>();
  auto& broker = engine::MessageBroker::Default();
  auto& pointer = engine::Input::Instance();
  pointer.Press(kCentre);
  RunFrames(1);
  // The pause falls between press and release, so the gesture is left half done. isSwipe stays
  // true throughout, so it cannot be used to tell whether input is paused.
  broker.Publish(GameStateMessage{StateGame::Pause});
  pointer.Release(kCentre);
  RunFrames(1);
  EXPECT_TRUE(swipe_->isSwipe);
  broker.Publish(GameStateMessage{StateGame::Begin});
  RunFrames(2);
  EXPECT_FALSE(key->canMove) << "the release during the pause is never evaluated";

  // A complete new tap shows that the dropped gesture leaves neither the control nor the pin
  // blocked.
  Gesture(kCentre, kCentre);
  EXPECT_TRUE(key->canMove);
}

// A tap pulls either tag, so the outcome depends only on which pin is found. Both lie at the same
// spot, and the sorting order of 3 puts the second in front.
TEST_F(SwipeControlTest, FrontmostColliderWinsWhereSeveralOverlap) {
  auto& back = MakePin("KeyTop");
  auto& front = MakePin("KeyBottom");
  front.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(3);
  Gesture(kCentre, kCentre);
  EXPECT_TRUE(front.GetComponent<KeyControl>()->canMove);
  EXPECT_FALSE(back.GetComponent<KeyControl>()->canMove);
}

}  // namespace
}  // namespace zorvik
