// The object pool, the two-position slider, the map registry and the level controllers, each on
// small scenes built in code or on the real level scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "level/GameController.h"
#include "level/GameplayController.h"
#include "level/KeyControl.h"
#include "level/KeyMoveTarget.h"
#include "level/LevelLoading.h"
#include "level/MapController.h"
#include "services/AdsManager.h"
#include "services/IAds.h"
#include "services/ObjectPooler.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {

using testsupport::Received;

// Exercises the parts of a level through their public fields, lookups and messages. Pools and maps
// are put together on an inactive object and activated last, so that they start with their data in
// place. The controller tests start real scenes instead and follow the messages with receivers
// created before the scene, since a later one would miss what is sent at the start. Static state
// such as the asset root, the shared pool, the current map and the count of scene requests spans
// the tests, so some set or reset it first.
engine::Scene& ActiveScene() {
  return engine::World::Instance().ActiveScene();
}

class ObjectPoolerTest : public testsupport::LevelFixture {
 protected:
  // Takes pairs of prefab path and whether the entry may expand, in the order the pool is to hold
  // them.
  ObjectPooler& MakePool(std::vector<std::pair<std::string, bool>> items) {
    // The Prefab/Test paths lie under the test assets, so the root has to be switched before the
    // pool makes a copy.
    engine::Resources::SetRoot(ZORVIK_TEST_ASSETS);
    auto& object = ActiveScene().CreateObject("Pool");
    // Stays inactive until itemsToPool is filled; otherwise the pool could wake with an empty
    // list.
    object.SetActive(false);
    auto& pool = object.AddComponent<ObjectPooler>();
    for (auto& [path, expand] : items) {
      ObjectPooler::ObjectPoolItem item;
      item.objectToPool = engine::PrefabRef(path);
      item.shouldExpand = expand;
      pool.itemsToPool.push_back(item);
    }
    object.SetActive(true);
    return pool;
  }
};

TEST_F(ObjectPoolerTest, MakesCopiesOnlyOfExpandableEntriesAndReusesInactiveOnes) {
  auto& pool =
      MakePool({{"Prefab/Test/PooledStoneFixed", false}, {"Prefab/Test/PooledStone", true}});
  EXPECT_EQ(ObjectPooler::sharedInstance, &pool);
  engine::GameObject* first = pool.GetPooledObject("Stone");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "PooledStone");  // the first entry may not expand
  // A copy is handed out inactive, and the caller has to activate it. Until then the pool still
  // counts it as free.
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), &pool.gameObject());

  first->SetActive(true);
  engine::GameObject* second = pool.GetPooledObject("Stone");
  EXPECT_NE(second, first);
  first->SetActive(false);
  // Both copies are inactive now, as the second was never activated; the one made earlier wins.
  EXPECT_EQ(pool.GetPooledObject("Stone"), first);
  // A tag that no entry carries gives null rather than a copy of something else.
  EXPECT_EQ(pool.GetPooledObject("Arrow"), nullptr);
}

TEST_F(ObjectPoolerTest, YieldsTheEarliestMadeInactiveCopyWhicheverWentBackFirst) {
  auto& pool = MakePool({{"Prefab/Test/PooledStone", true}});
  auto& holder = ActiveScene().CreateObject("Holder");
  std::vector<engine::GameObject*> copies;
  // Each copy is activated before the next request, or the pool would return the same one four
  // times. The last goes under the holder, for the check on inactive parents below.
  for (int i = 0; i < 4; ++i) {
    copies.push_back(pool.GetPooledObject("Stone", i == 3 ? &holder : nullptr));
    copies.back()->SetActive(true);
  }
  // Copy 2 goes back before copy 0, yet copy 0 comes out first: the order of making decides, not
  // the order of return.
  copies[2]->SetActive(false);
  copies[0]->SetActive(false);
  EXPECT_EQ(pool.GetPooledObject("Stone"), copies[0]);
  EXPECT_EQ(pool.GetPooledObject("Stone"), copies[0]) << "until the caller activates it";
  engine::World::Instance().DestroyImmediate(*copies[0]);
  EXPECT_EQ(pool.GetPooledObject("Stone"), copies[2]) << "a destroyed copy is gone";
  copies[2]->SetActive(true);
  // Copy 3 keeps its own active flag; switching off the holder alone makes it free.
  holder.SetActive(false);
  EXPECT_EQ(pool.GetPooledObject("Stone"), copies[3]) << "inactive through its parent";
  copies[3]->SetActive(true);
  // This is what takes copy 3 out of the free ones again, since its own flag was set all along.
  holder.SetActive(true);
  // Retagged while out, it comes back under its new tag.
  copies[1]->SetTag("Arrow");
  copies[1]->SetActive(false);
  EXPECT_EQ(pool.GetPooledObject("Arrow"), copies[1]);
  // Four were made and one was destroyed, so the destroyed copy still has its place in the list.
  EXPECT_EQ(pool.pooledObjects.size(), 4u) << "no copy made while one was free";
}

TEST_F(ObjectPoolerTest, EntryThatMayNotExpandNeverYields) {
  auto& pool = MakePool({{"Prefab/Test/PooledStone", false}});
  // No copies are made ahead, so an entry that may not expand has nothing to give and callers must
  // expect null.
  EXPECT_EQ(pool.GetPooledObject("Stone"), nullptr);
}

TEST_F(ObjectPoolerTest, CopyGoesUnderTheParentAskedForKeepingItsLocalPlacement) {
  auto& pool = MakePool({{"Prefab/Test/PooledStoneFixed", true}});
  auto& holder = ActiveScene().CreateObject("Holder");
  // The holder is moved away from the origin to tell the two placements apart: the copy keeps its
  // local (1, 2), which puts it at (11, 2) in the world.
  holder.GetTransform().SetPosition({10, 0});
  engine::GameObject* copy = pool.GetPooledObject("Stone", &holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &holder);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (engine::Vec2{1, 2}));
  engine::World::Instance().DestroyImmediate(pool.gameObject());
  // The static pointer has to be cleared with its pool, or later users would reach a destroyed
  // object.
  EXPECT_EQ(ObjectPooler::sharedInstance, nullptr);
}

class SliderTest : public testsupport::LevelFixture {};

TEST_F(SliderTest, EachAcceptedSwipeMovesItToTheOtherEndAndBack) {
  auto& scene = ActiveScene();
  auto& first = scene.CreateObject("point1");
  auto& second = scene.CreateObject("point2");
  second.GetTransform().SetPosition({1, 0});
  auto& pin = scene.CreateObject("Slider");
  pin.SetTag("KeyRight");
  auto& key = pin.AddComponent<KeyControl>();
  key.isKeyPov = true;
  auto& slider = pin.AddComponent<KeyMoveTarget>();
  slider.point1 = &first;
  slider.point2 = &second;
  // The slider wants a shared pointer to KeyControl, while shared_from_this yields one to a base
  // class, hence the cast.
  slider.keyobj = std::static_pointer_cast<KeyControl>(key.shared_from_this());

  // Setting canMove stands in for an accepted swipe, so no touch input is needed.
  key.canMove = true;
  RunFrames(10);
  EXPECT_NEAR(pin.GetTransform().Position().x, 0.5f, 1e-4);  // 0.05 a frame, whatever the time
  // From 0.5 the end is ten steps of 0.05 away. Twenty more frames would carry it to 1.5 if it did
  // not stop by itself.
  RunFrames(20);
  // It stops once within a step of the end.
  EXPECT_NEAR(pin.GetTransform().Position().x, 1.0f, 0.05f);
  EXPECT_FALSE(key.canMove);
  // The tag turns round at each end, so that the next swipe has to go the other way.
  EXPECT_EQ(pin.Tag(), "KeyLeft");

  key.canMove = true;
  RunFrames(30);
  EXPECT_NEAR(pin.GetTransform().Position().x, 0.0f, 0.05f);
  EXPECT_FALSE(key.canMove);
  EXPECT_EQ(pin.Tag(), "KeyRight");
  // A slider stays in play after its move, unlike a pulled pin, which is switched off once it is
  // out of view.
  EXPECT_TRUE(pin.ActiveSelf());
}

class MapControllerTest : public testsupport::LevelFixture {
 protected:
  // Builds a map with one win pin, one enemy and no reward child. The root is activated only after
  // both lists are filled.
  MapController& MakeMap() {
    auto& root = ActiveScene().CreateObject("Map");
    root.SetActive(false);
    auto& map = root.AddComponent<MapController>();
    pin_ = &ActiveScene().CreateObject("Pin", &root);
    enemy_ = &ActiveScene().CreateObject("Enemy", &root);
    map.lstKeyWin = {pin_};
    map.allEnemy = {enemy_};
    root.SetActive(true);
    return map;
  }
  // Null until MakeMap has run. The scene owns both objects, so these pointers are good only as
  // long as it keeps them.
  engine::GameObject* pin_ = nullptr;
  engine::GameObject* enemy_ = nullptr;
};

TEST_F(MapControllerTest, EnemyOnlyLevelIsClearedOnlyWithThePinsOut) {
  auto& map = MakeMap();
  EXPECT_TRUE(map.NoReward());
  // One report is enough because allEnemy holds one object. The enemy itself is left active, so
  // the report and not its state is what counts.
  map.AddEnemyDied();
  EXPECT_TRUE(map.AllEnemyDied());
  EXPECT_FALSE(map.ClearedByEnemies()) << "a win pin is still in";
  pin_->SetActive(false);
  EXPECT_TRUE(map.ClearedByEnemies());
}

TEST_F(MapControllerTest, RewardsAreFoundByExactChildNamesAndCountOnlyWhileActive) {
  // The children are created before the root is activated, so that they are there when the map
  // wakes. "Chest" and "Goldish" are near misses that must not be taken for rewards.
  auto& root = ActiveScene().CreateObject("Map");
  root.SetActive(false);
  auto& chest = ActiveScene().CreateObject("chest", &root);
  ActiveScene().CreateObject("Chest", &root);
  ActiveScene().CreateObject("Goldish", &root);
  auto& map = root.AddComponent<MapController>();
  root.SetActive(true);
  EXPECT_TRUE(map.HasChest());
  EXPECT_FALSE(map.HasGold());
  EXPECT_EQ(map.Chest(), &chest);
  // Switching the chest off changes the answer at once, so the state has to be read at each call
  // and not remembered from the start.
  chest.SetActive(false);
  EXPECT_FALSE(map.HasChest());
  EXPECT_TRUE(map.NoReward());
}

TEST_F(MapControllerTest, ThiefAnnouncesItselfThroughTheBroker) {
  auto& map = MakeMap();
  EXPECT_FALSE(map.HasThiefInMap);
  // No frame runs between the message and the check, so the map must take it in while Publish is
  // running.
  engine::MessageBroker::Default().Publish(ThiefMessage{true});
  EXPECT_TRUE(map.HasThiefInMap);
  engine::World::Instance().DestroyImmediate(map.gameObject());
  EXPECT_EQ(MapController::Instance(), nullptr);
}

TEST_F(MapControllerTest, LastWinPinOutGivesLeaveEachTimeAPinLeaves) {
  auto& map = MakeMap();
  auto& other = ActiveScene().CreateObject("Other", &map.gameObject());
  auto& winKey = pin_->AddComponent<KeyControl>();
  auto& otherKey = other.AddComponent<KeyControl>();
  Received<HeroControllerMessage> leave;
  // Marks the pin as pulled before it is reported out of view, the order a real pull follows.
  winKey.canMove = true;
  winKey.OnBecameInvisible();
  EXPECT_EQ(leave.Count(), 1u);
  EXPECT_FALSE(pin_->ActiveSelf());
  // This pin is not in lstKeyWin, but its leaving sends the message again because the win pins are
  // still out. Receivers must therefore cope with more than one leave.
  otherKey.OnBecameInvisible();
  EXPECT_EQ(leave.Count(), 2u);
}

// Levels count from 0 while file names do not: normal levels add 1, so 724 is lv725, and treasure
// levels add 251, so 69 is lv320.
TEST(LevelPathsTest, NormalAndTreasureLevelsFollowTheirNumbering) {
  EXPECT_EQ(NormalLevelPath(0), "Map/Map1-lv1");
  EXPECT_EQ(NormalLevelPath(724), "Map/Map1-lv725");
  EXPECT_EQ(TreasureLevelPath(0), "MapMode2/Map1-lv251");
  EXPECT_EQ(TreasureLevelPath(69), "MapMode2/Map1-lv320");
}

class GameControllerTest : public testsupport::LevelFixture {
 protected:
  // Searches the active scene at each call, so it gives null once a scene without a GameController
  // is loaded.
  GameController* Controller() { return ActiveScene().FindComponent<GameController>(); }
};

TEST_F(GameControllerTest, StartAnnouncesBeginBeforeTheLevelArrives) {
  Tracking();
  // Starts as true so that the test also fails when no state message arrives at all.
  bool levelAtBegin = true;
  Received<CurrentLvMessage> level;
  engine::Disposable watch = engine::MessageBroker::Default().Receive<GameStateMessage>(
      [&](const GameStateMessage&) { levelAtBegin = MapController::Instance() != nullptr; });
  // Set beforehand so that the reset made by starting a level can be seen.
  Data().SetHighestLvlComplete(true);
  StartNormalLevel(0);
  EXPECT_FALSE(levelAtBegin);
  ASSERT_EQ(level.Count(), 1u);
  EXPECT_EQ(level.Last().Lv, 0);
  EXPECT_FALSE(Data().HighestLvlComplete());
  EXPECT_NE(MapController::Instance(), nullptr);
  const auto& events = Tracking().Events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      TrackingManager::Event{"level_mode_1_play", "play", "play_level_000"}),
            events.end());
}

// The shipped assets, with a copy of the first level shipped as the last one as well.
class LastLevelShipped {
 public:
  LastLevelShipped() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(testsupport::RealAssetsDir())) {
      // Map is not linked like the rest, because a file added through the link would land in the
      // real assets folder. It becomes a real folder holding just Map1-lv725.json.
      if (entry.path().filename() != "Map")
        fs::create_symlink(entry.path(), root_ / entry.path().filename());
    }
    fs::create_directories(root_ / "Map");
    fs::create_symlink(testsupport::RealAssetsDir() / "Map" / "Map1-lv1.json",
                       root_ / "Map" / "Map1-lv725.json");
    engine::Resources::SetRoot(root_.Path());
  }
  // The destructor's body runs before root_ is destroyed, so the resources never point at a folder
  // that has gone.
  ~LastLevelShipped() { engine::Resources::SetRoot(testsupport::RealAssetsDir()); }

 private:
  testsupport::TempDir root_{"zorvik-last-level"};
};

TEST_F(GameControllerTest, LastLevelLogsTheEnd) {
  LastLevelShipped assets;
  Tracking();
  Store().SetInt("CountDayOpen", 3);
  // TOTAL_NORMAL_MAP is the index of the last level, 724, and not a count, which is why the label
  // reads 725. The day in the event comes from the CountDayOpen stored above.
  StartNormalLevel(DataParam::TOTAL_NORMAL_MAP);
  EXPECT_EQ(Controller()->txtCurrenLevel(), "Level 725");
  const auto& events = Tracking().Events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      TrackingManager::Event{"end_level", "day", "day_3_level_725"}),
            events.end());
  EXPECT_NE(MapController::Instance(), nullptr);
}

// A stored level in range whose asset is not shipped (yet) plays the last shipped level before
// it, under its own label, instead of an empty level; the highest level reached is kept.
TEST_F(GameControllerTest, LevelBeyondTheShippedOnesPlaysTheLastShippedLevel) {
  // Runs through the whole range without stopping at a gap, so it finds the highest shipped index
  // even when levels below it are missing. It stays -1 if there are none.
  int lastShipped = -1;
  for (int level = 0; level <= DataParam::TOTAL_NORMAL_MAP; ++level) {
    const auto file =
        testsupport::RealAssetsDir() / "Map" / ("Map1-lv" + std::to_string(level + 1) + ".json");
    if (std::filesystem::exists(file)) lastShipped = level;
  }
  ASSERT_GE(lastShipped, 0);
  ASSERT_LT(lastShipped, DataParam::TOTAL_NORMAL_MAP) << "every level is shipped; nothing to test";
  Tracking();
  testsupport::LogCapture log;
  StartNormalLevel(DataParam::TOTAL_NORMAL_MAP);
  EXPECT_EQ(Controller()->txtCurrenLevel(), "Level " + std::to_string(lastShipped + 1));
  EXPECT_NE(MapController::Instance(), nullptr);
  EXPECT_NE(Controller()->objPlayer(), nullptr);
  EXPECT_TRUE(log.Contains("Map/Map1-lv725")) << log.Text();
  // The stored current level moves back to the one really played, while the progress record stays
  // at 724.
  EXPECT_EQ(Store().GetInt("currentlevel"), lastShipped);
  EXPECT_EQ(Store().GetInt("HighestLvNormal"), DataParam::TOTAL_NORMAL_MAP);
  const auto& events = Tracking().Events();
  // The end of the game must not be logged, since the level played in its place is not the last
  // one.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const auto& e) { return e.event == "end_level"; }),
            0);
}

TEST_F(GameControllerTest, FirstWinOrLoseIsLatchedAndLoggedOnce) {
  Tracking();
  StartNormalLevel(0);
  auto& broker = engine::MessageBroker::Default();
  // Pause is taken but not held: Win can still replace it. After Win, both Lose and Begin are
  // ignored.
  broker.Publish(GameStateMessage{StateGame::Pause});
  EXPECT_EQ(GameController::stateGame, StateGame::Pause);
  broker.Publish(GameStateMessage{StateGame::Win});
  broker.Publish(GameStateMessage{StateGame::Lose});
  broker.Publish(GameStateMessage{StateGame::Begin});
  EXPECT_EQ(GameController::stateGame, StateGame::Win);
  int ends = 0;
  for (const auto& e : Tracking().Events()) {
    if (e.event == "level_mode_1_win" || e.event == "level_mode_1_lose") ++ends;
  }
  EXPECT_EQ(ends, 1);
}

TEST_F(GameControllerTest, LevelScreenShowsTheLabelAndItsButtonsReachTheController) {
  Received<PausePopupMessage> pause;
  StartNormalLevel(4);
  auto* label = Find("LevelLabel")->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "Level 5");
  ASSERT_TRUE(Find("BtnPause")->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(pause.Count(), 1u);
}

TEST_F(GameControllerTest, HomePressedTwiceLoadsTheMenuOnce) {
  // The request count is static and keeps what earlier tests added, so it is set to zero before it
  // is compared with 1.
  LoadingScene::ResetForTesting();
  StartNormalLevel(0);
  Controller()->BtnHome();
  Controller()->BtnHome();
  EXPECT_EQ(LoadingScene::RequestCount(), 1);
  EXPECT_EQ(LoadingScene::LastRequested(), "MainMenu");
  RunSeconds(1);
  EXPECT_EQ(ActiveScene().Name(), "MainMenu");
}

// An advert provider that grants or refuses every video at once.
class FakeProvider final : public IAds {
 public:
  explicit FakeProvider(bool grant) : grant_(grant) {}
  void Init() override {}
  bool IsReadyVideo() override { return true; }
  bool IsReadyIntersitial() override { return false; }
  bool IsReadyBanner() override { return false; }
  void ShowBanner() override {}
  // The callback runs before this returns, so RewardTurn's effects can be checked without running
  // frames.
  void ShowVideoReward(std::function<void(bool)> done) override { done(grant_); }
  void ShowIntersitial(std::function<void()> done) override { done(); }
  void HiderBanner() override {}

 private:
  bool grant_;
};

// Replaces the whole provider list, so a test can switch from refusal to grant midway. AdsManager
// must already exist.
void UseProvider(bool grant) {
  std::vector<std::unique_ptr<IAds>> providers;
  providers.push_back(std::make_unique<FakeProvider>(grant));
  AdsManager::Instance()->SetProviders(std::move(providers));
}

TEST_F(GameControllerTest, ExtraHeartForAVideoReplaysTheLevel) {
  LoadingScene::ResetForTesting();
  StartNormalLevel(0);
  ASSERT_NE(AdsManager::Instance(), nullptr);
  Data().Heart().SetValue(-1);
  UseProvider(false);
  Controller()->RewardTurn();
  EXPECT_EQ(Data().Heart().Value(), -1);
  EXPECT_EQ(LoadingScene::RequestCount(), 0);
  UseProvider(true);
  Controller()->RewardTurn();
  // Starting at -1 shows that a granted video brings the hearts to 1; adding one would give only
  // 0.
  EXPECT_EQ(Data().Heart().Value(), 1);
  EXPECT_EQ(LoadingScene::LastRequested(), "PlayGame");
}

TEST_F(GameControllerTest, TreasureLevelStartsBeginAfterItsSpawn) {
  Received<GameStateMessage> states;
  Received<CurrentLvMessage> level;
  Data().ModeTreasure().CurrentLvl().SetValue(2);
  LoadScene("GamePlayTreasure");
  RunFrames(1);
  ASSERT_EQ(level.Count(), 1u);
  EXPECT_EQ(level.Last().Lv, 2);
  // The order is the reverse of a normal level's: the level number is announced in the first
  // frame, and Begin follows some frames later.
  EXPECT_EQ(states.Count(), 0u);
  RunFrames(8);
  ASSERT_EQ(states.Count(), 1u);
  EXPECT_EQ(states.Last().StateGame, StateGame::Begin);
  auto* controller = ActiveScene().FindComponent<GameplayController>();
  // Lose comes first here and Win must not replace it, so this controller holds the first result
  // as well.
  engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Lose});
  engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Win});
  EXPECT_EQ(controller->State(), StateGame::Lose);
}

}  // namespace
}  // namespace zorvik
