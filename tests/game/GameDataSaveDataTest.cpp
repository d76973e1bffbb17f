// SaveData: one survivor across scenes, saving on quit, pause and focus loss, and what it saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataParam.h"
#include "core/SaveData.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

using testsupport::GameFixture;
using testsupport::LogCapture;

// Creates SaveData components on scene objects and drives them by direct calls or by the world's
// quit, pause and focus messages, then reads the result from the settings store. The survivor is
// shared through the static SaveData::sa, and the saved values come from the static fields of
// DataParam, so a test sets the fields it checks before it triggers a save.
class GameDataSaveDataTest : public GameFixture {
 protected:
  SaveData& Create(const char* name) {
    return engine::World::Instance().ActiveScene().CreateObject(name).AddComponent<SaveData>();
  }
};

TEST_F(GameDataSaveDataTest, SaveStartsAHalfDoneTutorialAgainAndKeepsTheRating) {
  struct Case {
    int tutorial;
    int stored;
  };
  auto& saver = Create("SaveData");
  // Only the half-done value 1 is changed, and it becomes 0 in memory as well as in the store.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}}) {
    DataParam::tutorial = c.tutorial;
    DataParam::rate = 1;
    saver.Save();
    EXPECT_EQ(Store().GetInt("tutorial", -1), c.stored) << c.tutorial;
    EXPECT_EQ(DataParam::tutorial, c.stored);
    EXPECT_EQ(Store().GetInt("rate", -1), 1);
  }
}

TEST_F(GameDataSaveDataTest, FirstCopySurvivesSceneLoadsAndASecondRemovesItself) {
  // Set to another rate first, so that the 60 below can only come from creating the SaveData.
  engine::Time::SetTargetFrameRate(30);
  auto& first = Create("SaveData");
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_EQ(SaveData::sa, &first);
  EXPECT_EQ(first.gameObject().GetScene(), &engine::World::Instance().PersistentScene());

  auto& secondObject = engine::World::Instance().ActiveScene().CreateObject("SaveData");
  // The second object is marked destroyed at once but freed during the next Tick. The weak handle
  // shows when it is really gone, and that its going leaves sa on the first copy.
  auto secondWeak = secondObject.Weak();
  secondObject.AddComponent<SaveData>();
  EXPECT_TRUE(secondObject.IsDestroyed());
  EXPECT_EQ(SaveData::sa, &first);

  engine::World::Instance().Tick(1.0 / 60);
  EXPECT_TRUE(secondWeak.expired());
  EXPECT_EQ(SaveData::sa, &first);

  DataParam::tutorial = 1;
  engine::World::Instance().SendApplicationQuit();
  EXPECT_EQ(Store().GetInt("tutorial", -1), 0);
}

TEST_F(GameDataSaveDataTest, SavesOnPauseAndFocusLossOnly) {
  Create("SaveData");
  DataParam::rate = 1;

  // These two messages report a return to the game, so nothing may be written yet.
  engine::World::Instance().SendApplicationPause(false);
  engine::World::Instance().SendApplicationFocus(true);
  EXPECT_FALSE(Store().HasKey("rate"));

  engine::World::Instance().SendApplicationPause(true);
  EXPECT_EQ(Store().GetInt("rate", -1), 1);

  // Removing the key makes the next check depend on the focus message alone.
  Store().DeleteKey("rate");
  engine::World::Instance().SendApplicationFocus(false);
  EXPECT_EQ(Store().GetInt("rate", -1), 1);
}

TEST_F(GameDataSaveDataTest, DestroyingTheSurvivorLetsTheNextCopyTakeOver) {
  auto& first = Create("SaveData");
  engine::World::Instance().DestroyImmediate(first.gameObject());
  EXPECT_EQ(SaveData::sa, nullptr);
  auto& next = Create("SaveData");
  EXPECT_EQ(SaveData::sa, &next);
}

TEST_F(GameDataSaveDataTest, AFailedStoreSaveIsLogged) {
  testsupport::TempDir temp;
  auto store = engine::SettingsStore::Open(temp / "data");
  engine::SettingsStore::SetCurrent(store.get());
  // With its folder gone the store has nowhere to write, so the save fails.
  std::filesystem::remove_all(temp / "data");
  auto& saver = Create("SaveData");
  LogCapture log;

  saver.Save();

  EXPECT_TRUE(log.Contains("SaveData: the settings store could not be saved")) << log.Text();
  // SetCurrent was given a raw pointer to the local store, so the fixture's store is put back
  // before the local one is destroyed.
  engine::SettingsStore::SetCurrent(&Store());
}

}  // namespace
}  // namespace zorvik
