// zorvik-solve on fixture levels: which sequences it plays, and that each one's outcome replays
// through zorvik --headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LevelAssets.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::LevelAssets;
using testsupport::RunProcess;

std::vector<json> Lines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(json::parse(line, nullptr, false));
  }
  return lines;
}

// The sequence lines of a solve, by their pins joined with ",".
std::map<std::string, json> ByOrder(const std::vector<json>& lines) {
  std::map<std::string, json> found;
  for (const auto& line : lines) {
    if (!line.contains("order")) continue;
    std::string key;
    for (const auto& pin : line["order"]) key += (key.empty() ? "" : ",") + pin.get<std::string>();
    found[key] = line;
  }
  return found;
}

// Plays a sequence's input lines on a new player's data and returns the final state.
std::string Replay(const std::string& assets, int level, const json& sequence) {
  testsupport::TempDir data;
  {
    std::ofstream input(data / "input.txt");
    for (const auto& line : sequence["input"]) input << line.get<std::string>() << "\n";
  }
  const double seconds = sequence["seconds"].get<double>() + 1.0;
  auto r = RunProcess(testsupport::ZorvikBinary(),
                      {"--headless", "--assets", assets, "--level", std::to_string(level),
                       "--input", (data / "input.txt").string(), "--seconds",
                       std::to_string(seconds), "--data", (data / "player").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(r.LastLine(), nullptr, false).value("state", "");
}

json Solve(const std::string& assets, int level) {
  auto r = RunProcess(ZORVIK_SOLVE_BINARY,
                      {"--assets", assets, "--level", std::to_string(level), "--jobs", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return Lines(r.out);
}

// An axe pin, a gold pin and a lava pin over the hero: taking the axe and the gold and then
// waiting wins; pulling the lava too loses.
TEST(LevelSolverTest, StoppingAndWaitingIsASequenceOfItsOwn) {
  LevelAssets assets({"Good", "StopAndWait"});
  const std::vector<json> lines = Solve(assets.Path(), 1);
  ASSERT_FALSE(lines.empty());
  const auto sequences = ByOrder(lines);
  ASSERT_TRUE(sequences.count("PinAxe,PinGold"));
  ASSERT_TRUE(sequences.count("PinAxe,PinGold,PinLava"));
  EXPECT_EQ(sequences.at("PinAxe,PinGold")["outcome"], "Win");
  EXPECT_EQ(sequences.at("PinAxe,PinGold,PinLava")["outcome"], "Lose");
  // Pulling the lava first loses before another pin could be pulled: nothing extends it.
  EXPECT_EQ(sequences.at("PinLava")["outcome"], "Lose");
  for (const auto& [order, line] : sequences) {
    EXPECT_TRUE(order == "PinLava" || order.rfind("PinLava,", 0) != 0) << order;
  }

  const json& summary = lines.back();
  EXPECT_EQ(summary["mode"], "normal");
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["orders"], sequences.size());
  EXPECT_EQ(
      summary["wins"].get<int>() + summary["losses"].get<int>() + summary["undecided"].get<int>(),
      summary["orders"].get<int>());
  for (const char* order : {"PinAxe,PinGold", "PinAxe,PinGold,PinLava"}) {
    EXPECT_EQ(Replay(assets.Path(), 1, sequences.at(order)),
              sequences.at(order)["outcome"].get<std::string>())
        << order;
  }
}

// The princess or the thief beyond a gate pin, a lava tank over her, or over the hero: the gate
// alone wins by the hero's touch, the lava loses by her death or his.
TEST(LevelSolverTest, APrincessOrThiefLevelIsWonByTheTouchAndLostByTheLava) {
  LevelAssets assets({"Good", "PrincessGate", "ThiefGate"});
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    const auto sequences = ByOrder(Solve(assets.Path(), level));
    ASSERT_TRUE(sequences.count("PinGate") && sequences.count("PinLava"));
    EXPECT_EQ(sequences.at("PinGate")["outcome"], "Win");
    EXPECT_EQ(sequences.at("PinLava")["outcome"], "Lose");
    for (const char* order : {"PinGate", "PinLava"}) {
      EXPECT_EQ(Replay(assets.Path(), level, sequences.at(order)),
                sequences.at(order)["outcome"].get<std::string>())
          << order;
    }
  }
}

// A slider (a lid over the water column) goes there and back: it may come twice in a
// sequence, a plain pin only once.
TEST(LevelSolverTest, ASliderMayBePulledThereAndBack) {
  LevelAssets assets({"Good", "Slider"});
  const auto sequences = ByOrder(Solve(assets.Path(), 1));
  bool twice = false;
  for (const auto& [order, line] : sequences) {
    const auto pins = line["order"].get<std::vector<std::string>>();
    const auto lids = std::count(pins.begin(), pins.end(), "Lid");
    EXPECT_LE(lids, 2) << order;
    EXPECT_LE(std::count(pins.begin(), pins.end(), "PinWater"), 1) << order;
    EXPECT_LE(std::count(pins.begin(), pins.end(), "PinReward"), 1) << order;
    EXPECT_EQ(line["mode"], "normal");
    twice = twice || lids == 2;
  }
  EXPECT_TRUE(twice);
  ASSERT_TRUE(sequences.count("Lid,PinWater,Lid,PinReward"));
  const json& thereAndBack = sequences.at("Lid,PinWater,Lid,PinReward");
  EXPECT_EQ(thereAndBack["outcome"], "Win");
  EXPECT_EQ(Replay(assets.Path(), 1, thereAndBack), "Win");
}

TEST(LevelSolverTest, AllSolvesEveryPinLevelOfEveryMode) {
  LevelAssets assets({"Good", "Unwinnable"});
  auto r = RunProcess(ZORVIK_SOLVE_BINARY, {"--assets", assets.Path(), "--all", "--jobs", "2"});
  EXPECT_EQ(r.exitCode, 1) << r.err;  // level 1 cannot be won
  const json last = json::parse(r.LastLine(), nullptr, false);
  EXPECT_EQ(last["levels"], 2);
  EXPECT_EQ(last["without_win"], json::parse(R"([{"mode": "normal", "level": 1}])"));
}

TEST(LevelSolverTest, BadArgumentsAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--level", "x"},
      {"--level", "600"},                      // no such level
      {"--mode", "sideways", "--level", "0"},  // no such mode
      {"--mode", "escape", "--level", "0"},    // a mode without pin levels
      {"--all", "--level", "0"},
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    auto r = RunProcess(ZORVIK_SOLVE_BINARY, args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_FALSE(r.err.empty()) << shown;
  }
}

}  // namespace
