/*
 * Turns the argument list into a filled set of options, or into an early end of the run with an
 * exit code and a text to print. CLI11 handles the syntax, the exclusions and the simple ranges.
 * Values that need conversion land in local strings first and are checked by hand after the parse.
 * Those later steps depend on their order: the treasure shorthand becomes a mode and a level, the
 * mode name is resolved, and only then can the level range and the scene be settled.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include <cmath>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/Time.h"

namespace zorvik {

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Zorvik, a physics puzzle game", "zorvik"};
  Options o;
  std::string dataDir;
  std::string assetsDir;
  cli.add_flag("--headless", o.headless,
               "Run without a window, as fast as the machine allows, at the game's frame rate "
               "of game time");
  auto* scene = cli.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
  auto* frames = cli.add_option("--frames", o.frames, "Frames to run");
  auto* seconds = cli.add_option("--seconds", o.seconds, "Game seconds to run");
  // Both set the length of the run, so giving the two together is a parse error and no precedence
  // has to be defined.
  frames->excludes(seconds);
  cli.add_option("--data", dataDir, "Folder of the player's data (settings.json)");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_flag("--dump-settings", o.dumpSettings, "Add the saved settings to the result line");
  cli.add_flag("--dump-scene", o.dumpScene,
               "Add every object of the active scene to the result line");
  std::string modeName = "normal";
  auto* mode = cli.add_option("--mode", modeName,
                              "Mode to play: normal, treasure, escape, drawing or bomb, in its "
                              "scene")
                   ->capture_default_str();
  auto* level = cli.add_option("--level", o.level, "Play level N (from 0) of the mode");
  // Kept apart from the level option so that its presence can be told after the parse. The
  // exclusions below mean that folding it into mode and level never overwrites a value the player
  // typed.
  std::optional<int> treasureLevel;
  auto* treasure = cli.add_option("--treasure", treasureLevel, "Same as --mode treasure --level N");
  treasure->excludes(level);
  treasure->excludes(mode);
  std::string inputFile;
  cli.add_option("--input", inputFile, "Play the actions of this input file (at most 1 MiB)");
  std::string screen;
  cli.add_option("--screen", screen, "Screen size in pixels, WxH (headless default 1080x1920)");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot,
                 "After the last frame, write what it shows as a PNG (the screen size, RGBA)");
  cli.add_flag("-v,--verbose", o.verbose, "Log debug lines too");
  cli.add_option("--ads", o.ads, "Adverts: every request fills, none is ready, or every show fails")
      ->check(CLI::IsMember({"available", "unavailable", "failing"}))
      ->capture_default_str();
  auto* adWatch =
      cli.add_option("--ad-watch", o.adWatch,
                     "Adverts are watched to the end or closed at once (default full headless; "
                     "in the window the player closes them)")
          ->check(CLI::IsMember({"full", "close"}));
  cli.add_option("--ad-seconds", o.adSeconds, "Length of an advert in seconds")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
  cli.add_flag("--dump-events", o.dumpEvents, "Add this run's analytics events to the result line");

  // The help request is itself a kind of ParseError in CLI11, so its handler must come first;
  // otherwise asking for help would end with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("zorvik: ") + e.what()};
  }
  auto fail = [](const std::string& message) -> ParseOutcome {
    return {std::nullopt, 2, "zorvik: " + message};
  };
  // Counts tell a typed value from a default: an explicit seed of 0 looks the same as none in the
  // value alone. The scene flag stays true even when a mode or level replaces the scene below.
  o.seedGiven = seed->count() > 0;
  o.sceneGiven = scene->count() > 0;
  if (treasureLevel) {
    modeName = "treasure";
    o.level = treasureLevel;
  }
  const auto chosen = PlayModeNamed(modeName);
  if (!chosen) {
    return fail("--mode: expected normal, treasure, escape, drawing or bomb, not " + modeName);
  }
  o.mode = *chosen;
  o.modeGiven = mode->count() > 0 || treasureLevel.has_value();
  // The upper bound belongs to the chosen mode, so this must follow the mode lookup. A level
  // without a mode is checked against normal, the default name.
  const int lastLevel = InfoOf(o.mode).lastLevel;
  if (o.level && (*o.level < 0 || *o.level > lastLevel)) {
    return fail(
        fmt::format("--level: {} levels run from 0 to {}, not {}", modeName, lastLevel, *o.level));
  }
  // A level or a mode is played in the mode's scene.
  if (o.level || o.modeGiven) o.scene = InfoOf(o.mode).scene;
  if (o.frames && (*o.frames < 1 || *o.frames > kMaxRunFrames)) {
    return fail(fmt::format("--frames: expected 1 to {}, not {}", kMaxRunFrames, *o.frames));
  }
  if (o.seconds) {
    // Counted at the default rate; the run itself stops at the frame limit in any case.
    const double most = static_cast<double>(kMaxRunFrames) / engine::Time::kDefaultFrameRate;
    // NaN fails every comparison, so the two range tests alone would let it through; the finite
    // test stops it.
    if (!std::isfinite(*o.seconds) || *o.seconds <= 0 || *o.seconds > most) {
      return fail(
          fmt::format("--seconds: expected more than 0 and at most {}, not {}", most, *o.seconds));
    }
  }
  // An empty value would otherwise pass for an absent option, and the run would quietly use the
  // default folder.
  if (cli.count("--data") > 0 && dataDir.empty()) return fail("--data: the folder is empty");
  if (cli.count("--screenshot") > 0 && screenshot.empty()) {
    return fail("--screenshot: the file name is empty");
  }
  o.adWatchGiven = adWatch->count() > 0;
  o.screenshot = screenshot;
  o.inputFile = inputFile;
  if (!screen.empty()) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
    // The fourth conversion exists to catch trailing text: 1080x1920 yields three values and
    // passes, 1080x1920px yields four and is refused. The separator must be a lower-case x, and
    // each side runs from 1 to 16384.
    if (std::sscanf(screen.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 1 ||
        h < 1 || w > 16384 || h > 16384) {
      return {std::nullopt, 2,
              "zorvik: --screen: expected WxH in pixels, such as 1080x1920, not " + screen};
    }
    o.screenWidth = w;
    o.screenHeight = h;
  }
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.assetsDir = assetsDir;
  return {o, 0, {}};
}

// A variable that is set but empty counts as unset, so the search moves on to the next choice. The
// last resort is relative to the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "zorvik";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "zorvik";
  }
  return "zorvik-data";
}

}  // namespace zorvik
