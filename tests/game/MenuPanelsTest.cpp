// The main menu's panels played headless in this process: the main buttons slide away while a
// panel is open and come back, and the settings panel closes once however often its close
// button is pressed.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/view/Rect.h"
#include "services/TrackingManager.h"
#include "support/LevelFixture.h"
#include "ui/MenuController.h"

namespace zorvik {
namespace {

class MenuPanelsTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadScene("MainMenu");
    RunFrames(2);
  }
  float MainButtonsY() { return Find("MainUI")->GetTransform().LocalPosition().y; }
  long Logged(const char* value) {
    const auto& events = TrackingManager::Instance()->Events();
    return std::count_if(events.begin(), events.end(),
                         [&](const TrackingManager::Event& e) { return e.value == value; });
  }
};

TEST_F(MenuPanelsTest, SettingsSlidesTheMainButtonsAwayAndClosesOnce) {
  engine::GameObject* panel = Find("SettingPanel");
  Press("BtnSetting");
  RunSeconds(0.4);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_LT(MainButtonsY(), -1900) << "the main buttons are off the screen";

  ASSERT_NE(MenuController::mc, nullptr);
  MenuController::mc->ExitSetting();
  MenuController::mc->ExitSetting();
  RunFrames(1);
  EXPECT_EQ(Logged("click_off"), 1) << "the second press while closing does nothing";
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel plays its closing first";
  EXPECT_FALSE(Find("BtnMusic")->GetComponent<engine::Button>()->Interactable())
      << "a closing panel takes no presses";

  RunSeconds(0.35);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_NEAR(MainButtonsY(), 0, 1) << "the main buttons are back";
  // It opens again with working switches.
  Press("BtnSetting");
  RunSeconds(0.4);
  EXPECT_TRUE(Find("BtnMusic")->GetComponent<engine::Button>()->Interactable());
}

TEST_F(MenuPanelsTest, TheHeartBadgeShowsTheHeartsAndTheCountdownOnlyWhenOneIsComing) {
  struct Case {
    int hearts;
    const char* count;
    bool full;
  };
  for (const Case& c : {Case{3, "3", true}, Case{1, "1", false}, Case{-1, "0", false}}) {
    SCOPED_TRACE(c.hearts);
    Data().Heart().SetValue(c.hearts);
    RunSeconds(1.1);  // the countdown label follows on its next tick
    EXPECT_EQ(Find("TxtHearts")->GetComponent<engine::Text>()->GetText(), c.count);
    EXPECT_EQ(Find("TxtFull")->ActiveSelf(), c.full);
    EXPECT_EQ(Find("TxtTime")->ActiveSelf(), !c.full);
  }
}

TEST_F(MenuPanelsTest, PlayWithoutHeartsKeepsTheMenuAndOpensTheNoHeartsPanel) {
  Data().Heart().SetValue(0);
  bool answer = true;
  EXPECT_FALSE(MenuController::mc->CheckPlayTreasure([&](bool canPlay) { answer = canPlay; }));
  EXPECT_FALSE(answer);
  EXPECT_TRUE(Find("HeartPanel")->ActiveSelf());
  Data().Heart().SetValue(1);
  EXPECT_TRUE(MenuController::mc->CheckPlayTreasure());
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// Every button of the menu, its panels, notices and level lists (with their cells built), and
// of the level screen's unlock notices, is at least 120 x 120 pixels of the 1080 x 1920 screen.
TEST_F(MenuPanelsTest, EveryButtonIsBigEnoughForAFinger) {
  for (ModeGameplayType mode :
       {ModeGameplayType::Normal, ModeGameplayType::Treasure, ModeGameplayType::Mode3,
        ModeGameplayType::Mode4, ModeGameplayType::Mode5}) {
    engine::MessageBroker::Default().Publish(
        SelectMapPopupMessage{SelectMapMessageType::Open, mode});
  }
  RunSeconds(0.5);
  int checked = 0;
  auto checkScene = [&checked] {
    engine::World::Instance().ActiveScene().ForEachObject([&checked](engine::GameObject& object) {
      if (!object.GetComponent<engine::Button>()) return;
      const auto placement = engine::PlacementOf(object);
      ASSERT_TRUE(placement) << object.Path();
      const engine::Rect box = placement->ScreenBounds();
      EXPECT_GE(box.Size().x, 120 - 0.5f) << object.Path();
      EXPECT_GE(box.Size().y, 120 - 0.5f) << object.Path();
      ++checked;
    });
  };
  checkScene();
  EXPECT_GT(checked, 100) << "the level lists' cells are among them";
  LoadScene("PlayGame");
  RunFrames(2);
  checked = 0;
  checkScene();
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace zorvik
