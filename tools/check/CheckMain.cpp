// zorvik-check: the checks every shipped level must pass.
//   zorvik-check [--mode M] --level N   one level of a mode (index from 0; mode default normal)
//   zorvik-check --all                  every shipped level of every mode
// One JSON line per level, {"mode", "level", "ok", "failed": [one reason per failed check]},
// then {"levels": N, "failed": [{"mode", "level"}, ...]}; exit 1 when a level fails.
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "LevelChecks.h"
#include "engine/Log.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
  using namespace zorvik;
  CLI::App cli{"Checks that levels are fit to ship", "zorvik-check"};
  std::string mode = "normal";
  int level = -1;
  bool all = false;
  std::string assets;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  auto* modeOption = cli.add_option("--mode", mode, "Mode of the level (default normal)")
                         ->check(CLI::IsMember(solve::ModeNames()));
  auto* levelOption =
      cli.add_option("--level", level, "Level index, from 0")->check(CLI::Range(0, 724));
  auto* allOption = cli.add_flag("--all", all, "Every shipped level of every mode");
  levelOption->excludes(allOption);
  modeOption->excludes(allOption);
  cli.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_option("--jobs", jobs, "Processes simulating at once (default: every core)")
      ->check(CLI::PositiveNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "zorvik-check: " << e.what() << "\n";
    return 2;
  }
  if (!all && level < 0) {
    std::cerr << "zorvik-check: give --level N or --all\n";
    return 2;
  }
  engine::InitLogging(spdlog::level::err);
  if (!assets.empty()) engine::Resources::SetRoot(assets);

  std::vector<solve::LevelTarget> targets;
  if (all) {
    for (const auto& pinMode : solve::PinModes()) {
      for (int index : solve::ShippedLevels(pinMode)) targets.push_back({pinMode, index});
    }
  } else {
    const auto path = solve::LevelAssetPath({mode, level});
    if (!path) {
      std::cerr << "zorvik-check: the mode \"" << mode << "\" has no pin levels to check\n";
      return 2;
    }
    if (!engine::Resources::Exists(*path)) {
      std::cerr << "zorvik-check: " << mode << " level " << level << ": no asset " << *path << "\n";
      return 2;
    }
    targets.push_back({mode, level});
  }
  const auto reports = check::CheckLevels(targets, {assets, jobs}, !all);
  nlohmann::ordered_json failed = nlohmann::ordered_json::array();
  for (const auto& report : reports) {
    std::cout << report.dump() << "\n";
    if (!report["ok"].get<bool>()) {
      nlohmann::ordered_json id;
      id["mode"] = report["mode"];
      id["level"] = report["level"];
      failed.push_back(std::move(id));
    }
  }
  nlohmann::ordered_json summary;
  summary["levels"] = reports.size();
  summary["failed"] = failed;
  std::cout << summary.dump() << std::endl;
  return failed.empty() ? 0 : 1;
}
