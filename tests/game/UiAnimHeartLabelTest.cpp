// The heart displays and progress labels written into interface texts and bars.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "support/GameFixture.h"
#include "ui/HeartDisplays.h"
#include "ui/ProgressLabelViews.h"

namespace zorvik {
namespace {

// The displays are put on bare objects in the active scene and wired by hand. Tests then change
// the heart count, the countdown or the level in Data() and read the text, the bar value or the
// active flag, mostly without running a frame, because the displays follow the values as they
// change.
class UiAnimHeartLabelTest : public testsupport::GameFixture {
 protected:
  static engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::World::Instance().ActiveScene().CreateObject(name, parent);
  }
  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Instance().Tick(1.0 / 60.0);
  }
  // The reference shares ownership with the pointer that already holds the component, so the
  // component must be owned by a shared_ptr. The cast is unchecked; it holds because T is deduced
  // from the argument.
  template <typename T>
  static engine::ComponentRef<T> RefTo(T& component) {
    return engine::ComponentRef<T>(std::static_pointer_cast<T>(component.shared_from_this()));
  }
  // A bar for up to three hearts.
  static engine::Slider& MakeBar(engine::GameObject& object) {
    auto& bar = object.AddComponent<engine::Slider>();
    // With a maximum of 3 the bar's value is the heart count itself, so tests compare the two
    // directly.
    bar.SetMaxValue(3);
    return bar;
  }
};

TEST_F(UiAnimHeartLabelTest, HeartCountShowsInFiguresOnlyAboveThree) {
  struct Case {
    int hearts;
    bool shown;
  };
  // The order matters: going from 4 to 3 hides the figure, 0 keeps it hidden and 999 has to bring
  // it back.
  const Case cases[] = {{4, true}, {3, false}, {0, false}, {999, true}, {4, true}};
  auto& holder = Make("MoreHearts");
  auto& label = Make("Count", &holder);
  auto& text = label.AddComponent<engine::Text>();
  auto& display = Make("Display");
  // The object is inactive while _text is set, so the component does not start work before it has
  // its label.
  display.SetActive(false);
  display.AddComponent<AmountHeartTxt>()._text = RefTo(text);
  display.SetActive(true);
  for (const auto& c : cases) {
    Data().Heart().SetValue(c.hearts);
    // It is the parent of the text that is hidden, and the text is still written while hidden.
    EXPECT_EQ(holder.ActiveSelf(), c.shown) << c.hearts;
    EXPECT_EQ(text.GetText(), std::to_string(c.hearts));
  }
}

TEST_F(UiAnimHeartLabelTest, CountdownLabelShowsTheTimeAndHidesAboveTwoHearts) {
  Data().Heart().SetValue(2);
  auto& label = Make("Countdown");
  auto& text = label.AddComponent<engine::Text>();
  auto& countdown = label.AddComponent<TimeHeartTxt>();
  countdown.txtTimeCD = RefTo(text);
  auto& cd = Data().TimeHeartController().TimeCd();
  // The component's first frame has to pass before values are sent to it.
  RunFrames(1);
  cd.SetValue(75);
  EXPECT_EQ(text.GetText(), "+1 Live in 01:15");
  EXPECT_TRUE(label.ActiveSelf());
  cd.SetValue(900);
  EXPECT_EQ(text.GetText(), "+1 Live in 15:00");
  Data().Heart().SetValue(3);  // stops the countdown, which sets it to 900 again
  // 899 differs from the 900 already there, so it arrives as a change. With three hearts the label
  // hides and keeps its old text instead of showing 14:59.
  cd.SetValue(899);
  EXPECT_FALSE(label.ActiveSelf());
  EXPECT_EQ(text.GetText(), "+1 Live in 15:00");
  Data().Heart().SetValue(1);
  cd.SetValue(120);
  EXPECT_TRUE(label.ActiveSelf()) << "shown again when a value arrives with fewer hearts";
  EXPECT_EQ(text.GetText(), "+1 Live in 02:00");

  // Without a label it only shows and hides.
  auto& bare = Make("Bare");
  bare.AddComponent<TimeHeartTxt>();
  RunFrames(1);
  cd.SetValue(60);
  EXPECT_TRUE(bare.ActiveSelf());
}

TEST_F(UiAnimHeartLabelTest, HeartBarsFollowTheCount) {
  Data().Heart().SetValue(1);
  auto& panel = Make("Hearts");
  auto& bar = MakeBar(Make("Bar", &panel));
  auto& text = Make("Time", &panel).AddComponent<engine::Text>();
  auto& timeHeart = panel.AddComponent<TimeHeart>();
  // These can be set after the component is added, because TimeHeart does not fill the bar until
  // its first frame.
  timeHeart.slCountTurn = RefTo(bar);
  timeHeart.txtTimeCD = RefTo(text);
  EXPECT_EQ(bar.Value(), 0) << "nothing before its first frame";
  RunFrames(1);
  EXPECT_EQ(bar.Value(), 1);
  Data().TimeHeartController().TimeCd().SetValue(75);
  EXPECT_EQ(text.GetText(), "+1 Live in 01:15");

  auto& lose = Make("LosePanel");
  // ShowHeartLose works on the slider of its own object and reads it on creation, so the bar has
  // to be added first.
  auto& ownBar = MakeBar(lose);
  lose.AddComponent<ShowHeartLose>();
  EXPECT_EQ(ownBar.Value(), 1) << "its own bar, from when it is created";
  Data().Heart().SetValue(2);
  // No frame runs in between: both bars take the new count as soon as it is set.
  EXPECT_EQ(bar.Value(), 2);
  EXPECT_EQ(ownBar.Value(), 2);
}

TEST_F(UiAnimHeartLabelTest, ProgressLabelsWriteTheirTexts) {
  // The stored level counts from zero and the label from one, so 11 is shown as Level 12.
  Data().HighestLvlNormal().SetValue(11);
  // The component's type depends on the lambda's auto parameter, which is why the call needs the
  // word template.
  auto label = [](auto& component) -> std::string {
    return component.gameObject().template GetComponent<engine::Text>()->GetText();
  };
  auto& level = Make("Level");
  // Kept inactive until the suffix is set, so that the first text written already contains it.
  level.SetActive(false);
  level.AddComponent<engine::Text>();
  level.AddComponent<UpdateCurrentLv>().suffix = " >";
  level.SetActive(true);
  EXPECT_EQ(label(*level.GetComponent<UpdateCurrentLv>()), "Level 12 >");
  Data().HighestLvlNormal().SetValue(12);
  EXPECT_EQ(label(*level.GetComponent<UpdateCurrentLv>()), "Level 13 >");

  // The Text goes on first, because these labels write as soon as they are added and are read back
  // without a frame.
  auto make = [](const char* name) -> engine::GameObject& {
    auto& object = Make(name);
    object.AddComponent<engine::Text>();
    return object;
  };
  EXPECT_EQ(label(make("Treasure").AddComponent<UpdateLevelUnlockTreasureMode>()), "LEVEL 30");
  EXPECT_EQ(label(make("Mode3").AddComponent<UpdateLevelUnlockMode3>()), "LEVEL 45");
  EXPECT_EQ(label(make("Mode5").AddComponent<UpdateLevelUnlockMode5>()), "LEVEL 52");
  EXPECT_EQ(label(make("Mode4").AddComponent<UpdateLevelUnlockMode4>()),
            "You need 6000 coins and pass level 160 normal mode");

  // A label on an object without a Text logs a message and carries on. The capture has to exist
  // before the component is added.
  testsupport::LogCapture log;
  Make("NoText").AddComponent<UpdateLevelUnlockMode3>();
  EXPECT_TRUE(log.Contains("no Text"));
}

}  // namespace
}  // namespace zorvik
