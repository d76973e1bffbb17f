// Popups opening and closing with their scale tweens, the panels that slide with the level
// state, and the small looping button animations.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Bootstrap.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/view/FrameAnimator.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "ui/AnimPopup.h"
#include "ui/AnimUi.h"
#include "ui/PopupExtension.h"
#include "ui/SmallAnimations.h"

namespace zorvik {
namespace {

// One fixed step of game time, so 15 frames are 0.25 s, 30 are 0.5 s and 60 are a full second in
// the counts below.
constexpr double kFrame = 1.0 / 60.0;
// Slack for scales read in the middle of a tween, where small float steps add up. Scales at a
// finished opening are compared exactly instead.
constexpr float kNear = 1e-3f;

class UiAnimTest : public ::testing::Test {
 protected:
  // The tests share one World singleton, so it is reset on both sides: nothing left by an earlier
  // test leaks in, and nothing leaks out.
  void SetUp() override { engine::World::Instance().Reset(); }
  void TearDown() override { engine::World::Instance().Reset(); }

  static engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::World::Instance().ActiveScene().CreateObject(name, parent);
  }
  // Steps the world by hand, so the result depends on the number of frames and not on how fast the
  // machine runs.
  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Instance().Tick(kFrame);
  }
  // Reads x alone, which is enough here because the popups that are run use the same end scale for
  // x and y.
  static float ScaleOf(const engine::GameObject& object) {
    return object.GetTransform().LocalScale().x;
  }
};

class UiAnimPopupTest : public UiAnimTest {
 protected:
  // A hidden popup opening over 0.5 s to full size and closing over 0.5 s to a fifth.
  engine::GameObject& MakePopup() {
    auto& popup = Make("Popup");
    auto& anim = popup.AddComponent<AnimPopup>();
    // The two records order their members differently: the opening is ease, scale, duration, while
    // the closing is scale, duration, ease. Keep that in mind when changing these initialisers.
    anim._settingsOpening = {engine::Ease::Linear, {1, 1}, 0.5f};
    anim._settingsClose = {{0.2f, 0.2f}, 0.5f, engine::Ease::Linear};
    popup.SetActive(false);
    return popup;
  }
};

// Follows one popup through a whole cycle with the time scale at 0, so progress can only come from
// unscaled time. The opening runs from 0.5 to 1 in 30 frames, and after 15 of them it stands at
// 0.5 + 0.5 * 0.5 = 0.75.
TEST_F(UiAnimPopupTest, OpensFromHalfSizeAndClosesInRealTimeWhileTheGameIsFrozen) {
  auto& popup = MakePopup();
  testsupport::Received<AnimUIMenuMassage> menu;
  engine::Time::SetTimeScale(0);

  PopupExtension::ShowPopup(popup.GetTransform(), true);
  ASSERT_EQ(menu.Count(), 1u);
  EXPECT_TRUE(menu.Last().offUI);
  EXPECT_TRUE(popup.ActiveSelf());
  // Read before a frame has run: the starting scale is set by the call itself, so the popup does
  // not flash at full size first.
  EXPECT_EQ(ScaleOf(popup), 0.5f);
  RunFrames(15);
  EXPECT_NEAR(ScaleOf(popup), 0.75f, kNear);
  RunFrames(15);
  EXPECT_EQ(ScaleOf(popup), 1);

  int closed = 0;
  bool activeWhenCalled = false;
  PopupExtension::ClosePopup(
      popup.GetTransform(),
      [&] {
        ++closed;
        activeWhenCalled = popup.ActiveSelf();
      },
      true);
  // The second menu message goes out when the closing starts, not when it ends, as no frame has
  // run since the call.
  ASSERT_EQ(menu.Count(), 2u);
  EXPECT_FALSE(menu.Last().offUI);
  EXPECT_EQ(ScaleOf(popup), 1);
  RunFrames(15);
  // Halfway from 1 down to 0.2 is 0.6. The popup must stay active until the end, or the shrinking
  // would not be seen.
  EXPECT_NEAR(ScaleOf(popup), 0.6f, kNear);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(popup.ActiveSelf());
  RunFrames(15);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(activeWhenCalled) << "the callback runs before the popup hides";
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_NEAR(ScaleOf(popup), 0.2f, kNear);

  // Opens and closes with no frame between, both without the menu flag, so the count must stay at
  // the 2 messages from before.
  PopupExtension::ShowPopup(popup.GetTransform(), false);
  PopupExtension::ClosePopup(popup.GetTransform(), nullptr, false);
  EXPECT_EQ(menu.Count(), 2u) << "no menu message without hasAnimMenu";
  RunFrames(60);
  EXPECT_FALSE(popup.ActiveSelf());
}

// A popup object without the component takes the immediate path: active state flips inside the
// call, the scale is untouched and no tween is made.
TEST_F(UiAnimPopupTest, WithoutAnimPopupItShowsAndHidesAtOnceAndSkipsTheCallback) {
  auto& popup = Make("Plain");
  popup.SetActive(false);
  PopupExtension::ShowPopup(popup.GetTransform(), false);
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(ScaleOf(popup), 1);
  bool called = false;
  PopupExtension::ClosePopup(
      popup.GetTransform(), [&] { called = true; }, false);
  EXPECT_FALSE(popup.ActiveSelf());
  // A second of frames proves that the callback is dropped and not merely late.
  RunFrames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

// The closing gets 10 of its 30 frames before the new opening begins. If it were left running, it
// would hide the popup 20 frames later, well inside the 60 frames that follow.
TEST_F(UiAnimPopupTest, AnOpeningOvertakingAClosingKeepsThePopupShown) {
  auto& popup = MakePopup();
  PopupExtension::ShowPopup(popup.GetTransform(), false);
  // Another animation of the popup's own object is not the popup's to stop.
  engine::Tween glow =
      engine::Tweens::LocalRotate(popup.GetTransform(), 360, 10, engine::RotateMode::FastBeyond360);
  RunFrames(30);
  bool closed = false;
  PopupExtension::ClosePopup(
      popup.GetTransform(), [&] { closed = true; }, false);
  RunFrames(10);
  PopupExtension::ShowPopup(popup.GetTransform(), false);
  RunFrames(60);
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(ScaleOf(popup), 1);
  // A closing that is cut short must not report that it finished.
  EXPECT_FALSE(closed);
  // The glow lasts 10 s and only 100 frames, about 1.7 s, have passed. It would be gone if the
  // popup stopped all tweens on its transform instead of just its own.
  EXPECT_TRUE(glow.IsActive());
}

// The opening needs 30 frames and is interrupted after 10; the closing then takes 6. A leftover
// opening would go on scaling for about 14 frames after the popup has hidden, and the final scale
// would not be 0.2.
TEST_F(UiAnimPopupTest, AClosingOvertakingAnOpeningHidesThePopupAtItsClosingSize) {
  auto& popup = MakePopup();
  // Closing sooner than the opening would end, so a leftover opening would show.
  popup.GetComponent<AnimPopup>()->_settingsClose.duration = 0.1f;
  auto& other = MakePopup();
  PopupExtension::ShowPopup(popup.GetTransform(), false);
  PopupExtension::ShowPopup(other.GetTransform(), false);
  RunFrames(10);
  int closed = 0;
  PopupExtension::ClosePopup(
      popup.GetTransform(), [&] { ++closed; }, false);
  // After 10 frames the opening stood near 0.67, yet the scale is 1 at once: a closing starts from
  // full size, not from wherever the opening had got to.
  EXPECT_EQ(ScaleOf(popup), 1);
  RunFrames(60);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_NEAR(ScaleOf(popup), 0.2f, kNear) << "the stopped opening no longer scales it";
  // Another popup's opening is not stopped by this one's closing.
  EXPECT_TRUE(other.ActiveSelf());
  EXPECT_EQ(ScaleOf(other), 1);
}

// Calls made on the component after Destroy must neither show the popup nor start a tween. No
// frame runs between Destroy and these calls, and the test relies on the component still being
// there to be called.
TEST_F(UiAnimPopupTest, NothingHappensOnceThePopupIsDestroyed) {
  auto& popup = MakePopup();
  auto* anim = popup.GetComponent<AnimPopup>();
  engine::Destroy(popup);
  anim->Open(true);
  anim->Close(nullptr, true);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
  // Destroyed mid-opening, the tween stops with it.
  auto& other = MakePopup();
  PopupExtension::ShowPopup(other.GetTransform(), false);
  // Only 5 of the opening's 30 frames, so the tween is certainly still running when its object
  // goes.
  RunFrames(5);
  engine::Destroy(other);
  RunFrames(60);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

// Each settings record is written in JSON as a list with one entry, its ease given by name. The x
// and y of the opening scale differ, so swapped axes would be noticed.
TEST_F(UiAnimPopupTest, SettingsAreAuthoredAsRecordsWithEaseNames) {
  // The prefab names its component by type, so the types have to be registered before it is
  // loaded.
  RegisterGameTypes();
  testsupport::TempDir assets("zorvik-popup");
  std::filesystem::create_directories(assets / "Prefab");
  std::ofstream(assets / "Prefab/Popup.json") << R"({"type": "Prefab", "root": {"name": "Popup",
    "components": [{"type": "AnimPopup", "fields": {
      "_settingsOpening": [{"ease": "OutBack", "scaleEnd": [1.2, 1.1], "duration": 0.4}],
      "_settingsClose": [{"ease": "InQuad", "scaleEnd": [0, 0], "duration": 0.1}]}}]}})";
  // The resource root is shared by the whole process, so the old one is kept and put back at the
  // end.
  const auto savedRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets.Path());
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab("Prefab/Popup", &error);
  ASSERT_TRUE(prefab) << error.ToString();
  auto* object = prefab->Instantiate(engine::World::Instance().ActiveScene(), nullptr, &error);
  ASSERT_NE(object, nullptr) << error.ToString();
  const auto* anim = object->GetComponent<AnimPopup>();
  EXPECT_EQ(anim->_settingsOpening.ease, engine::Ease::OutBack);
  EXPECT_EQ(anim->_settingsOpening.scaleEnd, (engine::Vec2{1.2f, 1.1f}));
  EXPECT_FLOAT_EQ(anim->_settingsOpening.duration, 0.4f);
  EXPECT_EQ(anim->_settingsClose.ease, engine::Ease::InQuad);
  EXPECT_FLOAT_EQ(anim->_settingsClose.duration, 0.1f);
  engine::Resources::SetRoot(savedRoot);
}

class UiAnimPanelTest : public UiAnimTest {};

// Both panels get the states of both kinds, so a panel that answered the wrong message would
// really change state and be caught. A message with true plays the Off state, one with false the
// On state.
TEST_F(UiAnimPanelTest, PanelsPlayTheirStateForTheirOwnMessage) {
  auto& normal = Make("IngamePanel");
  auto& treasure = Make("TreasurePanel");
  for (auto* panel : {&normal, &treasure}) {
    auto& animator = panel->AddComponent<engine::FrameAnimator>();
    for (const char* state :
         {"Idle", "OffUIingame", "OnUIingame", "OffUITreasure", "OnUITreasure"}) {
      animator.AddState(state, 0.5f, false);
    }
    // A known starting state lets the test tell a panel that was left alone from one that reacted.
    animator.Play("Idle");
  }
  normal.AddComponent<AnimUiNormal>();
  treasure.AddComponent<AnimUiTreasure>();
  auto state = [](engine::GameObject& panel) {
    return panel.GetComponent<engine::FrameAnimator>()->CurrentState();
  };
  auto& broker = engine::MessageBroker::Default();

  // The state is read right after Publish, with no frame between, so the panel has to react inside
  // the call.
  broker.Publish(AnimUiNormalMessage{true});
  EXPECT_EQ(state(normal), "OffUIingame");
  EXPECT_EQ(state(treasure), "Idle");
  broker.Publish(AnimUiNormalMessage{false});
  EXPECT_EQ(state(normal), "OnUIingame");
  broker.Publish(AnimUiTreasureMessage{true});
  EXPECT_EQ(state(treasure), "OffUITreasure");
  broker.Publish(AnimUiTreasureMessage{false});
  EXPECT_EQ(state(treasure), "OnUITreasure");
  EXPECT_EQ(state(normal), "OnUIingame");

  // Destroying the panel must end its subscription; otherwise the last Publish would call into an
  // object that is gone.
  engine::World::Instance().DestroyImmediate(normal);
  EXPECT_EQ(broker.SubscriberCount<AnimUiNormalMessage>(), 0u);
  broker.Publish(AnimUiNormalMessage{true});
}

class UiAnimSmallTest : public UiAnimTest {};

// The growth goes from 0 to 1 and takes 12 frames, 0.2 s, by default, so with a linear ease 6
// frames give 0.5.
TEST_F(UiAnimSmallTest, AButtonGrowsInEveryTimeItAppearsOnGameTime) {
  auto& button = Make("Button");
  // Added while inactive, so that the ease is already set when the button first appears.
  button.SetActive(false);
  auto& grow = button.AddComponent<AnimWhenOpenSomeBtn>();
  grow._ease = engine::Ease::Linear;
  button.SetActive(true);
  EXPECT_EQ(ScaleOf(button), 0);
  RunFrames(6);
  EXPECT_NEAR(ScaleOf(button), 0.5f, kNear);
  // Hidden at half size and shown again at once: the scale must go back to 0 rather than carry on
  // from 0.5.
  button.SetActive(false);
  button.SetActive(true);
  EXPECT_EQ(ScaleOf(button), 0) << "each appearance starts from nothing";
  RunFrames(12);
  EXPECT_EQ(ScaleOf(button), 1);

  button.SetActive(false);
  // Unlike the popups, this tween follows the time scale, so 30 frames at scale 0 leave it at its
  // start.
  engine::Time::SetTimeScale(0);
  button.SetActive(true);
  RunFrames(30);
  EXPECT_EQ(ScaleOf(button), 0) << "frozen with the game";
}

// The effect turns one degree a frame, a full turn in 6 s: 180 frames give 180, 150 more give 330,
// and 60 more reach 390, which reads as 30.
TEST_F(UiAnimSmallTest, RotateEffectTurnsForEverAndStartsAfreshEachTime) {
  auto& cell = Make("Cell");
  auto& glow = Make("Glow", &cell);
  cell.SetActive(false);
  auto& effect = cell.AddComponent<RotateEffect>();
  effect._eff = engine::ObjectRef(&glow);
  // A starting angle other than 0 shows that appearing resets the rotation instead of turning on
  // from 45.
  glow.GetTransform().SetRotation(45);
  cell.SetActive(true);
  EXPECT_EQ(glow.GetTransform().Rotation(), 0);
  RunFrames(180);
  EXPECT_NEAR(glow.GetTransform().Rotation(), 180, 0.01f);
  RunFrames(150);
  EXPECT_NEAR(glow.GetTransform().Rotation(), 330, 0.01f) << "a whole turn, past 180";
  RunFrames(60);
  EXPECT_NEAR(glow.GetTransform().Rotation(), 30, 0.01f) << "round again";
  cell.SetActive(false);
  // The glow holds its angle while its cell is hidden; showing the cell again starts from 0.
  RunFrames(60);
  EXPECT_NEAR(glow.GetTransform().Rotation(), 30, 0.01f);
  cell.SetActive(true);
  EXPECT_EQ(glow.GetTransform().Rotation(), 0);
  RunFrames(90);
  EXPECT_NEAR(glow.GetTransform().Rotation(), 90, 0.01f);

  auto& own = Make("OwnGlow");
  own.AddComponent<RotateEffect>();
  RunFrames(30);
  EXPECT_NEAR(own.GetTransform().Rotation(), 30, 0.01f) << "its own object when none is set";
}

// Frames 1 to 60 are the delay and frames 61 to 120 the first shake. The loop samples 58 of those,
// and the last 2 bring the button upright.
TEST_F(UiAnimSmallTest, SomeButtonWobblesAfterItsDelayEveryRound) {
  auto& button = Make("Shop");
  button.AddComponent<AnimationSomeButton>();  // 1 s shake after 1 s, for ever
  RunFrames(60);
  EXPECT_EQ(button.GetTransform().LocalRotation(), 0);
  float widest = 0;
  for (int i = 0; i < 58; ++i) {
    RunFrames(1);
    // The widest swing can fall on any frame, so the angle is sampled after each single frame.
    widest = std::max(widest, std::abs(button.GetTransform().LocalRotation()));
  }
  EXPECT_GT(widest, 1);
  EXPECT_LE(widest, 2.001f) << "no more than its strength";
  RunFrames(2);
  EXPECT_NEAR(button.GetTransform().LocalRotation(), 0, 0.05f) << "back upright at the round's end";
  // Frame 140 is 20 frames into the second round. Were the delay repeated, the button would still
  // stand at 0 here.
  RunFrames(20);
  EXPECT_NE(button.GetTransform().LocalRotation(), 0) << "the next round follows without a delay";
}

}  // namespace
}  // namespace zorvik
