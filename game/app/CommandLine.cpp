#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace zorvik {

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Zorvik, a physics puzzle game", "zorvik"};
  Options o;
  std::string dataDir;
  std::string assetsDir;
  cli.add_flag("--headless", o.headless,
               "Run without a window, at 60 frames per second of game time");
  auto* scene = cli.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
  auto* frames = cli.add_option("--frames", o.frames, "Frames to run")->check(CLI::PositiveNumber);
  auto* seconds =
      cli.add_option("--seconds", o.seconds, "Game seconds to run")->check(CLI::NonNegativeNumber);
  frames->excludes(seconds);
  cli.add_option("--data", dataDir, "Folder of the player's data (settings.json)");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_flag("--dump-settings", o.dumpSettings, "Add the saved settings to the result line");
  cli.add_flag("--dump-scene", o.dumpScene,
               "Add every object of the active scene to the result line");
  auto* level = cli.add_option("--level", o.level, "Play normal level N (from 0) in PlayGame")
                    ->check(CLI::Range(0, 724));
  auto* treasure =
      cli.add_option("--treasure", o.treasure, "Play treasure level N (from 0) in GamePlayTreasure")
          ->check(CLI::Range(0, 69));
  level->excludes(treasure);
  std::string inputFile;
  cli.add_option("--input", inputFile, "Play the actions of this input file")
      ->check(CLI::ExistingFile);
  std::string screen;
  cli.add_option("--screen", screen, "Screen size in pixels, WxH (headless default 1080x1920)");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot,
                 "After the last frame, write what it shows as a PNG (the screen size, RGBA)");
  cli.add_flag("-v,--verbose", o.verbose, "Log debug lines too");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("zorvik: ") + e.what()};
  }
  o.seedGiven = seed->count() > 0;
  o.sceneGiven = scene->count() > 0;
  o.screenshot = screenshot;
  o.inputFile = inputFile;
  if (o.level) o.scene = "PlayGame";
  if (o.treasure) o.scene = "GamePlayTreasure";
  if (!screen.empty()) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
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
