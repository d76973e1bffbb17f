// zorvik without --headless, run as a separate process: on SDL's dummy video driver (a window
// nobody sees, drawn by the software renderer) a replayed input file ends exactly as it does
// headless; with no display at all it says so and points to --headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunProcess;
using testsupport::ZorvikBinary;

// Sets (or, given nullptr, removes) environment variables while it lives; children inherit
// them.
class Environment {
 public:
  // Each old value is copied before its variable changes, because setenv and unsetenv may
  // invalidate the pointer getenv returned. An unset variable is stored as nullopt, so the
  // destructor can tell it from one set to an empty string.
  explicit Environment(std::initializer_list<std::pair<const char*, const char*>> changes) {
    for (const auto& [name, value] : changes) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  // Puts values back in the order they were saved. Each name should therefore appear once in the
  // list: a second entry would have saved the already changed value and would restore that last.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // A copy would restore the same variables a second time, at whatever later moment it died.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The headless run comes first, while the environment is still untouched, and its last output line
// becomes the reference for the windowed run.
TEST(RenderWindowTest, AReplayInAWindowEndsAsItDoesHeadless) {
  testsupport::TempDir dir;
  const auto input = dir / "pull.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a child process reads it.
  std::ofstream(input) << "0.3 pull Pin1\n";
  // Both runs get the same level, frame count and input but separate data folders, so nothing the
  // first run stores can affect the second.
  auto run = [&](bool headless, const std::string& data) {
    std::vector<std::string> args = {"--level",      "0",       "--frames",
                                     "90",           "--input", input.string(),
                                     "--dump-scene", "--data",  (dir / data).string()};
    if (headless) args.insert(args.begin(), "--headless");
    return RunProcess(ZorvikBinary(), args);
  };
  const auto headless = run(true, "a");
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  const Environment dummy({{"SDL_VIDEODRIVER", "dummy"}});
  const auto windowed = run(false, "b");
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_EQ(windowed.LastLine(), headless.LastLine());
  // Two runs that both failed to load the level could still print equal lines; looking for an
  // object of the level rules that out.
  EXPECT_NE(headless.LastLine().find("\"name\":\"water\""), std::string::npos)
      << "the level ran: " << headless.LastLine().substr(0, 200);
}

TEST(RenderWindowTest, AWindowOpensOnTheMainMenu) {
  testsupport::TempDir data;
  const Environment dummy({{"SDL_VIDEODRIVER", "dummy"}});
  const auto r = RunProcess(ZorvikBinary(), {"--frames", "5", "--data", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.LastLine().find("\"scene\":\"MainMenu\""), std::string::npos) << r.LastLine();
}

TEST(RenderWindowTest, WithoutADisplayItPointsToHeadless) {
  testsupport::TempDir data;
  // Naming the x11 driver keeps SDL from choosing another one, and with DISPLAY removed that
  // driver has nothing to connect to.
  const Environment noDisplay(
      {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
  const auto r = RunProcess(ZorvikBinary(), {"--level", "0", "--data", data.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
