// The zorvik --headless command-line contract, run as a separate process.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "support/GameFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::RunProcess;
using testsupport::ZorvikBinary;

// Parent directories are made first because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is flushed before a test starts
// the process that reads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Parses with exceptions switched off, so malformed output gives a discarded value instead of a
// throw. Such a value is not an object, which is why callers check the exit code, and the first
// test also is_object(), before indexing into it.
json ParseLastLine(const testsupport::ProcessResult& r) {
  return json::parse(r.LastLine(), nullptr, false);
}

TEST(HeadlessRunTest, HeartsThatGrewWhileClosedAreAddedAtStart) {
  testsupport::TempDir data;
  // The expected values fit timeheart being the seconds left until the next heart. Of the 1000 s
  // away, 100 finish the first heart and the other 900 grow a second, so counthealth goes from 0
  // to 2 and the countdown stands at a full 900 again.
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
  // No scene, mode or level was asked for, so this also pins down the scene that a plain start
  // opens.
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
  // --seconds is turned into whole frames at the scene's rate: 0.5 s at 60 frames a second is 30.
  EXPECT_EQ(result["frames"], 30);
  EXPECT_EQ(result["settings"]["username"], "Plomrick");
  EXPECT_EQ(result["settings"]["gold"], 0);
  EXPECT_EQ(result["settings"]["tutorial"], 0);
  // Standard output holds the result line alone; logging goes to standard error.
  EXPECT_EQ(r.out, r.LastLine() + "\n");
}

TEST(HeadlessRunTest, StartingStraightInALevelKeepsTheAdvanceOfALevelWonLastTime) {
  // Closed on the win screen of level 3: the next start plays level 4, even straight in the
  // level scene, which clears the mark as it starts.
  testsupport::TempDir data;
  // currentlevel counts from zero, so 2 is level 3, and HighestLvComplete 1 is the mark of a win
  // not yet acted on. The start has to add one, giving 3, and reset the mark to 0; if the mark
  // stayed set, the next start could advance again.
  WriteFile(data / "settings.json",
            json{{"username", "Plomrick"}, {"currentlevel", 2}, {"HighestLvComplete", 1}}.dump());
  auto r = RunProcess(ZorvikBinary(), {"--headless", "--data", data.Path().string(), "--seconds",
                                       "0.5", "--scene", "PlayGame", "--dump-settings"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["level"], 3);
  EXPECT_EQ(result["settings"]["currentlevel"], 3);
  EXPECT_EQ(result["settings"]["HighestLvComplete"], 0);
}

TEST(HeadlessRunTest, BadArgumentsAndAssetsExitWithTwoAndOneLine) {
  testsupport::TempDir data;
  testsupport::TempDir assets;
  // The array and the outer object are never closed, so the scene file exists but cannot be
  // parsed. That sets this case apart from NoSuchScene, which has no file at all.
  WriteFile(assets / "Scenes" / "Broken.json", "{\"type\": \"Scene\", \"objects\": [");
  const std::string d = data.Path().string();
  // Most cases spoil one thing: a number, a flag, a scene or a mode. Others are wrong only in
  // combination, such as two run lengths at once, or --treasure together with another mode. Bomb
  // level 75 is one past 74, the highest the mode test below plays. The Broken scene has to stay
  // last, because cases.back() is run again after the loop.
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--frames", "abc", "--data", d},
      {"--headless", "--no-such-flag", "--data", d},
      {"--headless", "--frames", "5", "--seconds", "1", "--data", d},
      {"--headless", "--scene", "NoSuchScene", "--data", d},
      {"--headless", "--mode", "puzzle", "--data", d},
      {"--headless", "--mode", "bomb", "--level", "75", "--data", d},
      {"--headless", "--level", "-1", "--data", d},
      {"--headless", "--treasure", "1", "--mode", "normal", "--data", d},
      {"--headless", "--scene", "Broken", "--assets", assets.Path().string(), "--data", d},
  };
  for (const auto& args : cases) {
    auto r = RunProcess(ZorvikBinary(), args);
    // Each case holds at least three arguments and starts with --headless, so the second and third
    // are enough to tell which one failed.
    EXPECT_EQ(r.exitCode, 2) << args[1] << " " << args[2] << "\n" << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // An exit code alone would not show which asset is at fault, so the error has to name the file
  // by its path within the assets directory.
  auto broken = RunProcess(ZorvikBinary(), cases.back());
  EXPECT_NE(broken.err.find("Scenes/Broken.json"), std::string::npos) << broken.err;
}

}  // namespace

namespace {

// Returns a pointer into the array passed in, so it is valid only while that JSON lives unchanged.
// The first object of that name wins, and nullptr means there is none. Indexing a const json by a
// key it lacks is undefined, so each object in the dump must carry a name.
const json* FindObject(const json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o["name"] == name) return &o;
  }
  return nullptr;
}

TEST(HeadlessLevelTest, InputFilePullsThePinsOfLevelOne) {
  testsupport::TempDir data;
  // Each line holds a time in seconds, a verb and its target, and a line starting with # is
  // skipped. The run lasts 5 s, which leaves 2 s after the second pull for that pin to go
  // inactive.
  WriteFile(data / "input.txt", "# the tutorial, in order\n1.0 pull Pin1\n3.0 pull Pin2\n");
  auto r = RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--seconds", "5", "--data",
                                       data.Path().string(), "--input",
                                       (data / "input.txt").string(), "--dump-scene"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["scene"], "PlayGame");
  EXPECT_EQ(result["level"], 0);
  EXPECT_TRUE(result["state"].is_string());
  const json* pin1 = FindObject(result["objects"], "Pin1");
  const json* pin2 = FindObject(result["objects"], "Pin2");
  // Stops the test here if either pin is absent, since the lines below dereference both pointers.
  // Pulled pins are expected to remain in the dump as inactive objects.
  ASSERT_TRUE(pin1 && pin2);
  EXPECT_EQ((*pin1)["active"], false);
  EXPECT_EQ((*pin2)["active"], false);
  EXPECT_EQ((*pin1)["tag"], "KeyLeft");
  EXPECT_EQ((*pin1)["layer"], 13);
  // The path starts at the level's root object, whose number is one higher than the index given on
  // the command line: --level 0 loads Map1-lv1.
  EXPECT_EQ((*pin1)["path"], "Map1-lv1/Pin1");
}

TEST(HeadlessLevelTest, OutsideALevelStateAndLevelAreNull) {
  testsupport::TempDir data;
  auto r =
      RunProcess(ZorvikBinary(), {"--headless", "--frames", "3", "--data", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_TRUE(result["state"].is_null());
  EXPECT_TRUE(result["level"].is_null());
}

TEST(HeadlessLevelTest, EveryModePlaysItsLevelInItsSceneAndAMissingLevelOnlyWarns) {
  // The last level of each mode, which no mode ships yet but normal's 700 stands in for; a
  // normal or treasure level past the shipped ones plays the last shipped one.
  struct Case {
    std::vector<std::string> args;
    std::string scene;
    std::string mode;
    int level;
    // The asset the run asks for first and has to name in its warning. Its number does not follow
    // from the level in one way for all modes: normal 700 asks for lv701 and bomb 74 for Map75,
    // while drawing 119 asks for Level119.
    std::string missingAsset;
  };
  // Treasure level 69 appears twice because --treasure N and --mode treasure --level N must lead
  // to the same scene, mode and level.
  const std::vector<Case> cases = {
      {{"--level", "700"}, "PlayGame", "normal", 700, "Map/Map1-lv701"},
      {{"--treasure", "69"}, "GamePlayTreasure", "treasure", 69, "MapMode2/Map1-lv320"},
      {{"--mode", "treasure", "--level", "69"},
       "GamePlayTreasure",
       "treasure",
       69,
       "MapMode2/Map1-lv320"},
      {{"--mode", "escape", "--level", "69"}, "GamePlayMode3", "escape", 69, "MapMode3/Map-70"},
      {{"--mode", "drawing", "--level", "119"},
       "IngameMode4",
       "drawing",
       119,
       "LevelMode4/Mode4_Level119"},
      {{"--mode", "bomb", "--level", "74"}, "GamePlayMode5", "bomb", 74, "MapMode5/Map75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // A new data directory for each case keeps the settings saved by one run from reaching the
    // next.
    testsupport::TempDir data;
    std::vector<std::string> args = {"--headless", "--frames", "20", "--data",
                                     data.Path().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunProcess(ZorvikBinary(), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json result = ParseLastLine(r);
    EXPECT_EQ(result["scene"], c.scene);
    EXPECT_EQ(result["mode"], c.mode);
    // These two modes fall back to a lower level and report the one actually played, hence less
    // than asked. The other modes keep the number asked for even though its asset was not found.
    if (c.mode == "normal" || c.mode == "treasure") {
      EXPECT_LT(result["level"].get<int>(), c.level);
    } else {
      EXPECT_EQ(result["level"], c.level);
    }
    EXPECT_EQ(result["fps"], 60);
    EXPECT_EQ(result["state"], "Begin");
    EXPECT_NE(r.err.find(c.missingAsset), std::string::npos) << r.err;
  }
}

TEST(HeadlessLevelTest, LevelAndModeAreThoseOfTheSceneTheRunEndsIn) {
  // From level one to the menu through its home button: no level any more.
  testsupport::TempDir data;
  // The press comes at 0.5 s of a 1.5 s run, which leaves a full second for the change of scene
  // before the result is written.
  WriteFile(data / "input.txt", "0.5 press BtnHome\n");
  auto r =
      RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--seconds", "1.5", "--data",
                                  data.Path().string(), "--input", (data / "input.txt").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["scene"], "MainMenu");
  EXPECT_TRUE(result["state"].is_null());
  EXPECT_TRUE(result["level"].is_null());
  EXPECT_TRUE(result["mode"].is_null());
}

TEST(HeadlessLevelTest, ASceneThatSetsTwoHundredFramesASecondRunsAtTwoHundred) {
  testsupport::TempDir data;
  auto r = RunProcess(ZorvikBinary(),
                      {"--headless", "--assets", ZORVIK_TEST_ASSETS, "--scene", "FastFrames",
                       "--seconds", "0.5", "--data", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["fps"], 200);
  // The length is converted at the scene's own rate: 0.5 s at 200 frames a second is 100 frames.
  // At the usual 60 it would have been 30.
  EXPECT_EQ(result["frames"], 100);
  EXPECT_TRUE(result["mode"].is_null());
}

TEST(HeadlessLevelTest, BadInputLineAndBadScreenAreArgumentErrors) {
  testsupport::TempDir data;
  // The first line is valid and the second has an unknown verb, so the error must give 2 as the
  // line number, counted from one.
  WriteFile(data / "input.txt", "1.0 pull Pin1\n2.0 wiggle\n");
  auto bad =
      RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--data", data.Path().string(),
                                  "--input", (data / "input.txt").string()});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("input.txt:2:"), std::string::npos) << bad.err;
  auto screen = RunProcess(
      ZorvikBinary(), {"--headless", "--screen", "1080by1920", "--data", data.Path().string()});
  EXPECT_EQ(screen.exitCode, 2);
  auto missingObject = RunProcess(
      ZorvikBinary(), {"--headless", "--level", "0", "--frames", "90", "--data",
                       data.Path().string(), "--input", (data / "missing.txt").string()});
  EXPECT_EQ(missingObject.exitCode, 2) << "a missing input file";
}

TEST(HeadlessHardeningTest, RunLengthsAndEmptyPathsThatMakeNoSenseExitWithTwo) {
  testsupport::TempDir data;
  const std::string d = data.Path().string();
  // Some of these are numbers that parse but cannot be a run length: 1e30 seconds is finite, and
  // 10000001 frames would fit an int. The twenty-digit count is beyond even an unsigned 64-bit
  // integer, so it must be refused rather than wrapped round or clamped.
  const std::vector<std::vector<std::string>> cases = {
      {"--seconds", "1e30"}, {"--seconds", "nan"},
      {"--seconds", "inf"},  {"--seconds", "0"},
      {"--seconds", "-1"},   {"--frames", "0"},
      {"--frames", "-5"},    {"--frames", "10000001"},
      {"--frames", "1e30"},  {"--frames", "99999999999999999999"},
      {"--data", ""},        {"--screenshot", ""},
  };
  for (const auto& flag : cases) {
    SCOPED_TRACE(flag[0] + " " + flag[1]);
    std::vector<std::string> args = {"--headless", "--data", d};
    args.insert(args.end(), flag.begin(), flag.end());
    // Takes out the valid --data and its value, at positions 1 and 2, so that the empty one
    // appended at the end is the only one left to judge.
    if (flag[0] == "--data") args.erase(args.begin() + 1, args.begin() + 3);
    auto r = RunProcess(ZorvikBinary(), args);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.err.find(flag[0]), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// Reading a fifo that has no writer would block, and /dev/zero never ends, so both have to be
// refused before their content is read. The symlink checks that a link is judged by its target.
TEST(HeadlessHardeningTest, InputFilesThatAreNotSmallRegularFilesAreRefused) {
  testsupport::TempDir data;
  const auto fifo = data / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", data / "zero-link");
  // One byte over 1 MiB, 1048577 in all. Filled with #, it would otherwise pass as a single
  // comment line, so only its size can be the reason for refusing it.
  WriteFile(data / "big.txt", std::string(1024 * 1024 + 1, '#'));
  for (const std::filesystem::path& input :
       {fifo, std::filesystem::path("/dev/zero"), data / "zero-link", data / "big.txt", data.Path(),
        data / "missing.txt"}) {
    SCOPED_TRACE(input.string());
    auto r = RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--frames", "5", "--data",
                                         data.Path().string(), "--input", input.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("zorvik: --input: "), std::string::npos) << r.err;
  }
}

TEST(HeadlessHardeningTest, FarInputTimesWaitAndAnEndlessSwipeLastsUntilTheEnd) {
  testsupport::TempDir data;
  // The press at 1e300 s would take the level to the menu if it ran.
  WriteFile(data / "input.txt",
            "0.1 swipe 0 0 1 1 1e300\n1e300 press BtnHome\n2e17 press BtnHome\n");
  auto r =
      RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--seconds", "1", "--data",
                                  data.Path().string(), "--input", (data / "input.txt").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json result = ParseLastLine(r);
  EXPECT_EQ(result["scene"], "PlayGame");
  EXPECT_EQ(result["frames"], 60);
}

// A copy of the game's assets in which one file is replaced.
class BrokenAssets {
 public:
  // The whole tree is copied first and the one file then overwritten, so the real assets stay
  // untouched and everything else still loads. The copy sits in a member directory, so keep the
  // object alive until the process has finished.
  BrokenAssets(const std::string& file, const std::string& text) {
    std::filesystem::copy(testsupport::RealAssetsDir(), dir_.Path(),
                          std::filesystem::copy_options::recursive);
    WriteFile(dir_ / file, text);
  }
  std::string Path() const { return dir_.Path().string(); }

 private:
  testsupport::TempDir dir_;
};

TEST(HeadlessHardeningTest, ALevelThatExistsButCannotBeBuiltExitsWithTwoAndOneLine) {
  const std::string level = "Map/Map1-lv1.json";
  // An unfinished prefab, open inside its components array. Each case that uses it appends one
  // component and then ]}} to close the array, the root and the prefab.
  const std::string levelOnly = R"({"type": "Prefab", "root": {"name": "L", "components": [)";
  struct Case {
    const char* name;
    std::string file;
    std::string text;
    std::string mentions;
  };
  // The cycle case makes level one a child of itself, which would nest without end if loading did
  // not detect it. The last case leaves the level intact and breaks the hero's prefab instead, so
  // the failure comes from an asset other than the level file.
  const std::vector<Case> cases = {
      {"malformed JSON", level, "{\"type\": \"Prefab\", \"root\": {", "Map1-lv1"},
      {"unknown component", level, levelOnly + R"({"type": "NoSuchThing"}]}})", "NoSuchThing"},
      {"missing reference", level,
       levelOnly + R"({"type": "MapController", "fields": {"spawnHero": {"ref": "Nowhere"}}}]}})",
       "Nowhere"},
      {"cycle", level,
       R"({"type": "Prefab", "root": {"name": "L", "children": [{"prefab": "Map/Map1-lv1"}]}})",
       "Map1-lv1"},
      {"no hero spawn", level, levelOnly + R"({"type": "MapController"}]}})", "spawnHero"},
      {"broken hero", "Prefab/Hero1.json", "{\"type\": \"Prefab\"", "Hero1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrokenAssets assets(c.file, c.text);
    testsupport::TempDir data;
    auto r = RunProcess(ZorvikBinary(), {"--headless", "--level", "0", "--seconds", "1", "--assets",
                                         assets.Path(), "--data", data.Path().string()});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    // Log lines may come before the error on standard error, so the check starts at the first
    // "zorvik: ".
    const auto zorvikLine = r.err.find("zorvik: ");
    ASSERT_NE(zorvikLine, std::string::npos) << r.err;
    const std::string line = r.err.substr(zorvikLine);
    // The first newline must also be the last character, which rules out both a second line and
    // anything logged after the error. In a 40-character remainder it has to be at index 39.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
  }
}

}  // namespace
