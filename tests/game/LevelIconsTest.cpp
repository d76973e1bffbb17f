// The level-icon table against the shipped normal levels: every level has its entry, the entry
// says the reward the level's asset really holds, and the table ends with the last shipped
// level. Entry k is level k, so a level not shipped below the last one holds a "Gold" entry, the
// icon a level past the table shows too. A new level fails here until build/zorvik-icons has
// rewritten assets/IconMapLv.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/DataParam.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "level/MapController.h"
#include "level/PlayModes.h"
#include "support/LevelFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "ui/IconMapLv.h"

namespace zorvik {
namespace {

class LevelIconsTest : public testsupport::LevelFixture {};

TEST_F(LevelIconsTest, EveryShippedNormalLevelHasTheIconOfItsOwnReward) {
  auto table = IconMapLv::Load();
  ASSERT_NE(table, nullptr);
  const IconTable fromLevels = IconTableFromLevels();
  ASSERT_EQ(fromLevels.error, "");
  ASSERT_FALSE(fromLevels.mapDatas.empty());
  EXPECT_EQ(table->mapDatas, fromLevels.mapDatas)
      << "assets/IconMapLv.json is out of date: run build/zorvik-icons, or write its "
         "\"mapDatas\":\n"
      << IconTableJson(fromLevels.mapDatas);
  // Spot checks that the reading of a level is right, whatever the table says.
  struct Case {
    int lv;
    MapType type;
  };
  for (const Case& c :
       {Case{0, MapType::Gold}, Case{3, MapType::Chest}, Case{25, MapType::Enemy}}) {
    ASSERT_LT(c.lv, static_cast<int>(fromLevels.mapDatas.size()));
    EXPECT_EQ(fromLevels.mapDatas[static_cast<std::size_t>(c.lv)].mapType, c.type) << c.lv;
  }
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

// The table's file cannot be written (here a folder stands in its place): the tool says so,
// naming the file, and fails rather than report it written.
TEST(LevelIconsToolTest, ATableThatCannotBeWrittenIsReportedAndFails) {
  testsupport::TempDir assets("zorvik-icons");
  std::filesystem::create_directory(assets / "IconMapLv.json");
  const auto r = testsupport::RunProcess(ZORVIK_ICONS_BINARY, {"--assets", assets.Path()});
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.err.find((assets / "IconMapLv.json").string()), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("written"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zorvik
