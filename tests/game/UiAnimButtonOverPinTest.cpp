// The interface takes the pointer before the level: a tap on a button over a pin clicks the
// button and leaves the pin, and input scripts press buttons by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputPlayer.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/view/Camera.h"
#include "engine/view/FrameAnimator.h"
#include "engine/view/Renderer.h"
#include "level/KeyControl.h"
#include "level/SwipeControl.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

class UiAnimButtonOverPinTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    auto& scene = engine::World::Instance().ActiveScene();
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    scene.CreateObject("Swipe").AddComponent<SwipeControl>();
    // A pin at the centre of the screen, pulled upwards.
    pin_ = &scene.CreateObject("Pin");
    pin_->SetTag(std::string(KeyControl::kTagTop));
    pin_->SetLayer(Layer::Pin);
    pin_->AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Kinematic);
    pin_->AddComponent<engine::BoxCollider2D>().SetTrigger(true);
    pin_->AddComponent<engine::SpriteRenderer>();
    auto& animator = pin_->AddComponent<engine::FrameAnimator>();
    for (const char* state : {"keyidle", "keyhold", "keymovefalse"}) {
      animator.AddState(state, 0.5f, false);
    }
    pin_->AddComponent<KeyControl>();
    // A 200 x 200 button over it.
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& widget = scene.CreateObject("BtnSetting", &canvas);
    widget.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    widget.AddComponent<engine::Image>();
    button_ = &widget.AddComponent<engine::Button>();
    clicks_ = button_->OnClick().AddListener([this] { ++clicked_; });
    RunFrames(2);  // the collider is in the world after a step
  }

  bool Pulled() const { return pin_->GetComponent<KeyControl>()->canMove; }

  void TapScreen(engine::Vec2 screen) {
    engine::Input::Instance().Press(screen);
    RunFrames(1);
    engine::Input::Instance().Release(screen);
    RunFrames(1);
  }

  // Plays `actions` through an input player, as a headless run does.
  void Play(std::vector<InputAction> actions, int frames) {
    InputPlayer player(std::move(actions));
    for (int i = 0; i < frames; ++i) {
      player.BeforeFrame(i / 60.0, 60);
      RunFrames(1);
    }
  }

  static constexpr engine::Vec2 kCentre{540, 960};
  engine::GameObject* pin_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::Disposable clicks_;
  int clicked_ = 0;
};

TEST_F(UiAnimButtonOverPinTest, ATapOnTheButtonDoesNotPullThePinBeneath) {
  TapScreen(kCentre);
  EXPECT_EQ(clicked_, 1);
  EXPECT_FALSE(Pulled());

  // A swipe that starts on the button and ends beside it is the button's too.
  engine::Input::Instance().Press(kCentre);
  RunFrames(1);
  engine::Input::Instance().Move(kCentre + engine::Vec2{0, 300});
  RunFrames(1);
  engine::Input::Instance().Release(kCentre + engine::Vec2{0, 300});
  RunFrames(1);
  EXPECT_FALSE(Pulled());
  EXPECT_EQ(clicked_, 1);
}

TEST_F(UiAnimButtonOverPinTest, AGreyedOutButtonLetsTheTapThroughToThePin) {
  button_->SetInteractable(false);
  TapScreen(kCentre);
  EXPECT_EQ(clicked_, 0);
  EXPECT_TRUE(Pulled());
}

TEST_F(UiAnimButtonOverPinTest, InputScriptsPressButtonsByName) {
  // Moved off the pin: the scripted press lands on the button wherever it is.
  button_->transform().SetLocalPosition({0, 600});
  InputAction press;
  press.kind = InputAction::Kind::Press;
  press.name = "BtnSetting";
  press.seconds = 1.0 / 60;
  Play({press}, 4);
  EXPECT_EQ(clicked_, 1);
  EXPECT_FALSE(Pulled());

  // A press waits for its button: greyed out for two seconds, then pressed. One that never
  // appears, or stays greyed out, is given up after ten seconds with a warning.
  testsupport::LogCapture log;
  InputAction missing = press;
  missing.name = "BtnNothing";
  missing.line = 7;
  button_->SetInteractable(false);
  {
    InputPlayer player({missing, press});
    for (int i = 0; i < 11 * 60; ++i) {
      if (i == 120) {
        EXPECT_EQ(clicked_, 1);
        button_->SetInteractable(true);
      }
      player.BeforeFrame(i / 60.0, 60);
      RunFrames(1);
    }
    EXPECT_TRUE(player.Done());
  }
  EXPECT_EQ(clicked_, 2);
  EXPECT_TRUE(log.Contains("input line 7: no button named BtnNothing to press within 10 s"));
  button_->SetInteractable(false);
  Play({press}, 11 * 60);
  EXPECT_TRUE(log.Contains("no visible, interactable button BtnSetting"));
  EXPECT_EQ(clicked_, 2);
}

TEST_F(UiAnimButtonOverPinTest, APressByPathOrByAnAmbiguousNameTakesTheButtonInFront) {
  // A popup drawn over the first button holds a second button of the same name.
  auto& scene = engine::World::Instance().ActiveScene();
  auto& popup = scene.CreateObject("Popup", scene.Find("Canvas"));
  popup.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
  auto& inner = scene.CreateObject("BtnSetting", &popup);
  inner.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
  inner.AddComponent<engine::Image>();
  int innerClicks = 0;
  auto listener =
      inner.AddComponent<engine::Button>().OnClick().AddListener([&] { ++innerClicks; });
  button_->transform().SetLocalPosition({0, 600});

  testsupport::LogCapture log;
  InputAction press;
  press.kind = InputAction::Kind::Press;
  press.name = "BtnSetting";
  press.seconds = 1.0 / 60;
  Play({press}, 4);
  EXPECT_EQ(innerClicks, 1);
  EXPECT_EQ(clicked_, 0);
  EXPECT_TRUE(log.Contains("names Canvas/BtnSetting and Canvas/Popup/BtnSetting"));

  // A path names one of them whatever is in front; a path's tail must end at a name.
  for (const char* path : {"Canvas/BtnSetting", "anvas/BtnSetting"}) {
    press.name = path;
    Play({press}, 4);
  }
  EXPECT_EQ(clicked_, 1);
  EXPECT_EQ(innerClicks, 1);
  press.name = "Popup/BtnSetting";
  Play({press}, 4);
  EXPECT_EQ(innerClicks, 2);
}

}  // namespace
}  // namespace zorvik
