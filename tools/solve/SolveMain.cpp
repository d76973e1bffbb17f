// zorvik-solve: tries every order of pulling a level's pins and reports which win and which lose.
//   zorvik-solve --level N     one normal level (index from 0)
//   zorvik-solve --all         every normal level; exits 1 when one has no winning order
#include <unistd.h>

#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "Solver.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::filesystem::path SelfPath(const char* argv0) {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(argv0) : path;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorvik::solve;
  CLI::App cli{"Tries every order of pulling a level's pins", "zorvik-solve"};
  int level = -1;
  bool all = false;
  bool worker = false;
  std::vector<std::string> order;
  std::string assets;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  auto* levelOption =
      cli.add_option("--level", level, "Normal level index, from 0")->check(CLI::Range(0, 724));
  auto* allOption = cli.add_flag("--all", all, "Every normal level");
  levelOption->excludes(allOption);
  cli.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_option("--jobs", jobs, "Worker processes at once (default: every core)")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--worker", worker)->group("");
  cli.add_option("--order", order)->delimiter(',')->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "zorvik-solve: " << e.what() << "\n";
    return 2;
  }
  if (!all && level < 0) {
    std::cerr << "zorvik-solve: give --level N or --all\n";
    return 2;
  }
  engine::InitLogging(worker ? spdlog::level::warn : spdlog::level::err);
  if (!assets.empty()) engine::Resources::SetRoot(assets);

  if (worker) {
    std::cout << PlayOrder(level, order, assets).dump() << std::endl;
    return 0;
  }
  SolveOptions options{assets, SelfPath(argv[0]), jobs};
  if (!all) return SolveLevel(level, options) ? 0 : 2;

  nlohmann::json withoutWin = nlohmann::json::array();
  nlohmann::json withoutLoss = nlohmann::json::array();
  const auto levels = NormalLevels(assets);
  for (int index : levels) {
    auto summary = SolveLevel(index, options);
    if (!summary || (*summary)["wins"] == 0) withoutWin.push_back(index);
    if (!summary || (*summary)["losses"] == 0) withoutLoss.push_back(index);
  }
  std::cout << nlohmann::json{{"levels", levels.size()},
                              {"without_win", withoutWin},
                              {"without_loss", withoutLoss}}
                   .dump()
            << std::endl;
  return withoutWin.empty() ? 0 : 1;
}
