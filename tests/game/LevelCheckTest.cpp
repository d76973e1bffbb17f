// zorvik-check on fixture levels, each made to break one check, beside a level fit to ship.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LevelAssets.h"
#include "support/RunProcess.h"

namespace {

using nlohmann::json;
using testsupport::LevelAssets;
using testsupport::RunProcess;

std::vector<std::string> RawLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::vector<json> Lines(const std::string& text) {
  std::vector<json> lines;
  for (const auto& line : RawLines(text)) lines.push_back(json::parse(line, nullptr, false));
  return lines;
}

// The names of the failed checks: what comes before the colon of each reason.
std::vector<std::string> FailedChecks(const json& report) {
  std::vector<std::string> checks;
  for (const auto& reason : report["failed"]) {
    const std::string text = reason.get<std::string>();
    checks.push_back(text.substr(0, text.find(':')));
  }
  return checks;
}

struct Fixture {
  const char* level;
  std::vector<std::string> failedChecks;
  std::vector<std::string> named;  // what the reasons must mention
  std::string mayAlsoFail = {};    // a check the fixture's fault may break on the way
};

// One run over every fixture: the levels' order is their index, Good (0) is the tutorial.
TEST(LevelCheckTest, EachCheckFailsOnTheLevelMadeToBreakIt) {
  const std::vector<Fixture> fixtures = {
      {"Good", {}, {}},  // with a fire trap by the right wall, its flames blowing away from it
      // The reward pin's ring lies beyond the right edge; a coin sits under the home button.
      {"OutOfView",
       {"in view"},
       {"\"PinReward\"", "beyond the view's right edge",
        "\"coinUnderHome\" lies under the button \"BtnHome\"",
        // A trap drawn by its skeleton alone.
        "the trap \"sawAtTheEdge\""}},
      // The water tank's floor pin sits far below it: the water pours out at once (and, having
      // quenched the lava, may leave nothing that could lose).
      {"NoTankFloor", {"at rest"}, {"liquid \"Water\" came to rest", "\"water\" moved"}, "losable"},
      // A column down to the floor keeps the hero from the gold.
      {"Unwinnable", {"winnable"}, {"sequences wins"}},
      // Water where the lava was: nothing can go wrong.
      {"Unlosable", {"losable"}, {"sequences loses"}},
      // Good's walls, pins and liquids again, with a chest for the gold and one wall more.
      {"Copy", {"not a copy"}, {"the layout of level 0 repeats here"}},
      // A gate pin between the hero and the princess, or the thief, and a lava tank: both fit to
      // ship, each won and lost as the solver plays them.
      {"PrincessGate", {}, {}},
      {"ThiefGate", {}, {}},
      // The princess's point at the right edge, the thief on a ledge at the top left; the pooled
      // princess is found outside the level.
      {"OffViewCharacters",
       {"in view"},
       {"the thief \"Thief\" reaches x", "the princess reaches x"},
       "not a copy"},
  };
  std::vector<std::string> levels;
  for (const auto& f : fixtures) levels.push_back(f.level);
  LevelAssets assets(levels);

  auto r = RunProcess(ZORVIK_CHECK_BINARY, {"--assets", assets.Path(), "--all", "--jobs", "3"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const auto lines = Lines(r.out);
  const auto raw = RawLines(r.out);
  ASSERT_EQ(lines.size(), fixtures.size() + 1) << r.out;
  json expectedFailed = json::array();
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const json& report = lines[i];
    SCOPED_TRACE(fixtures[i].level);
    EXPECT_EQ(raw[i].rfind(R"({"mode":)", 0), 0u) << raw[i];  // keys in the documented order
    EXPECT_EQ(report["mode"], "normal");
    EXPECT_EQ(report["level"], i);
    EXPECT_EQ(report["ok"], fixtures[i].failedChecks.empty());
    auto failed = FailedChecks(report);
    std::erase(failed, fixtures[i].mayAlsoFail);
    EXPECT_EQ(failed, fixtures[i].failedChecks) << report.dump();
    std::string reasons;
    for (const auto& reason : report["failed"]) reasons += reason.get<std::string>() + "\n";
    for (const auto& name : fixtures[i].named) {
      EXPECT_NE(reasons.find(name), std::string::npos) << name << " in " << reasons;
    }
    if (!fixtures[i].failedChecks.empty())
      expectedFailed.push_back({{"mode", "normal"}, {"level", i}});
  }
  const json& summary = lines.back();
  EXPECT_EQ(raw.back().rfind(R"({"levels":)", 0), 0u) << raw.back();
  EXPECT_EQ(summary["levels"], fixtures.size());
  EXPECT_EQ(summary["failed"], expectedFailed);
}

TEST(LevelCheckTest, OneLevelIsComparedWithEveryShippedLevelOfItsMode) {
  LevelAssets assets({"Good", "Copy", "OutOfView"});
  auto copy = RunProcess(ZORVIK_CHECK_BINARY, {"--assets", assets.Path(), "--level", "1"});
  EXPECT_EQ(copy.exitCode, 1) << copy.err;
  const auto lines = Lines(copy.out);
  ASSERT_EQ(lines.size(), 2u) << copy.out;
  EXPECT_EQ(FailedChecks(lines[0]), std::vector<std::string>{"not a copy"});
  EXPECT_EQ(lines[1]["levels"], 1);

  auto good = RunProcess(ZORVIK_CHECK_BINARY, {"--assets", assets.Path(), "--level", "0"});
  EXPECT_EQ(good.exitCode, 0) << good.out;
  EXPECT_EQ(json::parse(good.LastLine(), nullptr, false)["failed"], json::array());
}

// The treasure mode's first level is no tutorial: it must be losable too. A level of another
// mode may share a layout.
TEST(LevelCheckTest, AllChecksTheLevelsOfEveryMode) {
  LevelAssets assets({"Good"}, {"Good", "Unlosable"});
  auto r = RunProcess(ZORVIK_CHECK_BINARY, {"--assets", assets.Path(), "--all", "--jobs", "3"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0]["mode"], "normal");
  EXPECT_EQ(lines[1]["mode"], "treasure");
  EXPECT_EQ(lines[1]["failed"], json::array()) << lines[1].dump();
  EXPECT_EQ(lines[2]["mode"], "treasure");
  EXPECT_EQ(lines[2]["level"], 1);
  EXPECT_EQ(FailedChecks(lines[2]), std::vector<std::string>{"losable"});
  EXPECT_EQ(lines[3]["failed"], json::parse(R"([{"mode": "treasure", "level": 1}])"));
}

TEST(LevelCheckTest, ALevelThatCannotBePlayedFailsSayingWhy) {
  LevelAssets assets({"Good", "Good"});
  {
    std::ofstream broken(assets.Path() + "/Map/Map1-lv2.json");
    broken << R"({"type": "Prefab", "root": {"name": "Broken", "components": [{"type": "Nope"}]}})";
  }
  auto check = RunProcess(ZORVIK_CHECK_BINARY, {"--assets", assets.Path(), "--level", "1"});
  EXPECT_EQ(check.exitCode, 1) << check.err;
  const auto lines = Lines(check.out);
  ASSERT_EQ(lines.size(), 2u) << check.out;
  EXPECT_EQ(FailedChecks(lines[0]), std::vector<std::string>{"the level cannot be played"});
  EXPECT_NE(lines[0]["failed"].dump().find("Map/Map1-lv2.json: Broken: Nope"), std::string::npos)
      << lines[0].dump();

  auto solve = RunProcess(ZORVIK_SOLVE_BINARY, {"--assets", assets.Path(), "--level", "1"});
  EXPECT_EQ(solve.exitCode, 2);
  EXPECT_NE(solve.err.find("normal level 1: "), std::string::npos) << solve.err;
  EXPECT_NE(solve.err.find("Map/Map1-lv2.json"), std::string::npos) << solve.err;
}

TEST(LevelCheckTest, BadArgumentsAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--level", "x"},
      {"--level", "600"},                      // no such level
      {"--mode", "sideways", "--level", "0"},  // no such mode
      {"--mode", "drawing", "--level", "0"},   // not a pin mode yet
      {"--all", "--mode", "normal"},
      {"--all", "--assets", "/nonexistent/folder"},
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    auto r = RunProcess(ZORVIK_CHECK_BINARY, args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_FALSE(r.err.empty()) << shown;
  }
}

}  // namespace
