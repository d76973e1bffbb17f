// The zorvik --headless command-line contract, run as a separate process.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::RunProcess;
using testsupport::ZorvikBinary;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

json ParseLastLine(const testsupport::ProcessResult& r) {
  return json::parse(r.LastLine(), nullptr, false);
}

TEST(HeadlessRunTest, HeartsThatGrewWhileClosedAreAddedAtStart) {
  testsupport::TempDir data;
  const auto thousandSecondsAgo = std::chrono::system_clock::now() - std::chrono::seconds(1000);
  json settings = {{"counthealth", 0},
                   {"timeheart", 100},
                   {"lasttimeheart", engine::FormatLocalTime(thousandSecondsAgo)}};
  WriteFile(data / "settings.json", settings.dump());

  auto r = RunProcess(ZorvikBinary(), {"--headless", "--data", data.Path().string(), "--frames",
                                       "10", "--dump-settings"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  ASSERT_TRUE(result.is_object()) << r.out;
  EXPECT_EQ(result["scene"], "MainMenu");
  EXPECT_EQ(result["frames"], 10);
  EXPECT_EQ(result["settings"]["counthealth"], 2);
  EXPECT_EQ(result["settings"]["timeheart"], 900);
}

TEST(HeadlessRunTest, FreshPlayerGetsFirstStartDefaultsSavedOnQuit) {
  testsupport::TempDir data;
  auto r = RunProcess(ZorvikBinary(), {"--headless", "--data", data.Path().string(), "--seconds",
                                       "0.5", "--scene", "PlayGame", "--dump-settings"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["scene"], "PlayGame");
  EXPECT_EQ(result["frames"], 30);
  EXPECT_EQ(result["settings"]["username"], "Plomrick");
  EXPECT_EQ(result["settings"]["gold"], 0);
  EXPECT_EQ(result["settings"]["tutorial"], 0);
  // Standard output holds the result line alone; logging goes to standard error.
  EXPECT_EQ(r.out, r.LastLine() + "\n");
}

TEST(HeadlessRunTest, BadArgumentsAndAssetsExitWithTwoAndOneLine) {
  testsupport::TempDir data;
  testsupport::TempDir assets;
  WriteFile(assets / "Scenes" / "Broken.json", "{\"type\": \"Scene\", \"objects\": [");
  const std::string d = data.Path().string();
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--frames", "abc", "--data", d},
      {"--headless", "--no-such-flag", "--data", d},
      {"--headless", "--frames", "5", "--seconds", "1", "--data", d},
      {"--headless", "--scene", "NoSuchScene", "--data", d},
      {"--headless", "--scene", "Broken", "--assets", assets.Path().string(), "--data", d},
  };
  for (const auto& args : cases) {
    auto r = RunProcess(ZorvikBinary(), args);
    EXPECT_EQ(r.exitCode, 2) << args[1] << " " << args[2] << "\n" << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  auto broken = RunProcess(ZorvikBinary(), cases.back());
  EXPECT_NE(broken.err.find("Scenes/Broken.json"), std::string::npos) << broken.err;
}

}  // namespace
