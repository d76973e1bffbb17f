// zorvik-solve against the shipped levels: every order's outcome replays through zorvik --headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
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

// Plays an order's input lines on a new player's data and returns the final state.
std::string Replay(int level, const json& order) {
  testsupport::TempDir data;
  {
    std::ofstream input(data / "input.txt");
    for (const auto& line : order["input"]) input << line.get<std::string>() << "\n";
  }
  const double seconds = order["seconds"].get<double>() + 1.0;
  auto r = RunProcess(
      testsupport::ZorvikBinary(),
      {"--headless", "--level", std::to_string(level), "--input", (data / "input.txt").string(),
       "--seconds", std::to_string(seconds), "--data", (data / "player").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(r.LastLine(), nullptr, false).value("state", "");
}

TEST(LevelSolverTest, LevelTwoHasAWinAndALossThatReplayTheSame) {
  auto r = RunProcess(ZORVIK_SOLVE_BINARY, {"--level", "1", "--jobs", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;  // two orders and the summary
  const json& summary = lines.back();
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["orders"], 2);
  EXPECT_EQ(summary["wins"], 1);
  EXPECT_EQ(summary["losses"], 1);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const json& order = lines[i];
    ASSERT_TRUE(order.contains("input")) << order.dump();
    EXPECT_EQ(Replay(1, order), order["outcome"].get<std::string>()) << order.dump();
  }
}

TEST(LevelSolverTest, FirstLevelIsWonOnlyInTheTutorialOrder) {
  auto r = RunProcess(ZORVIK_SOLVE_BINARY, {"--level", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["order"], json({"Pin1", "Pin2"}));
  EXPECT_EQ(lines[0]["outcome"], "Win");
  EXPECT_EQ(Replay(0, lines[0]), "Win");
}

TEST(LevelSolverTest, BadArgumentsAreRefused) {
  EXPECT_EQ(RunProcess(ZORVIK_SOLVE_BINARY, {}).exitCode, 2);
  EXPECT_EQ(RunProcess(ZORVIK_SOLVE_BINARY, {"--level", "x"}).exitCode, 2);
  EXPECT_EQ(RunProcess(ZORVIK_SOLVE_BINARY, {"--level", "600"}).exitCode, 2);
}

}  // namespace
