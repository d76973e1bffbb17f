// The loading overlay every scene change goes through, played headless from the main menu: what
// the player sees while a scene loads, when the new scene arrives, and a second change asked for
// while one is under way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Disposable.h"
#include "engine/World.h"
#include "level/MapController.h"
#include "support/LevelFixture.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {

class LoadingSceneTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    sceneChanges_ = engine::World::Instance().OnSceneChange(
        [this](const std::string& name) { loaded_.push_back(name); });
    LoadScene("MainMenu");
    RunFrames(2);
    loaded_.clear();
  }

  // Runs frames until `done` holds (at most `limit` seconds); the seconds it took.
  double RunUntil(const std::function<bool()>& done, double limit = 5) {
    const double start = Loop().Seconds();
    while (!done() && Loop().Seconds() - start < limit) RunFrames(1);
    return Loop().Seconds() - start;
  }
  std::string ActiveName() { return engine::World::Instance().ActiveScene().Name(); }

  std::vector<std::string> loaded_;
  engine::Disposable sceneChanges_;
};

constexpr double kFrame = 1.0 / 60;

TEST_F(LoadingSceneTest, PlayFromTheMenuShowsTheOverlayThenTheFirstLevel) {
  Press("BtnPlay");
  RunFrames(3);
  LoadingScene* overlay = LoadingScene::Existing();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(LoadingScene::IsShowing());
  EXPECT_EQ(ActiveName(), "MainMenu") << "the menu stays behind the opening animation";

  const double untilLevel = RunUntil([&] { return ActiveName() == "PlayGame"; });
  EXPECT_NEAR(untilLevel, 0.7, 2 * kFrame) << "opening 0.5 s, load, 0.2 s";
  EXPECT_TRUE(LoadingScene::IsShowing()) << "the level arrives behind the overlay";
  RunFrames(10);
  ASSERT_NE(MapController::Instance(), nullptr);
  EXPECT_EQ(MapController::Instance()->gameObject().Name().rfind("Map1-lv1", 0), 0u)
      << MapController::Instance()->gameObject().Name();

  const double untilShown = RunUntil([] { return !LoadingScene::IsShowing(); });
  EXPECT_NEAR(10 * kFrame + untilShown, 1.2, 2 * kFrame) << "0.2 s, 0.5 s, closing 0.5 s";
  EXPECT_EQ(LoadingScene::Existing(), overlay) << "one overlay survives the scene change";
  EXPECT_EQ(loaded_, std::vector<std::string>{"PlayGame"});
}

TEST_F(LoadingSceneTest, TheMenuIsUncoveredSoonerThanALevel) {
  // From the load's end: 0.4 s for the menu, 1.4 s for a level scene.
  struct Case {
    const char* scene;
    double coveredSeconds;
  };
  for (const Case& c : {Case{"MainMenu", 0.9}, Case{"GamePlayTreasure", 1.9}}) {
    SCOPED_TRACE(c.scene);
    loaded_.clear();
    LoadingScene::Instance().Show(c.scene);
    EXPECT_NEAR(RunUntil([] { return !LoadingScene::IsShowing(); }), c.coveredSeconds, 2 * kFrame);
    EXPECT_EQ(loaded_, std::vector<std::string>{c.scene});
    EXPECT_EQ(ActiveName(), c.scene);
  }
}

TEST_F(LoadingSceneTest, ASecondChangeWhileLoadingIsNotLostAndNothingLoadsTwice) {
  struct Case {
    double secondAfter;  // seconds after the first Show
    std::vector<std::string> loads;
  };
  // Before the first load starts, both sequences load the scene asked for last, once; after
  // the first scene is in, the second follows it.
  for (const Case& c :
       {Case{0.2, {"GamePlayTreasure"}}, Case{1.0, {"PlayGame", "GamePlayTreasure"}}}) {
    SCOPED_TRACE(c.secondAfter);
    LoadScene("MainMenu");
    RunFrames(1);
    loaded_.clear();
    LoadingScene::Instance().Show("PlayGame");
    RunUntil([] { return false; }, c.secondAfter);
    LoadingScene::Instance().Show("GamePlayTreasure");
    EXPECT_EQ(LoadingScene::Instance().Running(), 2);
    // The first sequence ends 1.9 s after its Show; the overlay waits for the second.
    RunUntil([] { return false; }, 1.9 - c.secondAfter + 5 * kFrame);
    EXPECT_TRUE(LoadingScene::IsShowing());
    EXPECT_NEAR(RunUntil([] { return !LoadingScene::IsShowing(); }), c.secondAfter - 5 * kFrame,
                2 * kFrame);
    EXPECT_EQ(loaded_, c.loads);
    EXPECT_EQ(ActiveName(), "GamePlayTreasure");
    EXPECT_EQ(LoadingScene::Instance().Running(), 0);
  }
}

// The overlay lives as long as the process: the timers of the changes it has made must not pile
// up in it.
TEST_F(LoadingSceneTest, ManySceneChangesLeaveTheOverlayHoldingNothing) {
  for (int change = 0; change < 12; ++change) {
    LoadingScene::Instance().Show(change % 2 ? "MainMenu" : "PlayGame");
    RunUntil([] { return !LoadingScene::IsShowing(); });
  }
  LoadingScene::Instance().Show("NoSuchScene");
  RunUntil([] { return !LoadingScene::IsShowing(); });
  EXPECT_EQ(ActiveName(), "MainMenu");
  EXPECT_EQ(LoadingScene::Instance().Disposables().Count(), 0u);
}

TEST_F(LoadingSceneTest, AMissingSceneIsReportedAndTheGameStaysWhereItIs) {
  testsupport::LogCapture log;
  LoadingScene::Instance().Show("NoSuchScene");
  EXPECT_LT(RunUntil([] { return !LoadingScene::IsShowing(); }), 0.6);
  EXPECT_TRUE(log.Contains("no scene NoSuchScene")) << log.Text();
  EXPECT_EQ(ActiveName(), "MainMenu");
  EXPECT_TRUE(loaded_.empty());
  // The overlay still works afterwards.
  LoadingScene::Instance().Show("PlayGame");
  RunUntil([] { return !LoadingScene::IsShowing(); });
  EXPECT_EQ(ActiveName(), "PlayGame");
}

}  // namespace
}  // namespace zorvik
