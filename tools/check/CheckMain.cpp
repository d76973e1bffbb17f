// zorvik-check: the checks every shipped level must pass.
//   zorvik-check [--mode M] --level N   one level of a mode (index from 0; mode default normal)
//   zorvik-check --all                  every shipped level of every mode
// One JSON line per level, {"mode", "level", "ok", "failed": [one reason per failed check]},
// then {"levels": N, "failed": [{"mode", "level"}, ...]}; exit 1 when a level fails.
#include <iostream>

#include "LevelChecks.h"
#include "LevelToolCommandLine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
  using namespace zorvik;
  int exitCode = 0;
  const auto selection =
      solve::ParseLevelSelection(argc, argv, "zorvik-check", "Checks that levels are fit to ship",
                                 "Every shipped level of every mode", exitCode);
  if (!selection) return exitCode;
  const auto& [mode, level, all, assets, jobs] = *selection;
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
