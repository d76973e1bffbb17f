// The road of normal levels played by the real binary, headless from the main menu on fresh
// data, as a player would: a win pays and doubles the level's coins, next goes on and the advance
// survives a restart, a loss on the last heart leaves only the extra heart for a video, two
// interstitials asked for 10 s apart show one advert, "removeads" stops interstitials but not
// videos, and one scripted road sends exactly the analytics events of its screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::RunProcess;
using testsupport::ZorvikBinary;

// The seed under which the first win offers the x2 button (README, "Screens and their buttons").
constexpr const char* kX2Seed = "1";
// Level 1 (index 0): the tutorial's two pins; the win popup shows about 22 s into the run.
constexpr const char* kWinLevelOne = "0.2 press BtnPlay\n3.5 pull Pin1\n5.5 pull Pin2\n";

// One finished run of the game: `process` keeps the exit code and the error output, `result` is
// the last output line parsed as JSON, from which the tests read events, settings, scene and
// level.
struct Run {
  testsupport::ProcessResult process;
  json result;

  // Compares whole events, amounts included, and ignores their position, so 0 means that exact
  // event was not sent. The const lookup inserts nothing: `result` must already be an object that
  // holds "events".
  int Count(const json& event) const {
    const auto& events = result["events"];
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

// Runs the game once on `data` and waits for its result. The directory outlives the call, so a
// second Play on the same `data` acts as a restart with the saved settings, while a new TempDir is
// a new player. `extra` is appended after the common flags.
Run Play(const testsupport::TempDir& data, const std::string& input, double seconds,
         std::vector<std::string> extra = {}) {
  // The temporary stream is closed at the end of this statement, so the script is completely on
  // disk before the process starts. A later Play on the same directory replaces it.
  std::ofstream(data / "input.txt") << input;
  std::vector<std::string> args = {"--headless",
                                   "--data",
                                   data.Path().string(),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--input",
                                   (data / "input.txt").string(),
                                   "--seed",
                                   kX2Seed,
                                   "--dump-events",
                                   "--dump-settings"};
  args.insert(args.end(), extra.begin(), extra.end());
  Run run{RunProcess(ZorvikBinary(), args), nullptr};
  // With exceptions turned off, unreadable output gives a discarded value here instead of
  // throwing. Most tests therefore assert the exit code first, which prints the error output
  // before anything looks into `result`.
  run.result = json::parse(run.process.LastLine(), nullptr, false);
  return run;
}

// Replaces settings.json as a whole, so it has to come before the Play that should start from
// these values. `settings` must be a JSON object, because a username is added to it by key.
void WriteSettings(const testsupport::TempDir& data, const json& settings) {
  json all = settings;
  all["username"] = "Plomrick";
  std::ofstream(data / "settings.json") << all.dump();
}

// The object at `path` in a --dump-scene result.
bool ActiveAt(const Run& run, const std::string& path) {
  for (const auto& o : run.result["objects"]) {
    if (o["path"] == path) return o["active"].get<bool>();
  }
  // A missing object is a failure in its own right. Without this, EXPECT_FALSE(ActiveAt(...))
  // would pass on a misspelt or renamed path.
  ADD_FAILURE() << "no object " << path;
  return false;
}

// The amount of the first level win in the event list. It is -1 when no win was paid, which
// ASSERT_GT(reward, 0) or the comparison of the event lists then catches.
int WinReward(const Run& run) {
  for (const auto& e : run.result["events"]) {
    if (e[0] == "cash_flow" && e[1] == "system_addition_coin_win_level") return e[2].get<int>();
  }
  return -1;
}

TEST(LevelRoadTest, WinPaysDoublesForAWatchedVideoAndNextKeepsTheAdvance) {
  testsupport::TempDir fresh;
  // A run of 0.1 s on its own directory reads the coins a new player starts with, so the sums
  // below do not depend on a fixed starting amount.
  const int startCoins = Play(fresh, "", 0.1).result["settings"]["gold"].get<int>();
  struct Case {
    const char* watch;
    int paidTimes;
  };
  // A video watched to its end pays the reward a second time, one closed early adds nothing. With
  // a reward of 10 the player ends at startCoins + 20 or startCoins + 10.
  for (const Case c : {Case{"full", 2}, Case{"close", 1}}) {
    SCOPED_TRACE(c.watch);
    testsupport::TempDir data;
    // The x2 press waits for the popup at about 22 s, and the next press leaves the video 10 s to
    // finish. Moving one time means moving those after it.
    const auto run = Play(data, std::string(kWinLevelOne) + "22 press BtnX2\n32 press BtnNext\n",
                          38, {"--ad-watch", c.watch});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const int reward = WinReward(run);
    ASSERT_GT(reward, 0) << run.result.dump();
    EXPECT_EQ(run.result["settings"]["gold"], startCoins + c.paidTimes * reward);
    // The completion event belongs to the second payment only: 2 - 1 = 1 for the full video, 1 - 1
    // = 0 for the closed one.
    EXPECT_EQ(run.Count({"ads_all_game_complete", "click_ads_complete", "ads_x2coin_popup_win"}),
              c.paidTimes - 1);
    EXPECT_EQ(run.result["scene"], "PlayGame");
    EXPECT_EQ(run.result["level"], 1) << "next loads level 2";
    // Levels are stored from 0, so 1 here is the level shown to the player as level 2.
    EXPECT_EQ(run.result["settings"]["currentlevel"], 1);
    // A new process continues on level 2, with the coins kept.
    const auto again = Play(data, "0.2 press BtnPlay\n", 3);
    EXPECT_EQ(again.result["level"], 1);
    EXPECT_EQ(again.result["settings"]["gold"], startCoins + c.paidTimes * reward);
  }
}

TEST(LevelRoadTest, HomeFromTheWinPopupAdvancesOnceAcrossARestart) {
  testsupport::TempDir data;
  const auto run =
      Play(data, std::string(kWinLevelOne) + "24 press WinNormalPopup/Panel/BtnHome\n", 28);
  ASSERT_EQ(run.result["scene"], "MainMenu") << run.process.err;
  EXPECT_EQ(run.result["settings"]["currentlevel"], 1);
  // The win has already moved currentlevel from 0 to 1. If starting from the menu advanced it
  // again, this run would load index 2.
  const auto again = Play(data, "0.2 press BtnPlay\n", 3);
  EXPECT_EQ(again.result["level"], 1) << "the advance is not taken twice";
}

TEST(LevelRoadTest, LossOnTheLastHeartLeavesOnlyTheExtraHeartForAVideo) {
  // Level 3 (index 2) is lost by its lava pin; the lose popup shows a second after the loss.
  const std::string lose = "0.2 press BtnPlay\n3.5 pull PinLava\n";
  struct Case {
    std::vector<std::string> flags;
    int hearts;
    int plays;
  };
  // Each case starts with one heart, which the loss takes. The full video gives it back and starts
  // the level again, hence 1 heart and 2 plays. A closed or unavailable video leaves 0 hearts and
  // the single first play.
  for (const Case& c : {Case{{"--ad-watch", "full"}, 1, 2}, Case{{"--ad-watch", "close"}, 0, 1},
                        Case{{"--ads", "unavailable"}, 0, 1}}) {
    // The last flag is the value that tells the cases apart: full, close or unavailable.
    SCOPED_TRACE(c.flags.back());
    testsupport::TempDir data;
    // Braced pairs that start with a string become a JSON object, which WriteSettings needs.
    WriteSettings(data, {{"counthealth", 1}, {"currentlevel", 2}, {"HighestLvNormal", 2}});
    const auto run =
        Play(data, lose + "12 press BtnExtraHeart\n12.5 press BtnReplay\n", 24, c.flags);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.result["settings"]["counthealth"], c.hearts);
    // Play events number levels from 0, so play_level_002 is level 3. Win and lose events number
    // them from 1, as the full road in the last test shows.
    EXPECT_EQ(run.Count({"level_mode_1_play", "play", "play_level_002"}), c.plays)
        << "a watched video plays the level again";
    EXPECT_EQ(run.Count({"popup_lose_mode_1", "popup_lose", "show_popup"}), 1);
    // A press that finds no button is reported on the error output and does not change the exit
    // code, so the script can try the missing replay button and still finish with 0.
    EXPECT_NE(run.process.err.find("no visible, interactable button BtnReplay"), std::string::npos)
        << "the lose popup on the last heart has no replay";
  }
}

TEST(LevelRoadTest, InterstitialsTenSecondsApartShowOneAdvertAndRemoveAdsShowsNone) {
  // Level 10 (index 9) asks for an interstitial on every replay.
  const std::string replays =
      "0.2 press BtnPlay\n3 press BtnReplayLevel\n13 press BtnReplayLevel\n";
  const json showed = {"show_inter_all_game", "show_inter", "show_inter_finish"};
  const json played = {"level_mode_1_play", "play", "play_level_009"};
  {
    testsupport::TempDir data;
    WriteSettings(data, {{"currentlevel", 9}, {"HighestLvNormal", 9}, {"tutorial", 2}});
    const auto run = Play(data, replays, 20);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.Count(showed), 1);
    // The first play plus two replays: the second replay starts its level even though it shows no
    // advert.
    EXPECT_EQ(run.Count(played), 3);
  }
  {
    testsupport::TempDir data;
    WriteSettings(data,
                  {{"currentlevel", 9}, {"HighestLvNormal", 9}, {"tutorial", 2}, {"removeads", 1}});
    const auto run = Play(data, replays + "16 press BtnSkipLevel\n", 26);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_EQ(run.Count(played), 3);
    // A rewarded video sends the same show_inter_finish event as an interstitial, so the count is
    // 1 and not 0. The completion event checked next ties that one to the skip.
    EXPECT_EQ(run.Count(showed), 1) << "only the skip's video opened";
    EXPECT_EQ(run.Count({"ads_all_game_complete", "click_ads_complete", "ads_skip_in_gameplay"}),
              1);
    EXPECT_EQ(run.result["settings"]["currentlevel"], 10) << "the skip goes on to level 11";
  }
}

TEST(LevelRoadTest, TreasureWinPaysAndDoublesWhileNewLevelsAreOpen) {
  const std::vector<std::string> treasure = {"--mode", "treasure", "--level", "0", "--dump-scene"};
  const std::string win = "1.0 pull PinGate\n14 press BtnX2\n24 press BtnNext\n";
  {
    testsupport::TempDir data;
    // This setting makes the difference between the two blocks: with 4 the win leads to the popup,
    // while on fresh data the same script ends at the notice.
    WriteSettings(data, {{"treasurePlayToLvl", 4}});
    const auto run = Play(data, win, 28, treasure);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const int reward = WinReward(run);
    // The reward is taken from the run, so this checks the order of events and that the x2 payment
    // equals the win payment, not a fixed amount. Every entry has three elements, which keeps the
    // outer list an array; a list of string-led pairs would become an object.
    const json expected = {{"level_mode_2_win", "win", "win_level_001"},
                           {"sum_coin", "sum_coin_subtraction", 0},
                           {"sum_coin", "sum_coins_addition", reward},
                           {"cash_flow", "system_addition_coin_win_level", reward},
                           {"popup_win_mode_2", "popup_win", "show_popup"},
                           {"popup_win_mode_2", "popup_win", "click_x2_ads"},
                           {"ads_click_all_game", "click_ads", "click_x2_ads"},
                           {"show_inter_all_game", "show_inter", "show_inter_finish"},
                           {"sum_coin", "sum_coins_addition", reward},
                           {"cash_flow", "system_addition_coin_x2ads_level", reward}};
    EXPECT_EQ(run.result["events"], expected) << run.result["events"].dump();
    EXPECT_EQ(run.result["level"], 1) << "next plays treasure level 2";
  }
  {
    // On the last open level the keep-playing notice shows in place of the win popup.
    testsupport::TempDir data;
    const auto run = Play(data, win, 28, treasure);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    // The win event stands alone: no coin or popup event follows, although the script still
    // presses BtnX2 and BtnNext. json::array keeps the single event wrapped in an outer list.
    EXPECT_EQ(run.result["events"], json::array({{"level_mode_2_win", "win", "win_level_001"}}));
    EXPECT_TRUE(ActiveAt(run, "PopupCanvas/NotifyKeepPlaying"));
    EXPECT_FALSE(ActiveAt(run, "PopupCanvas/WinPopup"));
    // The completed level is recorded even though the notice replaced the popup.
    EXPECT_EQ(run.result["settings"]["treasureCompleteHighestLv"], 1);
  }
}

TEST(LevelRoadTest, TreasureLossOnTheLastOpenLevelOffersAHeroPieceAndReplay) {
  testsupport::TempDir data;
  const auto run = Play(data, "1.0 pull PinLava\n3 pull PinGate\n", 16,
                        {"--mode", "treasure", "--level", "0", "--dump-scene"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  // The popup event is the only one expected; unlike a normal level, this loss sends no play or
  // lose event.
  EXPECT_EQ(run.result["events"], json::array({{"popup_lose_mode_2", "popup_lose", "show_popup"}}));
  EXPECT_EQ(run.result["settings"]["counthealth"], 2);
  const std::string buttons = "PopupCanvas/LosePopup/Panel/";
  EXPECT_TRUE(ActiveAt(run, buttons + "BtnPiece"));
  EXPECT_TRUE(ActiveAt(run, buttons + "BtnReplay"));
  // ActiveAt also fails on an unknown path, so these two checks prove that the buttons exist and
  // are hidden.
  EXPECT_FALSE(ActiveAt(run, buttons + "BtnSkip"));
  EXPECT_FALSE(ActiveAt(run, buttons + "BtnExtraHeart"));
}

TEST(LevelRoadTest, OneRoadSendsExactlyTheEventsOfItsScreens) {
  testsupport::TempDir data;
  // Win level 1 with the doubled reward, lose level 2, replay and win it, then go home. Each time
  // leaves room for the popup or video before it, so a change to one step can shift all later
  // ones.
  const std::string road = std::string(kWinLevelOne) +
                           "22 press BtnX2\n"
                           "32 press BtnNext\n"
                           "36 pull PinReward\n"  // level 2: the gold falls into the lava
                           "44 press LosePopup/Panel/BtnReplay\n"
                           "50 pull PinWater\n"
                           "55 pull PinReward\n"
                           "70 press WinNormalPopup/Panel/BtnHome\n";
  const auto run = Play(data, road, 76);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  // The comparison covers order and amounts. Note that the zero coin subtraction comes with the
  // first win only, and that going home reports on_main_menu before click_home.
  const json expected = json::parse(R"([
    ["main_menu", "click_show_main", "click_start"],
    ["level_mode_1_play", "play", "play_level_000"],
    ["level_mode_1_win", "win", "win_level_001"],
    ["popup_win_mode_1", "popup_win", "show_popup"],
    ["sum_coin", "sum_coin_subtraction", 0],
    ["sum_coin", "sum_coins_addition", 10],
    ["cash_flow", "system_addition_coin_win_level", 10],
    ["ads_click_all_game", "click_ads", "ads_x2coin_popup_win"],
    ["popup_win_mode_1", "popup_win", "click_x2_ads"],
    ["show_inter_all_game", "show_inter", "show_inter_finish"],
    ["ads_all_game_complete", "click_ads_complete", "ads_x2coin_popup_win"],
    ["sum_coin", "sum_coins_addition", 10],
    ["cash_flow", "system_addition_coin_x2ads_level", 10],
    ["popup_win_mode_1", "popup_win", "click_next"],
    ["level_mode_1_play", "play", "play_level_001"],
    ["level_mode_1_lose", "lose", "lose_level_002"],
    ["popup_lose_mode_1", "popup_lose", "show_popup"],
    ["popup_lose_mode_1", "popup_lose", "click_replay"],
    ["level_mode_1_play", "play", "play_level_001"],
    ["level_mode_1_win", "win", "win_level_002"],
    ["popup_win_mode_1", "popup_win", "show_popup"],
    ["sum_coin", "sum_coins_addition", 10],
    ["cash_flow", "system_addition_coin_win_level", 10],
    ["main_menu", "click_show_main", "on_main_menu"],
    ["popup_win_mode_1", "popup_win", "click_home"]
  ])");
  EXPECT_EQ(run.result["events"], expected) << run.result["events"].dump(1);
  EXPECT_EQ(run.result["scene"], "MainMenu");
  // Next after the first win moves the index from 0 to 1, the loss and replay keep it there, and
  // the second win makes it 2.
  EXPECT_EQ(run.result["settings"]["currentlevel"], 2);
}

}  // namespace
