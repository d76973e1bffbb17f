// The analytics service and its events file: the line format, the flush points (scene change,
// pause, quit), the repair of a line cut off by a crash, rotation at 10 MB, --dump-events, the
// starters and the deployment keys.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "services/AnalyticsEvents.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/LocalSdks.h"
#include "services/TrackingManager.h"
#include "support/LevelFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

// A file that does not exist gives an empty list, since the stream fails to open and the first
// getline already returns false. A count of 0 therefore means "nothing written", whether or not
// the file has been created.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces any earlier content. Binary mode keeps each "\n" a single byte, which the tests
// comparing exact sizes and bytes rely on.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Unlike Lines, this keeps the newline characters, so a test can tell a finished last line from an
// unfinished one.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AnalyticsTest : public testsupport::LevelFixture {
 protected:
  // The log and the local services outlive a single test, so they are reset here, and the log is
  // pointed at this test's own folder.
  void SetUp() override {
    LevelFixture::SetUp();
    LocalAnalytics::Reset();
    LocalAttribution::Reset();
    DeploymentSettings::Reset();
    EventLog::Instance().Open(dir_.Path());
  }
  // The log is closed here because dir_ is destroyed with the fixture, after TearDown has run.
  void TearDown() override {
    LevelFixture::TearDown();
    EventLog::Instance().Close();
    DeploymentSettings::Reset();
  }
  std::filesystem::path File() const { return dir_ / "events.jsonl"; }

  testsupport::TempDir dir_{"zorvik-events"};
};

// Follows the line count of the file through the three flush points: 0 while buffered, 3 after the
// scene change, 4 after the pause, 5 after quitting.
TEST_F(AnalyticsTest, EventsAreWrittenAtSceneChangePauseAndQuit) {
  LoadScene("MainMenu");
  RunFrames(1);
  auto* tracking = TrackingManager::Instance();
  ASSERT_NE(tracking, nullptr);
  tracking->LogWith("main_menu", "click_show_main", "click_start");
  tracking->LogWith("cash_flow", "system_addition_coin_win_level", 25);
  // Buffered: nothing of the run is in the file before a flush point.
  EXPECT_EQ(Lines(File()).size(), 0u);

  LoadScene("PlayGame");
  const auto afterSceneChange = Lines(File());
  // The attribution connection, then the two events.
  ASSERT_EQ(afterSceneChange.size(), 3u);
  // Index 1 skips the attribution line. ordered_json keeps the keys in the order they stand in the
  // file; plain json would sort them by name and hide a change in the line format.
  const auto first = nlohmann::ordered_json::parse(afterSceneChange[1]);
  std::vector<std::string> keys;
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "event", "param", "value"}));
  EXPECT_EQ(first["time"], "2026-12-23T09:00:00");
  EXPECT_EQ(first["value"], "click_start");
  // The coin amount was logged as an int and must come back as a JSON number: the string "25"
  // would not compare equal to 25.
  EXPECT_EQ(nlohmann::json::parse(afterSceneChange[2])["value"], 25);

  tracking->LogWith("popup_pause_mode_1", "popup_pause", "show_popup");
  engine::World::Instance().SendApplicationPause(true);
  EXPECT_EQ(Lines(File()).size(), 4u);
  tracking->LogWith("popup_pause_mode_1", "popup_pause", "click_close");
  engine::World::Instance().SendApplicationQuit();
  EXPECT_EQ(Lines(File()).size(), 5u);
  // The one service of the run kept them all, in order.
  EXPECT_EQ(tracking->Events().size(), 4u);
}

TEST_F(AnalyticsTest, ACutOffLastLineIsRemovedBeforeAppendingAndEarlierLinesSurvive) {
  struct Case {
    const char* name;
    std::string before;
    // What must stand at the start of the file once the new event has been appended.
    std::string kept;
  };
  const std::string a = R"({"time":"2026-12-22T08:00:00","event":"a","param":"p","value":"1"})";
  const std::string b = R"({"time":"2026-12-22T08:00:01","event":"b","param":"p","value":2})";
  // With a, b and the first 20 characters of b, only the fragment goes. A complete last line that
  // merely lacks its newline is kept and gets one, so a missing newline alone is no reason to drop
  // a line.
  for (const Case& c : {Case{"cut off", a + "\n" + b + "\n" + b.substr(0, 20), a + "\n" + b + "\n"},
                        Case{"only a cut-off line", b.substr(0, 9), ""},
                        Case{"whole line without its newline", a + "\n" + b, a + "\n" + b + "\n"},
                        Case{"intact", a + "\n", a + "\n"}}) {
    SCOPED_TRACE(c.name);
    Write(File(), c.before);
    // SetUp opened the log before this file was written, so it is opened again to meet the
    // prepared content as a new run would.
    EventLog::Instance().Open(dir_.Path());
    EventLog::Instance().AppendText("c", "p", "3");
    ASSERT_TRUE(EventLog::Instance().Flush());
    const std::string after = ReadAll(File());
    ASSERT_TRUE(after.starts_with(c.kept)) << after;
    // The rest must be exactly one JSON value. A leftover fragment, or a second line, would make
    // parse throw; the closing newline counts as white space.
    const auto appended = nlohmann::json::parse(after.substr(c.kept.size()));
    EXPECT_EQ(appended["event"], "c");
  }
}

TEST_F(AnalyticsTest, TheFileIsRotatedAtTenMegabytesKeepingOneOlderFile) {
  const std::string line =
      R"({"time":"2026-12-22T08:00:00","event":"old","param":"p","value":"x"})";
  // Filled with whole lines to at least 10 bytes below the limit, and less than one more line
  // short of that. The file is not over the limit by itself, so the rotation expected below has to
  // take the new event into account.
  std::string big;
  while (big.size() + line.size() + 1 <= EventLog::kRotateBytes - 10) big += line + "\n";
  Write(File(), big);
  // An older file is already in place; the rotation must replace it, not append to it or fail on
  // it.
  Write(dir_ / "events.jsonl.1", "older\n");
  auto& log = EventLog::Instance();
  log.Open(dir_.Path());
  log.AppendText("new", "p", "x");
  ASSERT_TRUE(log.Flush());
  EXPECT_EQ(ReadAll(dir_ / "events.jsonl.1"), big);
  const auto lines = Lines(File());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "new");
  // Below the limit the file grows.
  log.AppendText("next", "p", "x");
  ASSERT_TRUE(log.Flush());
  EXPECT_EQ(Lines(File()).size(), 2u);
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsLoggedAndTheGameGoesOn) {
  testsupport::LogCapture log;
  // A file where the folder should be.
  Write(dir_ / "blocked", "");
  EventLog::Instance().Open(dir_ / "blocked");
  EventLog::Instance().AppendText("a", "p", "v");
  EXPECT_FALSE(EventLog::Instance().Flush());
  // The second attempt fails in the same way, and the event must still be buffered exactly once
  // afterwards, neither dropped nor doubled.
  EXPECT_FALSE(EventLog::Instance().Flush());
  EXPECT_TRUE(log.Contains("blocked/events.jsonl: events could not be written"));
  EXPECT_EQ(EventLog::Instance().Buffered(), 1u);
}

TEST_F(AnalyticsTest, OneServiceAcrossScenesAndTheStartersReportTheirWork) {
  testsupport::LogCapture log;
  // Set before the first scene loads, so that the dependency check made by the starter already
  // sees it.
  LocalAnalytics::ForceStatus(3);
  LoadScene("MainMenu");
  TrackingManager* first = TrackingManager::Instance();
  RunFrames(2);
  LoadScene("PlayGame");
  RunFrames(2);
  // A second copy brought in by the next scene removed itself at once.
  EXPECT_EQ(TrackingManager::Instance(), first);
  EXPECT_NE(AnalyticsStarter::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("analytics: the dependency check reported status 3"));
  EXPECT_FALSE(LocalAnalytics::IsUp());
  // Attribution connected once at start and again on each return from the background.
  EXPECT_EQ(LocalAttribution::Connections(), 1);
  // Going to the background leaves the count at 1; the two returns below raise it to 2 and then 3.
  engine::World::Instance().SendApplicationPause(true);
  EXPECT_EQ(LocalAttribution::Connections(), 1);
  engine::World::Instance().SendApplicationPause(false);
  engine::World::Instance().SendApplicationPause(true);
  engine::World::Instance().SendApplicationPause(false);
  EXPECT_EQ(LocalAttribution::Connections(), 3);
}

TEST(DeploymentSettingsTest, KeysAreCheckedAndNeverLoggedInFull) {
  // The two flags are the expected answers of the two key checks, each of which is run on every
  // key.
  struct Case {
    const char* key;
    bool ad;
    bool attribution;
  };
  // The ad key cases change one thing at a time from an accepted key: upper-case letters, one
  // character too few, one too many. The attribution key of 32 characters is refused once its last
  // one is a lower-case letter. An empty key passes neither check.
  for (const Case c :
       {Case{"0de7a11d", true, false}, Case{"0DE7A11D", false, false},
        Case{"0de7a11", false, false}, Case{"0de7a11dz", false, false},
        Case{"ZORVIKDEVELOPMENTATTRIBUTION0001", false, true},
        Case{"ZORVIKDEVELOPMENTATTRIBUTION000a", false, false}, Case{"", false, false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(IsValidAdKey(c.key), c.ad);
    EXPECT_EQ(IsValidAttributionKey(c.key), c.attribution);
  }
  EXPECT_TRUE(IsValidAdKey(DeploymentSettings::kDevelopmentAdKey));
  EXPECT_TRUE(IsValidAttributionKey(DeploymentSettings::kDevelopmentAttributionKey));
  EXPECT_TRUE(IsValidStoreUrl(DeploymentSettings::kDevelopmentStoreUrl));
  EXPECT_FALSE(IsValidStoreUrl("https://a b"));
  EXPECT_FALSE(IsValidStoreUrl("market://details?id=x"));
  // A long secret shows its first two characters and its length; one of three characters shows
  // only the length, as two of them would give most of it away.
  EXPECT_EQ(MaskSecret("SECRETSECRETSECRET"), "SE... (18 characters)");
  EXPECT_EQ(MaskSecret("abc"), "(3 characters)");
}

// The command line, as a player's shell runs it.
TEST(EventsCommandLineTest, DumpEventsMatchesTheFileAndBadKeysTurnServicesOff) {
  testsupport::TempDir data("zorvik-events-cli");
  auto r = testsupport::RunProcess(testsupport::ZorvikBinary(),
                                   {"--headless", "--level", "0", "--frames", "30", "--data",
                                    data.Path().string(), "--dump-events"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto result = nlohmann::json::parse(r.LastLine());
  EXPECT_EQ(result["events"],
            nlohmann::json::parse(R"([["level_mode_1_play", "play", "play_level_000"]])"));
  std::vector<std::string> fileEvents;
  for (const auto& line : Lines(data / "events.jsonl")) {
    fileEvents.push_back(nlohmann::json::parse(line)["event"]);
  }
  // The file also holds the attribution connection, which the dump above leaves out.
  EXPECT_EQ(fileEvents, (std::vector<std::string>{"attribution", "level_mode_1_play"}));

  // Malformed keys are reported without the key; the run goes on without those services.
  setenv("ZORVIK_AD_KEY", "SECRET-AD-KEY", 1);
  setenv("ZORVIK_ATTRIBUTION_KEY", "SECRETATTRIBUTIONKEY", 1);
  auto bad = testsupport::RunProcess(testsupport::ZorvikBinary(),
                                     {"--headless", "--level", "0", "--frames", "30", "--data",
                                      data.Path().string(), "--dump-events"});
  // Removed before the first ASSERT, which would leave the test on failure and let the bad keys
  // reach later tests in this process.
  unsetenv("ZORVIK_AD_KEY");
  unsetenv("ZORVIK_ATTRIBUTION_KEY");
  ASSERT_EQ(bad.exitCode, 0) << bad.err;
  EXPECT_NE(bad.err.find("ZORVIK_AD_KEY"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("ZORVIK_ATTRIBUTION_KEY"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("SECRET-AD-KEY"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("SECRETATTRIBUTIONKEY"), std::string::npos) << bad.err;
  // The same data folder is used again: two lines from the first run plus the level event of the
  // second, which made no attribution connection.
  EXPECT_EQ(Lines(data / "events.jsonl").size(), 3u);

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--ads", "sometimes"},
                                               {"--ad-watch", "half"},
                                               {"--ad-seconds", "-1"}}) {
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    auto refused = testsupport::RunProcess(testsupport::ZorvikBinary(), all);
    // Exit code 2 marks a refused command line, as distinct from the 0 of the runs above.
    EXPECT_EQ(refused.exitCode, 2) << args[0];
  }
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// Levels are passed counting from 0. PlayLevel writes that index in three digits, while WinLevel
// adds one first, so 9 gives "010". Index 999 would be level 1000, which does not fit three
// digits, and the number is left off. SkipLevel neither shifts nor pads; EndLevelDay shifts the
// level (724 to 725) but not the day.
TEST(AnalyticsVocabularyTest, LevelValuesAndTheTrackHelper) {
  EXPECT_EQ(values::PlayLevel(0), "play_level_000");
  EXPECT_EQ(values::WinLevel(9), "win_level_010");
  EXPECT_EQ(values::WinLevel(98), "win_level_099");
  EXPECT_EQ(values::WinLevel(999), "win_level_");
  EXPECT_EQ(values::SkipLevel(7), "skip_level_7");
  EXPECT_EQ(values::EndLevelDay(3, 724), "day_3_level_725");
  EXPECT_EQ(values::MusicSwitched(true), "click_music_off");
  EXPECT_EQ(placement::GetBoxGiftInGameplay(2), "ads_get_box_gift_ingameplay2");
  // Without the service nothing is sent and nothing breaks.
  Track(events::MainMenu, values::ClickStart);
}

}  // namespace
}  // namespace zorvik
