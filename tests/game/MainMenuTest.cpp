// The main menu played headless from a fresh install, as a player would: play, the settings
// panel and the no-hearts panel.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::RunProcess;
using testsupport::ZorvikBinary;

struct MenuRun {
  testsupport::ProcessResult process;
  json result;
};

// Runs from "MainMenu" with the input lines, on data holding `settings` when given.
MenuRun RunMenu(const std::string& input, double seconds, const json& settings = nullptr,
                const std::vector<std::string>& flags = {}) {
  testsupport::TempDir data;
  if (!settings.is_null()) std::ofstream(data / "settings.json") << settings.dump();
  std::ofstream(data / "input.txt") << input;
  std::vector<std::string> args = {"--headless",
                                   "--data",
                                   data.Path().string(),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--input",
                                   (data / "input.txt").string(),
                                   "--dump-settings"};
  args.insert(args.end(), flags.begin(), flags.end());
  MenuRun run{RunProcess(ZorvikBinary(), args), nullptr};
  run.result = json::parse(run.process.LastLine(), nullptr, false);
  return run;
}

TEST(MainMenuTest, PlayStartsTheHighestLevelReached) {
  // A lower level chosen earlier from a list does not matter: play continues at the highest.
  auto run = RunMenu("0.2 press BtnPlay\n", 2,
                     {{"currentlevel", 1}, {"HighestLvNormal", 2}, {"username", "Plomrick"}});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_EQ(run.result["scene"], "PlayGame");
  EXPECT_EQ(run.result["level"], 2);
}

TEST(MainMenuTest, PlayWithoutHeartsOpensTheNoHeartsPanel) {
  const json noHearts = {
      {"counthealth", 0},
      {"timeheart", 900},
      {"lasttimeheart", engine::FormatLocalTime(std::chrono::system_clock::now())}};
  // The close button is on the panel only: the first press finds it open, the second closed.
  auto run =
      RunMenu("0.2 press BtnPlay\n0.5 press HeartPanel/Box/BtnCloseHeart\n1 press BtnCloseHeart\n",
              11.5, noHearts);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_EQ(run.result["scene"], "MainMenu");
  EXPECT_EQ(run.result["settings"]["counthealth"], 0);
  EXPECT_EQ(run.process.err.find("input line 2"), std::string::npos) << run.process.err;
  EXPECT_NE(run.process.err.find("input line 3: no visible, interactable button BtnCloseHeart"),
            std::string::npos)
      << run.process.err;
}

TEST(MainMenuTest, GetHeartGivesOneHeartOnlyForAWatchedVideo) {
  const json noHearts = {
      {"counthealth", 0},
      {"timeheart", 900},
      {"lasttimeheart", engine::FormatLocalTime(std::chrono::system_clock::now())}};
  struct Case {
    std::vector<std::string> flags;
    int hearts;
    bool noInternet;
  };
  for (const Case& c :
       {Case{{"--ad-watch", "full"}, 1, false}, Case{{"--ad-watch", "close"}, 0, false},
        Case{{"--ads", "unavailable"}, 0, true}}) {
    SCOPED_TRACE(c.flags[1]);
    // The no-internet popup's close, pressed at 8 s, is found only when the popup opened (a press
    // waits up to 10 s, so the run goes on past 18 s).
    auto run = RunMenu(
        "0.2 press BtnPlay\n0.6 press BtnGetHeart\n8 press NoInternetPopup/Panel/BtnClose\n", 19,
        noHearts, c.flags);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.result["settings"]["counthealth"], c.hearts);
    EXPECT_EQ(run.process.err.find("input line 2"), std::string::npos) << run.process.err;
    EXPECT_EQ(run.process.err.find("input line 3") == std::string::npos, c.noInternet)
        << run.process.err;
  }
}

TEST(MainMenuTest, SettingsPanelSwitchesMusicAndSoundAndTheyStaySaved) {
  // The switches are pressable only while the panel is open: the last press is still waiting
  // for it when the run ends.
  auto run = RunMenu(
      "0.2 press BtnSetting\n0.4 press SettingPanel/Box/BtnSound\n0.6 press BtnCloseSetting\n"
      "0.8 press BtnMusic\n",
      1.5);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_EQ(run.result["settings"]["musicsetting"], 1);
  EXPECT_EQ(run.result["settings"]["soundsetting"], 0);
}

}  // namespace
