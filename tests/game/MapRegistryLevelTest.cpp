// The level registry's second win list and its wall check, in whole fixture levels played
// headless (tests/assets/ObjectLevels/WinList*, DetectChildWalls): a second list whose pins are
// all out gives the hero leave to go for the reward on its own, and the authoring check names
// every child "wall" that is not on the rope layer.
#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <optional>
#include <string>

#include "characters/HeroController.h"
#include "game/ObjectsFixture.h"
#include "level/MapController.h"

namespace zorvik::objects_test {
namespace {

using MapRegistryLevelTest = ObjectsLevelFixture;

TEST_F(MapRegistryLevelTest, ASecondWinListGivesLeaveOnItsOwn) {
  // PinA and PinB are the win list; the second list, where there is one, holds PinB alone. The
  // chest stands out of the hero's sight, so he goes for it only with leave.
  struct Case {
    const char* level;
    const char* pin;
    std::optional<StateGame> outcome;
  } cases[] = {
      {"WinListSecond", "PinB", StateGame::Win},
      {"WinListSecond", "PinA", std::nullopt},
      {"WinListOnly", "PinB", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " pulling " + c.pin);
    StartFixtureLevel(c.level);
    Pull(c.pin);
    RunSeconds(1.5);
    ASSERT_NE(HeroController::Instance(), nullptr);
    EXPECT_EQ(HeroController::Instance()->CanRun != HeroMessageType::None, c.outcome.has_value())
        << "leave to walk";
    for (int frame = 0; frame < 8 * 60 && !Outcome(); ++frame) RunFrames(1);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(MapRegistryLevelTest, DetectChildNamesEveryWallOffTheRopeLayer) {
  struct Case {
    const char* level;
    int logged;  // lines naming the level
  } cases[] = {
      // "wall" on the ground layer; "wall" on the rope layer and "wallB" are left alone.
      {"DetectChildWalls", 1},
      {"ThiefBlind", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartFixtureLevel(c.level);
    MapController* map = MapController::Instance();
    ASSERT_NE(map, nullptr);
    const std::string line = "[debug] " + map->gameObject().Name() + " - ";
    testsupport::LogCapture log;
    const auto level = spdlog::default_logger()->level();
    spdlog::default_logger()->set_level(spdlog::level::debug);
    map->DetectChild();
    spdlog::default_logger()->set_level(level);
    const std::string text = log.Text();
    int logged = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
      ++logged;
    }
    EXPECT_EQ(logged, c.logged) << text;
    if (c.logged) EXPECT_NE(text.find(line + "10\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zorvik::objects_test
