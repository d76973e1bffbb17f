/*
 * Declares the shared options with CLI11, parses them into a LevelSelection and turns each way of
 * ending early into a printed message and an exit code, which is left untouched on success.
 */
#include "LevelToolCommandLine.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "LevelTarget.h"

namespace zorvik::solve {

std::optional<LevelSelection> ParseLevelSelection(int argc, char** argv, const std::string& name,
                                                  const std::string& description,
                                                  const std::string& allHelp, int& exitCode) {
  CLI::App cli{description, name};
  LevelSelection s;
  // hardware_concurrency may return 0 when the number of cores is unknown.
  s.jobs = std::max(1u, std::thread::hardware_concurrency());
  auto* modeOption = cli.add_option("--mode", s.mode, "Mode of the level (default normal)")
                         ->check(CLI::IsMember(ModeNames()));
  auto* levelOption =
      cli.add_option("--level", s.level, "Level index, from 0")->check(CLI::Range(0, 724));
  auto* allOption = cli.add_flag("--all", s.all, allHelp);
  levelOption->excludes(allOption);
  modeOption->excludes(allOption);
  cli.add_option("--assets", s.assets, "Folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--jobs", s.jobs, "Processes simulating at once (default: every core)")
      ->check(CLI::PositiveNumber);
  try {
    // CallForHelp derives from ParseError, so it must be caught first, or --help would end as a
    // bad argument with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << name << ": " << e.what() << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  // The range check runs only on a given --level, so the default -1 survives parsing and shows
  // here that neither option was given.
  if (!s.all && s.level < 0) {
    std::cerr << name << ": give --level N or --all\n";
    exitCode = 2;
    return std::nullopt;
  }
  return s;
}

}  // namespace zorvik::solve
