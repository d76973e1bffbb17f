// zorvik-solve: plays every sequence of pulling a level's pins and reports which win and which
// lose.
//   zorvik-solve [--mode M] --level N   one level of a mode (index from 0; mode default normal)
//   zorvik-solve --all                  every pin level of every mode; exits 1 when one has no
//                                       winning sequence
#include <iostream>

#include "LevelToolCommandLine.h"
#include "Solver.h"
#include "engine/Log.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
  using namespace zorvik::solve;
  int exitCode = 0;
  const auto selection = ParseLevelSelection(argc, argv, "zorvik-solve",
                                             "Plays every sequence of pulling a level's pins",
                                             "Every pin level of every mode", exitCode);
  if (!selection) return exitCode;
  const auto& [mode, level, all, assets, jobs] = *selection;
  engine::InitLogging(spdlog::level::err);
  if (!assets.empty()) engine::Resources::SetRoot(assets);
  const SolveOptions options{assets, jobs};

  auto solve = [&](const LevelTarget& target) -> std::optional<nlohmann::json> {
    std::string error;
    auto solution = SolveLevel(target, options, SearchGoal::EverySequence, error);
    if (!solution) {
      std::cerr << "zorvik-solve: " << target.mode << " level " << target.level << ": " << error
                << "\n";
      return std::nullopt;
    }
    for (auto& line : solution->sequences) {
      line["mode"] = target.mode;
      std::cout << line.dump() << "\n";
    }
    std::cout << solution->summary.dump() << std::endl;
    return solution->summary;
  };

  if (!all) return solve({mode, level}) ? 0 : 2;

  nlohmann::json withoutWin = nlohmann::json::array();
  nlohmann::json withoutLoss = nlohmann::json::array();
  std::size_t count = 0;
  for (const auto& pinMode : PinModes()) {
    for (int index : ShippedLevels(pinMode)) {
      ++count;
      const auto summary = solve({pinMode, index});
      const nlohmann::json id = {{"mode", pinMode}, {"level", index}};
      if (!summary || (*summary)["wins"] == 0) withoutWin.push_back(id);
      if (!summary || (*summary)["losses"] == 0) withoutLoss.push_back(id);
    }
  }
  std::cout << nlohmann::json{{"levels", count},
                              {"without_win", withoutWin},
                              {"without_loss", withoutLoss}}
                   .dump()
            << std::endl;
  return withoutWin.empty() ? 0 : 1;
}
