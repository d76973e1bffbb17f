// The liquid pour of PourScene.h, stepped at 60 steps a second through the frame loop. Reports
// the physics step (sync, Box2D, write-back and contact delivery) over the whole pour, landing
// included: median, 95th percentile and maximum in milliseconds, in real time and in processor
// time (cpu_*).
//
//   taskset -c 2 build-phys/bench/zorvik_bench --benchmark_filter=PhysicsPour

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PourScene.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct StepTimes {
  std::vector<double> wall;  // milliseconds
  std::vector<double> cpu;
};

void Pour(int particles, int seconds, StepTimes& times) {
  World& world = World::Instance();
  world.Reset();
  PourSceneOptions options;
  options.particles = particles;
  BuildPourScene(world.ActiveScene(), options);
  const int steps = seconds * 60;
  for (int i = 0; i < steps; ++i) {
    world.Tick(kStep);
    const PhysicsStats stats = PhysicsWorld::Instance().Stats();
    times.wall.push_back(stats.lastStepSeconds * 1000.0);
    times.cpu.push_back(stats.lastStepCpuSeconds * 1000.0);
  }
  world.Reset();
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

void Report(benchmark::State& state, const char* prefix, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const double median = Percentile(ms, 0.5);
  const double max = ms.empty() ? 0 : ms.back();
  const std::string p = prefix;
  state.counters[p + "median_ms"] = median;
  state.counters[p + "p95_ms"] = Percentile(ms, 0.95);
  state.counters[p + "max_ms"] = max;
  state.counters[p + "max_over_median"] = median > 0 ? max / median : 0;
}

void BM_PhysicsPour(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const int seconds = static_cast<int>(state.range(1));
  StepTimes times;
  for (auto _ : state) Pour(particles, seconds, times);
  Report(state, "", times.wall);
  // Processor time leaves out the moments another process had the core: on a busy machine
  // these are the figures of the step itself.
  Report(state, "cpu_", times.cpu);
  state.counters["steps"] = static_cast<double>(times.wall.size());
}

BENCHMARK(BM_PhysicsPour)
    ->ArgNames({"particles", "seconds"})
    ->Args({500, 8})
    ->Args({1000, 8})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
