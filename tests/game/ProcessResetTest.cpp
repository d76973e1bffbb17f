// The one reset of process state, after a level played headless to its win: the level scene, its
// services and everything they left in statics, caches and the broker are gone, and the next run
// plays the same level exactly as the first did.
#include <gtest/gtest.h>

#include "app/ProcessReset.h"
#include "characters/HeroController.h"
#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/SaveData.h"
#include "engine/MessageBroker.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "level/GameController.h"
#include "level/MapController.h"
#include "services/AdsManager.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"
#include "support/LevelFixture.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {

class ProcessResetTest : public testsupport::LevelFixture {
 protected:
  struct Run {
    std::int64_t winFrame = -1;  // counted from the start of the run
    float heroX = 0;
  };
  // Plays the first level's two pins to the win.
  Run PlayLevelOneToItsWin() {
    const std::int64_t start = Frame();
    StartNormalLevel(0);
    Pull("Pin1");
    RunSeconds(1.5);
    Pull("Pin2");
    for (int i = 0; i < 25 * 60; ++i) {
      RunFrames(1);
      if (GameController::stateGame != StateGame::Win) continue;
      HeroController* hero = HeroController::Instance();
      return {Frame() - start, hero ? hero->transform().Position().x : 0};
    }
    return {};
  }
};

TEST_F(ProcessResetTest, LeavesNothingOfAPlayedLevelAndTheNextRunPlaysTheSame) {
  const Run first = PlayLevelOneToItsWin();
  ASSERT_GT(first.winFrame, 0);
  DataParam::CountBackMenu = 3;
  engine::SettingsStore::Current().SetInt("written", 1);
  engine::Input::Instance().Press({1, 1});
  ASSERT_NE(HeroController::Instance(), nullptr);
  ASSERT_GT(engine::MessageBroker::Default().SubscriberCount<GameStateMessage>(), 0u);

  ResetProcessState();

  EXPECT_EQ(HeroController::Instance(), nullptr);
  EXPECT_EQ(MapController::Instance(), nullptr);
  EXPECT_EQ(MusicManager::Instance(), nullptr);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  EXPECT_EQ(SaveData::sa, nullptr);
  EXPECT_EQ(ObjectPooler::sharedInstance, nullptr);
  EXPECT_EQ(GameController::stateGame, StateGame::Begin) << "the static that outlives scenes";
  EXPECT_EQ(DataParam::CountBackMenu, 0);
  EXPECT_EQ(LoadingScene::RequestCount(), 0);
  EXPECT_EQ(engine::MessageBroker::Default().SubscriberCount<GameStateMessage>(), 0u);
  EXPECT_EQ(engine::MessageBroker::Default().SubscriberCount<HeroControllerMessage>(), 0u);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Roots().size(), 0u);
  EXPECT_EQ(engine::Time::FrameCount(), 0);
  EXPECT_EQ(engine::Input::Instance().PendingEvents(), 0u);
  EXPECT_FALSE(engine::SettingsStore::Current().HasKey("written")) << "no store is current";

  // A second run in the same process, set up as the first was, plays frame for frame the same.
  LevelFixture::SetUp();
  const Run second = PlayLevelOneToItsWin();
  EXPECT_EQ(second.winFrame, first.winFrame);
  EXPECT_FLOAT_EQ(second.heroX, first.heroX);
}

}  // namespace
}  // namespace zorvik
