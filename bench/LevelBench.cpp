// How many times faster than real time a pin level simulates headless: level 1 played from its
// start through both pulls to the hero's walk, 20 game seconds in all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/LevelRun.h"
#include "engine/Log.h"

namespace {

void BM_LevelRealTimeFactor(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::InitLogging(spdlog::level::err);
  const auto data = std::filesystem::temp_directory_path() / "zorvik-level-bench";
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    zorvik::Options options;
    options.headless = true;
    options.level = level;
    options.scene = "PlayGame";
    options.dataDir = data;
    zorvik::LevelRun run(options);
    std::string error;
    if (!run.Start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    // Twenty seconds of game time, the pins pulled at 1 s and 6 s, at whatever rate the level
    // runs.
    bool pulledFirst = false;
    bool pulledSecond = false;
    while (run.Seconds() < 20.0) {
      if (!pulledFirst && run.Seconds() >= 1.0) pulledFirst = !run.Pull("Pin1").empty();
      if (!pulledSecond && run.Seconds() >= 6.0) pulledSecond = !run.Pull("Pin2").empty();
      run.Step();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += run.Seconds();
    run.Shutdown();
  }
  std::filesystem::remove_all(data);
  state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["ms_per_frame"] = gameSeconds > 0 ? 1000.0 * wallSeconds / (gameSeconds * 60) : 0;
}
BENCHMARK(BM_LevelRealTimeFactor)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
