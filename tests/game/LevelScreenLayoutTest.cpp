// The level screens as a finger and an eye meet them on the 1080 x 1920 screen: every button of
// every level scene, its popups' hidden ones too, is at least 120 x 120 pixels (48 dp), and every
// label of the popups reads against the card or button it sits on (contrast 4.5 or more).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "support/Contrast.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

constexpr const char* kLevelScenes[] = {"PlayGame", "GamePlayTreasure", "GamePlayMode3",
                                        "IngameMode4", "GamePlayMode5"};

class LevelScreenLayoutTest : public testsupport::LevelFixture {
 protected:
  template <typename Visit>
  void ForEachIn(const char* scene, Visit visit) {
    LoadScene(scene);
    RunFrames(2);
    engine::World::Instance().ActiveScene().ForEachObject(visit);
  }
};

TEST_F(LevelScreenLayoutTest, EveryButtonTakesAFingertip) {
  for (const char* scene : kLevelScenes) {
    int buttons = 0;
    ForEachIn(scene, [&](engine::GameObject& object) {
      if (!object.GetComponent<engine::Button>()) return;
      const auto placement = engine::PlacementOf(object);
      if (!placement) return;
      ++buttons;
      const auto bounds = placement->ScreenBounds();
      EXPECT_GE(bounds.max.x - bounds.min.x, 120 - 0.5f) << scene << ": " << object.Path();
      EXPECT_GE(bounds.max.y - bounds.min.y, 120 - 0.5f) << scene << ": " << object.Path();
    });
    EXPECT_GE(buttons, 8) << scene << " has its level buttons and popups";
  }
}

TEST_F(LevelScreenLayoutTest, PopupLabelsReadAgainstWhatTheySitOn) {
  // The lightest colour of each backdrop art (the top of a button's gradient).
  const std::map<std::string, engine::Color> backdrops = {
      {"panel_card", {1.0f, 0.957f, 0.863f, 1}},       // #fff4dc
      {"button_dark", {0.18f, 0.49f, 0.196f, 1}},      // #2e7d32
      {"button_video", {0.082f, 0.396f, 0.753f, 1}}};  // #1565c0
  for (const char* scene : kLevelScenes) {
    int labels = 0;
    ForEachIn(scene, [&](engine::GameObject& object) {
      auto* text = object.GetComponent<engine::Text>();
      if (!text || object.Path().rfind("PopupCanvas/", 0) != 0) return;
      const engine::Image* backdrop = nullptr;
      for (auto* up = object.Parent(); up && !backdrop; up = up->Parent()) {
        if (auto* image = up->GetComponent<engine::Image>(); image && !image->Sprite().empty()) {
          backdrop = image;
        }
      }
      ASSERT_NE(backdrop, nullptr) << object.Path();
      const auto known = backdrops.find(backdrop->Sprite());
      ASSERT_NE(known, backdrops.end()) << object.Path() << " sits on " << backdrop->Sprite();
      ++labels;
      EXPECT_GE(testsupport::ContrastRatio(text->GetColor(), known->second), 4.5)
          << scene << ": " << object.Path();
    });
    EXPECT_GE(labels, 6) << scene << " has at least its pause popup";
  }
}

}  // namespace
}  // namespace zorvik
