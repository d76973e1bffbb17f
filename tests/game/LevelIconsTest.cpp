// The level-icon table against the shipped normal levels: every level has its entry, the entry
// says the reward the level's asset really holds, and the table ends with the last shipped
// level. Entry k is level k, so a level not shipped below the last one holds a "Gold" entry, the
// icon a level past the table shows too. A new level fails here until its line is in
// assets/IconMapLv.json (the failure prints the whole expected list).
#include <gtest/gtest.h>

#include <string>

#include "core/DataParam.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "level/MapController.h"
#include "level/PlayModes.h"
#include "support/LevelFixture.h"
#include "ui/IconMapLv.h"

namespace zorvik {
namespace {

class LevelIconsTest : public testsupport::LevelFixture {};

TEST_F(LevelIconsTest, EveryShippedNormalLevelHasTheIconOfItsOwnReward) {
  auto table = IconMapLv::Load();
  ASSERT_NE(table, nullptr);
  auto& scene = engine::World::Instance().ActiveScene();
  int lastShipped = -1;
  for (int lv = 0; lv <= DataParam::TOTAL_NORMAL_MAP; ++lv) {
    if (engine::Resources::Exists(LevelAssetPath(PlayMode::Normal, lv))) lastShipped = lv;
  }
  ASSERT_GE(lastShipped, 0);
  auto entryLine = [](MapType type, int lv) {
    return "      {\"mapType\": \"" + std::string(MapTypeNames()[static_cast<int>(type)]) +
           "\", \"lv\": " + std::to_string(lv) + "},\n";
  };
  std::string expected;
  for (int lv = 0; lv <= lastShipped; ++lv) {
    const std::string path = LevelAssetPath(PlayMode::Normal, lv);
    SCOPED_TRACE(path);
    MapType type = MapType::Gold;  // what a level not shipped shows
    if (engine::Resources::Exists(path)) {
      engine::LoadError error;
      auto prefab = engine::Resources::LoadPrefab(path, &error);
      ASSERT_NE(prefab, nullptr) << error.ToString();
      engine::GameObject* level = prefab->Instantiate(scene, nullptr, &error);
      ASSERT_NE(level, nullptr) << error.ToString();
      const MapController* map = level->GetComponent<MapController>();
      ASSERT_NE(map, nullptr);
      type = MapTypeOf(*map);
      engine::DestroyImmediate(*level);
    }
    expected += entryLine(type, lv);
    if (lv >= static_cast<int>(table->mapDatas.size())) {
      ADD_FAILURE() << "no entry for level " << lv;
      continue;
    }
    const MapData& entry = table->mapDatas[static_cast<std::size_t>(lv)];
    EXPECT_EQ(entry.lv, lv) << "entry " << lv << " names another level";
    EXPECT_EQ(entry.mapType, type)
        << "entry " << lv << " says " << MapTypeNames()[static_cast<int>(entry.mapType)];
  }
  EXPECT_EQ(static_cast<int>(table->mapDatas.size()), lastShipped + 1)
      << "the table goes on past the last shipped level";
  if (HasFailure()) ADD_FAILURE() << "assets/IconMapLv.json \"mapDatas\" should be:\n" << expected;
}

TEST_F(LevelIconsTest, EachRewardHasItsIconAndALevelPastTheTableShowsGold) {
  IconMapLv table;
  table._iconGold = "gold";
  table._iconChest = "chest";
  table._iconPrincess = "princess";
  table._iconEnemy = "enemy";
  table._iconThief = "thief";
  table.mapDatas = {{MapType::Princess, 0},
                    {MapType::Chest, 1},
                    {MapType::Gold, 2},
                    {MapType::Enemy, 3},
                    {MapType::Thief, 4}};
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "princess"}, {1, "chest"}, {2, "gold"}, {3, "enemy"},
      {4, "thief"},    {5, "gold"},  {-1, "gold"}};
  for (const auto& [lv, icon] : cases) EXPECT_EQ(table.GetIconBy(lv), icon) << lv;
}

}  // namespace
}  // namespace zorvik
