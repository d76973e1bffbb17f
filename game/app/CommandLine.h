#pragma once
// The zorvik command line: what a run should do, parsed from argv with CLI11.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "level/PlayModes.h"

namespace zorvik {

struct Options {
  bool headless = false;
  std::string scene = "MainMenu";
  bool sceneGiven = false;  // --scene was on the command line
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::filesystem::path dataDir;    // empty: the user's per-application data folder
  std::filesystem::path assetsDir;  // empty: the assets this build came with
  std::uint64_t seed = 0;
  bool seedGiven = false;
  bool dumpSettings = false;
  bool dumpScene = false;
  PlayMode mode = PlayMode::Normal;
  bool modeGiven = false;    // --mode or --treasure was on the command line
  std::optional<int> level;  // level index of the mode, from 0, played in the mode's scene
  std::filesystem::path inputFile;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::filesystem::path screenshot;  // empty: none
  bool verbose = false;
  // The local advert network: "available", "unavailable" or "failing"; who ends an advert:
  // "full" (its countdown), "close" (the next frame) or "player" (its close button alone, the
  // window's default); and how long an advert runs.
  std::string ads = "available";
  std::string adWatch = "full";
  bool adWatchGiven = false;
  double adSeconds = 5;
  bool dumpEvents = false;
};

// The most frames a run may be asked for.
inline constexpr long long kMaxRunFrames = 10'000'000;

struct ParseOutcome {
  std::optional<Options> options;  // empty when the run should end now
  int exitCode = 0;                // for an ended run: 0 after --help, 2 for bad arguments
  std::string message;             // the help text or the one-line error
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/zorvik, else ~/.local/share/zorvik, else ./zorvik-data.
std::filesystem::path DefaultDataDir();

}  // namespace zorvik
