/*
 * Checks that a settings store keeps its values through saving, reopening, damage, failed writes
 * and sudden death of the process. Most tests follow one path: open a store over a temporary
 * folder, set values, save, then open a second store on the same folder to see what really reached
 * the file. Shared helpers read and write raw bytes, list damaged copies and leftover temporary
 * files, and capture the log, since a store reports trouble there. Tests that need a second
 * writer, a resource limit or a kill fork a child process and judge it by its exit status and by
 * the files it leaves.
 */
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "engine/Clock.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testsupport::TempDir;

// Collects everything logged while it lives, and keeps it off the test output.
class LogCapture {
 public:
  // Keeps the previous default logger alive so that it can be put back. The pattern prints the
  // level in brackets, which is what checks for "[error]" rely on.
  LogCapture() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    sink->set_pattern("[%l] %v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", std::move(sink)));
  }
  // Runs before the members are destroyed, so the default logger no longer writes to stream_ when
  // the stream goes away. Captures must end in the reverse order of their creation.
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return stream_.str(); }
  bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::logger> previous_;
};

// A file that cannot be opened reads as an empty string, so a comparison with non-empty bytes also
// covers a missing file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length is passed explicitly, so NUL bytes inside the content are written like any others.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The error code keeps a missing folder from throwing; the list is then empty. Sorting is needed
// because directory order is unspecified.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Temporary files a save left behind.
std::vector<fs::path> TempFiles(const fs::path& dir) {
  // The prefix matches both a plain "settings.json.tmp" and names with a suffix after it.
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().filename().string().starts_with("settings.json.tmp")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Tries again when a signal interrupts the wait. The result is the raw wait status, to be taken
// apart with WIFEXITED and its relatives, not an exit code.
int WaitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(SettingsStoreTest, IntsAndStringsSurviveSaveAndOpen) {
  TempDir dir;
  // Holds the limits of int and texts that JSON must escape. The string with the embedded NUL
  // needs its length of 3, or it would end after the "a".
  const Json expected = {
      {"zero", 0},
      {"negative", -1},
      {"smallest", INT_MIN},
      {"largest", INT_MAX},
      {"empty", ""},
      {"escapes", "quote \" backslash \\ newline \n tab \t"},
      {"unicode", "ünïcødé ✓ 🎮"},
      {"embedded nul", std::string("a\0b", 3)},
      {"", "empty key"},
      {"dotted.key/with space", 5},
  };
  {
    // The block destroys the first store before the folder is opened again, so the values compared
    // below can come from nothing but the file.
    auto store = SettingsStore::Open(dir.Path());
    for (const auto& [key, value] : expected.items()) {
      if (value.is_string()) {
        store->SetString(key, value.get<std::string>());
      } else {
        store->SetInt(key, value.get<int>());
      }
    }
    ASSERT_TRUE(store->Save());
  }
  EXPECT_TRUE(TempFiles(dir.Path()).empty());

  auto reopened = SettingsStore::Open(dir.Path());
  EXPECT_EQ(reopened->FilePath(), dir / "settings.json");
  EXPECT_EQ(reopened->Values(), expected);
  EXPECT_EQ(reopened->GetInt("smallest"), INT_MIN);
  EXPECT_EQ(reopened->GetInt("largest"), INT_MAX);
  EXPECT_EQ(reopened->GetString("embedded nul"), std::string("a\0b", 3));
  EXPECT_EQ(reopened->GetString(""), "empty key");
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
}

TEST(SettingsStoreTest, ReadingTheOtherKindGivesTheDefaultAndWarns) {
  auto store = SettingsStore::InMemory();
  store->SetInt("coins", 5);
  store->SetString("name", "Zorvik");
  // The capture starts after the values are set, so both warnings must come from the two reads of
  // the wrong kind.
  LogCapture log;
  EXPECT_EQ(store->GetString("coins", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("name", 7), 7);
  EXPECT_TRUE(log.Contains("\"coins\"")) << log.Text();
  EXPECT_TRUE(log.Contains("\"name\"")) << log.Text();
  // A wrong-kind read must not disturb the value for readers of the right kind.
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(store->GetString("name"), "Zorvik");
  EXPECT_TRUE(store->HasKey("coins"));
}

TEST(SettingsStoreTest, SettingReplacesTheKindOfAValue) {
  auto store = SettingsStore::InMemory();
  store->SetInt("x", 1);
  store->SetString("x", "one");
  EXPECT_EQ(store->GetString("x"), "one");
  store->SetInt("x", 2);
  EXPECT_EQ(store->GetInt("x"), 2);
  // Comparing the whole content shows that there is one "x" left, not one entry for each kind.
  EXPECT_EQ(store->Values(), Json({{"x", 2}}));
}

TEST(SettingsStoreTest, DeletedKeysStayDeletedAfterSaveAndOpen) {
  TempDir dir;
  auto store = SettingsStore::Open(dir.Path());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", 3), 3);
  EXPECT_EQ(store->GetString("a", "d"), "d");
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->SetInt("c", 3);
  EXPECT_TRUE(store->HasKey("a"));
  ASSERT_TRUE(store->Save());

  store->DeleteKey("a");
  // Deleting a key that was never set is allowed and changes nothing.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", 9), 9);
  ASSERT_TRUE(store->Save());
  auto reopened = SettingsStore::Open(dir.Path());
  EXPECT_EQ(reopened->Values(), Json({{"b", "two"}, {"c", 3}}));

  reopened->DeleteAll();
  EXPECT_FALSE(reopened->HasKey("b"));
  // The deletion is saved before a new store looks at the folder, because the test expects the
  // empty state to come from the file.
  ASSERT_TRUE(reopened->Save());
  EXPECT_TRUE(SettingsStore::Open(dir.Path())->Values().empty());
}

TEST(SettingsStoreTest, OpenCreatesTheDataFolder) {
  TempDir dir;
  // Two levels are missing here, and Open itself has to create both, before any save.
  const fs::path data = dir / "profile" / "DATA";
  auto store = SettingsStore::Open(data);
  EXPECT_TRUE(fs::is_directory(data));
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(SettingsStore::Open(data)->GetInt("a"), 1);
}

TEST(SettingsStoreTest, InMemoryStoreSavesWithoutAFile) {
  auto store = SettingsStore::InMemory();
  EXPECT_TRUE(store->FilePath().empty());
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->GetInt("a"), 1);
}

// SetCurrent gets a plain pointer from a store that this test owns, so it is reset to null before
// that store is destroyed. The same fallback object, with its value, must then be current again.
TEST(SettingsStoreTest, CurrentIsTheInstalledStoreOrAProcessWideFallback) {
  SettingsStore& fallback = SettingsStore::Current();
  EXPECT_TRUE(fallback.FilePath().empty());
  fallback.SetInt("fallback-test", 4);
  EXPECT_EQ(&SettingsStore::Current(), &fallback);

  auto installed = SettingsStore::InMemory();
  SettingsStore::SetCurrent(installed.get());
  EXPECT_EQ(&SettingsStore::Current(), installed.get());
  SettingsStore::SetCurrent(nullptr);
  EXPECT_EQ(&SettingsStore::Current(), &fallback);
  EXPECT_EQ(SettingsStore::Current().GetInt("fallback-test"), 4);
  // The fallback lives as long as the process, so a key left in it would be visible to later
  // tests.
  fallback.DeleteKey("fallback-test");
}

// A leftover temporary file is neither read nor reused, and a symlink planted where a
// temporary file could go is never followed: its target keeps its bytes.
TEST(SettingsStoreTest, PlantedTempFilesAreNeitherReadNorFollowed) {
  TempDir dir;
  WriteBytes(dir / "settings.json", R"({"a": 1})");
  WriteBytes(dir / "settings.json.tmp", R"({"a": 2, "half-writ)");
  WriteBytes(dir / "victim", "keep me");
  const std::string pid = std::to_string(::getpid());
  // Occupies the names built from this process's id and the numbers 0 to 63. The save therefore
  // has to get past 64 taken names and find a free one without writing through any link.
  for (int n = 0; n < 64; ++n) {
    fs::create_symlink(dir / "victim",
                       dir / ("settings.json.tmp-" + pid + "-" + std::to_string(n)));
  }
  auto store = SettingsStore::Open(dir.Path());
  EXPECT_EQ(store->Values(), Json({{"a", 1}}));
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());

  store->SetInt("b", 2);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadBytes(dir / "victim"), "keep me");
  // The 64 links and the plain .tmp file make 65. One more would mean that the save left its own
  // temporary file behind.
  EXPECT_EQ(TempFiles(dir.Path()).size(), 65u) << "a planted file was replaced or removed";
  EXPECT_FALSE(fs::is_symlink(dir / "settings.json"));
  EXPECT_EQ(SettingsStore::Open(dir.Path())->Values(), Json({{"a", 1}, {"b", 2}}));
}

// Two copies of the game saving into one data folder at the same time: every save succeeds and
// the file is always one of theirs, whole.
TEST(SettingsStoreTest, TwoProcessesSavingIntoOneFolderBothSucceed) {
  TempDir dir("zorvik-two", testsupport::MemoryBackedTempBase());
  constexpr int kSaves = 300;
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = ::fork();
    ASSERT_GE(children[who], 0) << std::strerror(errno);
    // The child leaves through _exit, so it neither runs the rest of the tests nor destroys its
    // copy of dir, which could delete the folder while the other process is still saving.
    if (children[who] == 0) {
      // Declared before the store, so messages from opening and saving in the child stay off the
      // test output.
      LogCapture log;
      auto store = SettingsStore::Open(dir.Path());
      int failures = 0;
      for (int i = 0; i < kSaves; ++i) {
        store->SetInt("who", who);
        store->SetInt("i", i);
        if (!store->Save()) ++failures;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  // Both children must be finished before the folder is inspected; a running one could still have
  // a temporary file there.
  for (const pid_t child : children) {
    const int status = WaitForChild(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed: " << status;
  }
  auto store = SettingsStore::Open(dir.Path());
  // Which child saved last is open, but the last save of either one carries i = 299, so an older
  // number would mean that a late save was lost.
  EXPECT_EQ(store->GetInt("i", -1), kSaves - 1);
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
  EXPECT_TRUE(TempFiles(dir.Path()).empty());
}

TEST(SettingsStoreTest, EntriesOfOtherKindsAreDroppedAndTheFileKept) {
  TempDir dir;
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Just the values that fit an int or are strings may stay: 2147483648 is INT_MAX + 1 and goes,
  // 2147483647 stays, and 1e2 goes because JSON parsing makes it a floating-point number. "n" ends
  // with false and is lost although it began as 1, while "o" ends with 3 and is kept. The 100000
  // nested arrays in "p" cost that entry alone, not the file.
  const std::string text = R"({"a": 1, "b": "x", "c": 1.5, "d": true, "e": null, "f": [1, 2],
      "g": {"h": 2}, "i": 2147483648, "j": -2147483649, "k": 2147483647, "l": -2147483648,
      "m": 1e2, "n": 1, "n": false, "o": false, "o": 3, "p": )" +
                           deep + "}";
  WriteBytes(dir / "settings.json", text);
  LogCapture log;
  auto store = SettingsStore::Open(dir.Path());
  // Duplicates resolve to the last entry, as any JSON reader would.
  EXPECT_EQ(store->Values(),
            Json({{"a", 1}, {"b", "x"}, {"k", INT_MAX}, {"l", INT_MIN}, {"o", 3}}));
  EXPECT_EQ(store->GetInt("c", -1), -1);
  EXPECT_EQ(store->GetString("d", "none"), "none");
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
  // Opening must leave the file as it is; the copy is made by the first save.
  EXPECT_EQ(ReadBytes(dir / "settings.json"), text);
  // Each dropped key has to be named in the log, including "n", whose first value alone would have
  // been fine.
  for (const char* key : {"c", "d", "e", "f", "g", "i", "j", "m", "n", "p"}) {
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key << "\n" << log.Text();
  }
  EXPECT_TRUE(log.Contains((dir / "settings.json").string())) << log.Text();
  EXPECT_FALSE(log.Contains("\"a\"")) << log.Text();

  // The first save keeps the file as it was; later saves make no further copies.
  store->SetInt("a", 2);
  ASSERT_TRUE(store->Save());
  // The save is about to replace entries the store could not hold, so the original text must
  // survive byte for byte in a damaged copy.
  ASSERT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  EXPECT_EQ(ReadBytes(DamagedFiles(dir.Path())[0]), text);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  EXPECT_EQ(SettingsStore::Open(dir.Path())->GetInt("a"), 2);
}

// Every payload Open must survive: the file is moved aside untouched and the store starts empty.
std::vector<std::pair<std::string, std::string>> DamagedPayloads() {
  // Some rows would pass a careless reader: "array" and "number" are valid JSON but not objects,
  // and "trailing garbage" and "two objects" begin with a complete one. The "nul byte" row passes
  // its length of 8 so that the NUL and the brace after it are kept.
  std::vector<std::pair<std::string, std::string>> payloads = {
      {"empty", ""},
      {"blank", " \n\t "},
      {"array", "[]"},
      {"null", "null"},
      {"number", "42"},
      {"string", R"("text")"},
      {"cut after colon", R"({"a":)"},
      {"trailing garbage", R"({"a":1}x)"},
      {"two objects", R"({"a":1}{})"},
      {"trailing comma", R"({"a":1,})"},
      {"single quotes", "{'a':1}"},
      {"comment", "// note\n{}"},
      {"bad utf-8", "{\"a\":\"\xff\"}"},
      {"nul byte", std::string("{\"a\":1\0}", 8)},
      {"open brackets", std::string(100000, '[')},
      {"deep array", std::string(100000, '[') + std::string(100000, ']')},
  };
  // The fixed seed gives the same 512 bytes in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string noise(512, '\0');
  for (char& c : noise) c = static_cast<char>(rng() & 0xff);
  payloads.emplace_back("random bytes", noise);
  return payloads;
}

// Base for tests that compare damaged file names in full, time included. That works as long as the
// time stands still, hence the fake clock as a member.
class SettingsStoreDamageTest : public ::testing::Test {
 protected:
  // Opens a store over the given file contents and checks it was treated as damaged.
  void ExpectMovedAside(const fs::path& data, const std::string& bytes) {
    fs::create_directories(data);
    WriteBytes(data / "settings.json", bytes);
    // The capture must exist before Open, which is where the damage is found and logged.
    LogCapture log;
    auto store = SettingsStore::Open(data);
    EXPECT_TRUE(store->Values().empty());
    EXPECT_EQ(store->GetInt("level", -5), -5);
    EXPECT_FALSE(fs::exists(data / "settings.json"));
    const auto damaged = DamagedFiles(data);
    // A failed ASSERT leaves just this helper, not the calling test, so a caller that should stop
    // has to check HasFatalFailure itself.
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].filename(), "settings.json.damaged-2026-12-23T09-00-00");
    // Compared inside EXPECT_TRUE so that a mismatch does not print payloads of up to 200000
    // bytes.
    EXPECT_TRUE(ReadBytes(damaged[0]) == bytes) << "the moved file lost its bytes";
    EXPECT_TRUE(log.Contains("[error]")) << log.Text();
    EXPECT_TRUE(log.Contains((data / "settings.json").string())) << log.Text();
  }

  TempDir dir_;
  FakeClock clock_;
};

TEST_F(SettingsStoreDamageTest, FileCutOffAtAnyLength) {
  {
    auto store = SettingsStore::Open(dir_.Path());
    store->SetInt("level", 12);
    store->SetInt("coins", -300);
    store->SetString("name", "Zor \"vik\"");
    store->SetString("unicode", "✓");
    ASSERT_TRUE(store->Save());
  }
  const std::string whole = ReadBytes(dir_ / "settings.json");
  // Makes sure the saved file really holds the entries, so that the loop below has something to
  // cut.
  ASSERT_GT(whole.size(), 40u);
  // Length 0 is an empty file, and the full length is left out because it is valid. The longest
  // cut lacks one byte and must still count as damaged, so the saved file has to end with its
  // closing brace: with a newline after it, that cut would be a complete object.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    // A new folder for each cut keeps the number of damaged files at one and their names free of a
    // counter.
    ExpectMovedAside(dir_ / ("cut" + std::to_string(length)), whole.substr(0, length));
    // Stops at the first fatal failure, since the remaining lengths would probably repeat it.
    if (HasFatalFailure()) return;
  }
}

TEST_F(SettingsStoreDamageTest, GarbagePayloads) {
  int index = 0;
  for (const auto& [name, bytes] : DamagedPayloads()) {
    SCOPED_TRACE(name);
    // The index names the folder because the case names contain spaces and are meant for the
    // trace.
    ExpectMovedAside(dir_ / ("case" + std::to_string(index++)), bytes);
  }
}

TEST_F(SettingsStoreDamageTest, UnreadableFileIsMovedAside) {
  // Each opens at once (no blocking on a FIFO, no endless read of a device) and is treated as
  // damaged: moved aside, defaults, and the next save writes a fresh file in its place.
  const std::pair<std::string, std::function<void(const fs::path&)>> cases[] = {
      {"folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
      {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"symlink to a fifo",
       [](const fs::path& file) {
         // The FIFO lies beside the settings file, so the name itself is a link and its kind shows
         // only when the link is followed.
         const fs::path fifo = file.parent_path() / "fifo";
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink(fifo, file);
       }},
      {"symlink to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
      {"over 1 MiB",
       [](const fs::path& file) {
         // This is valid JSON, so its size alone can make it fail: 6 bytes before the text,
         // 1048576 in it and 2 after it, 8 more than 1 MiB.
         WriteBytes(file, R"({"a":")" + std::string(1 << 20, 'x') + R"("})");
       }},
  };
  int index = 0;
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const fs::path data = dir_ / ("case" + std::to_string(index++));
    fs::create_directories(data);
    make(data / "settings.json");
    LogCapture log;
    auto store = SettingsStore::Open(data);
    EXPECT_TRUE(store->Values().empty());
    EXPECT_EQ(DamagedFiles(data).size(), 1u);
    EXPECT_TRUE(log.Contains((data / "settings.json").string())) << log.Text();
    // The store must stay usable after the damage. If the bad entry were still in place, this save
    // would fail or write through the link.
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(SettingsStore::Open(data)->GetInt("a"), 1);
  }
}

// The clock stands still, so all three copies want the same name; the second and third must get
// "-1" and "-2" and leave the first alone.
TEST_F(SettingsStoreDamageTest, DamagedCopiesNeverReplaceEachOther) {
  const std::string payloads[] = {"first", "second", "third"};
  // Bare words are not valid JSON, so each Open moves the file aside and frees the name for the
  // next round.
  for (const std::string& bytes : payloads) {
    WriteBytes(dir_ / "settings.json", bytes);
    LogCapture log;
    SettingsStore::Open(dir_.Path());
  }
  const std::string base = "settings.json.damaged-2026-12-23T09-00-00";
  EXPECT_EQ(ReadBytes(dir_ / base), "first");
  EXPECT_EQ(ReadBytes(dir_ / (base + "-1")), "second");
  EXPECT_EQ(ReadBytes(dir_ / (base + "-2")), "third");
}

TEST(SettingsStoreTest, FailingSaveStepsAreReportedAndCleanedUp) {
  struct Case {
    const char* name;
    // Receives the data folder and rearranges it behind the back of a store that is already open.
    std::function<void(const fs::path&)> block;  // run after Open so that one step fails
    const char* reason;
  };
  const Case cases[] = {
      {"temporary file cannot be created",
       [](const fs::path& dir) {
         // The folder's path now names a regular file, so creating anything below it fails with
         // "Not a directory".
         fs::remove_all(dir);
         WriteBytes(dir, "a file where the folder was");
       },
       "Not a directory"},
      {"rename over the file fails",
       [](const fs::path& dir) {
         fs::remove(dir / "settings.json");
         // A regular file cannot be renamed over a folder. The temporary file can still be written
         // here, so this case reaches the last step and must clean up after it.
         fs::create_directories(dir / "settings.json" / "inside");
       },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir base;
    const fs::path dir = base / "data";
    auto store = SettingsStore::Open(dir);
    store->SetInt("a", 1);
    // A first successful save shows that the store works before the step is blocked.
    ASSERT_TRUE(store->Save());
    c.block(dir);

    store->SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains("[error]")) << log.Text();
    EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
    // In the first case the path is no longer a folder, so there is nothing to list.
    if (fs::is_directory(dir)) {
      EXPECT_TRUE(TempFiles(dir).empty());
    }
  }
}

// Runs in a child: the file size limit makes the temporary file's writes fail as a full disk
// would. Returns a code the parent explains.
int SaveBeyondFileSizeLimit(const fs::path& data) {
  LogCapture log;
  // Sets the soft and the hard limit to 16 KiB. An unprivileged process cannot raise the hard
  // limit again, which is one reason to do this in a child. Reading is not affected, so Open still
  // works.
  const rlimit limit{16 * 1024, 16 * 1024};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  // Without this the kernel stops the process instead of failing the write.
  ::signal(SIGXFSZ, SIG_IGN);
  auto store = SettingsStore::Open(data);
  // Codes 10 to 15 each stand for one failed check; keep them in step with the outcomes table in
  // the test that starts this child.
  if (store->GetInt("level") != 7) return 11;
  // One MiB is far beyond the 16 KiB limit, so the write fails partway through the temporary file.
  store->SetString("big", std::string(1 << 20, 'x'));
  store->SetInt("level", 8);
  if (store->Save()) return 12;
  // EFBIG is the error a write gives at the file size limit once SIGXFSZ is ignored.
  if (!log.Contains(std::strerror(EFBIG))) return 13;
  if (!log.Contains((data / "settings.json").string())) return 14;
  if (!TempFiles(data).empty()) return 15;
  return 0;
}

TEST(SettingsStoreTest, FullDiskFailsSaveAndKeepsThePreviousFile) {
  TempDir dir;
  {
    auto store = SettingsStore::Open(dir.Path());
    store->SetInt("level", 7);
    store->SetString("name", "old");
    ASSERT_TRUE(store->Save());
  }
  // Kept as raw bytes, so the later comparison also notices a file that was rewritten with equal
  // values.
  const std::string before = ReadBytes(dir / "settings.json");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  // The result of the checks becomes the exit code, and _exit keeps the child from cleaning up the
  // parent's temporary folder.
  if (child == 0) ::_exit(SaveBeyondFileSizeLimit(dir.Path()));
  const int status = WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status)) << "child ended with status " << status;
  const char* const outcomes[] = {"",
                                  "setrlimit failed",
                                  "old value missing",
                                  "Save() succeeded",
                                  "no log naming the write error",
                                  "no log naming the file",
                                  "temporary file left behind"};
  const int code = WEXITSTATUS(status);
  // Code 10 maps to index 1, code 15 to index 6. The range test guards the array against other
  // codes, such as one from an unexpected exit.
  EXPECT_EQ(code, 0) << (code >= 10 && code <= 15 ? outcomes[code - 9] : "unexpected exit");

  EXPECT_EQ(ReadBytes(dir / "settings.json"), before);
  auto store = SettingsStore::Open(dir.Path());
  EXPECT_EQ(store->Values(), Json({{"level", 7}, {"name", "old"}}));
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
}

TEST(SettingsStoreTest, ReadOnlyFolderFailsSaveAndKeepsThePreviousFile) {
  // Root may write regardless of the permission bits, so the save would succeed and the test would
  // fail for no reason.
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  TempDir dir;
  auto store = SettingsStore::Open(dir.Path());
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());
  // Read and execute still allow listing the folder and opening its files, but no file can be
  // created or renamed in it.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  store->SetInt("a", 2);
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains(std::strerror(EACCES))) << log.Text();
  }
  // Write permission must return before the end of the test, or the temporary folder could not be
  // emptied.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(SettingsStore::Open(dir.Path())->GetInt("a"), 1);
}

// Runs in a child until killed: each save sets a new key and the counter, and is acknowledged
// on the pipe only once Save() has returned.
[[noreturn]] void SaveUntilKilled(const fs::path& data, int ackFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = SettingsStore::Open(data);
  for (int i = 1; i < 1000000; ++i) {
    // Each round adds a key and keeps the earlier ones, so after save i the file must hold k1 to
    // ki. Any missing key reveals a lost or partial save.
    store->SetInt("k" + std::to_string(i), i);
    store->SetInt("counter", i);
    // The exit codes 3, 4 and 5 tell the parent why the saver stopped by itself; in a good run it
    // never gets that far.
    if (!store->Save()) ::_exit(3);
    if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
  }
  ::_exit(5);
}

// Blocks until one acknowledgement arrives; nullopt once the saver is gone. Pipe writes this
// small are atomic, so a killed writer never leaves half a value.
std::optional<int> ReadAcknowledgement(int fd) {
  int value = 0;
  for (;;) {
    // Returns 0 once the pipe is empty and its write ends are closed, which ends up as nullopt
    // below. While a writer is still alive, an empty pipe makes this wait.
    const ssize_t n = ::read(fd, &value, sizeof value);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof value)) return std::nullopt;
    return value;
  }
}

TEST(SettingsStoreKillTest, AcknowledgedSavesSurviveSigkill) {
  // A killed process leaves the kernel's page cache intact, so flushing to the disk plays no
  // part here; memory-backed files keep a thousand runs fast on any disk.
  TempDir dir("zorvik-kill", testsupport::MemoryBackedTempBase());
  // The seed fixes the sequence of delays, although where each kill lands still depends on
  // scheduling.
  std::mt19937 rng(20261223);
  // In nanoseconds, so the saver gets up to 3 ms after its first acknowledged save.
  std::uniform_int_distribution<long> delayNs(0, 3'000'000);
  constexpr int kRuns = 1000;
  long totalAcks = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const fs::path data = dir / ("run" + std::to_string(run));
    // The saver writes to fds[1] and the parent reads from fds[0]. The parent must close its own
    // copy of fds[1], otherwise reading after the kill would never see the end of the pipe and
    // would hang.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0) << std::strerror(errno);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      ::close(fds[0]);
      // Does not return, so the child never reaches the parent's code below.
      SaveUntilKilled(data, fds[1]);
    }
    ::close(fds[1]);
    // The delay starts at the first finished save, so every kill lands while a previous file
    // is being replaced, however slow the disk or the sanitizers make start-up.
    std::vector<int> acks;
    if (const auto first = ReadAcknowledgement(fds[0])) acks.push_back(*first);
    const timespec delay{0, delayNs(rng)};
    ::nanosleep(&delay, nullptr);
    ::kill(child, SIGKILL);
    // Once the child is reaped its end of the pipe is closed, but acknowledgements already written
    // stay readable. Draining the pipe after this point therefore collects them completely and
    // then ends.
    const int status = WaitForChild(child);
    while (const auto ack = ReadAcknowledgement(fds[0])) acks.push_back(*ack);
    ::close(fds[0]);
    // A saver that exited with one of its own codes would otherwise look like a successful kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saver stopped by itself with status " << status;

    ASSERT_FALSE(acks.empty());
    const int last = acks.back();
    // Acknowledgements count up from 1, so their number equals the last value: if the last is 7,
    // seven must have arrived. A difference means that one was lost.
    ASSERT_EQ(acks.size(), static_cast<std::size_t>(last));
    totalAcks += last;

    auto store = SettingsStore::Open(data);
    // A kill in the middle of a save must not leave a settings file that Open treats as damaged.
    ASSERT_TRUE(DamagedFiles(data).empty());
    for (int i = 1; i <= last; ++i) {
      ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
    }
    // The child may have finished one more save than it could acknowledge.
    const int counter = store->GetInt("counter", 0);
    // With 7 as the last acknowledgement, 8 is right when the kill came after the save but before
    // the write to the pipe. A 6 would be a lost save, and 9 is impossible because save 9 starts
    // after acknowledgement 8.
    ASSERT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
    // Frees the space at once, since a thousand folders would otherwise pile up in memory.
    fs::remove_all(data);
  }
  // Records how many saves the kills were measured against; a very low total would mean the runs
  // tested little.
  RecordProperty("acknowledged_saves", std::to_string(totalAcks));
}

}  // namespace
}  // namespace engine
