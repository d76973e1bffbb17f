// The liquid pour of PourScene.h, stepped at 60 steps a second through the frame loop. Reports
// the physics step (sync, Box2D, write-back and contact delivery) over the whole pour, landing
// included: median, 95th percentile and maximum in milliseconds.
//
//   taskset -c 2 build-phys/bench/zorvik_bench --benchmark_filter=PhysicsPour

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PourScene.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60.0;

std::vector<double> PourStepMilliseconds(int particles, int seconds) {
  World& world = World::Instance();
  world.Reset();
  PourSceneOptions options;
  options.particles = particles;
  BuildPourScene(world.ActiveScene(), options);
  std::vector<double> ms;
  const int steps = seconds * 60;
  ms.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    world.Tick(kStep);
    ms.push_back(PhysicsWorld::Instance().Stats().lastStepSeconds * 1000.0);
  }
  world.Reset();
  return ms;
}

double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

void BM_PhysicsPour(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  const int seconds = static_cast<int>(state.range(1));
  std::vector<double> all;
  for (auto _ : state) {
    auto ms = PourStepMilliseconds(particles, seconds);
    all.insert(all.end(), ms.begin(), ms.end());
  }
  std::sort(all.begin(), all.end());
  const double median = Percentile(all, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = Percentile(all, 0.95);
  state.counters["max_ms"] = all.empty() ? 0 : all.back();
  state.counters["max_over_median"] = median > 0 ? all.back() / median : 0;
  state.counters["steps"] = static_cast<double>(all.size());
}

BENCHMARK(BM_PhysicsPour)
    ->ArgNames({"particles", "seconds"})
    ->Args({500, 8})
    ->Args({1000, 8})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
