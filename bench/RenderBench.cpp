// Drawing one frame of level 1: the level is played headless for a second (the water settled on
// its pin, the lava in its basin, the hero spawned), then the drawing pass draws that frame again
// and again into a software-rendered surface, as --screenshot does; a window's accelerated
// renderer only does less. Also the liquid blobs alone (the field and its three cuts), the part
// that grows with the particles.
//
//   build-render/bench/zorvik_bench --benchmark_filter=Render

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelRun.h"
#include "app/WindowRunner.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/LiquidMesh.h"
#include "engine/render/SceneRenderer.h"

namespace zorvik {
namespace {

std::unique_ptr<LevelRun> StartLevelOne(const std::filesystem::path& data) {
  Options options;
  options.headless = true;
  options.level = 0;
  options.scene = "PlayGame";
  options.dataDir = data;
  auto run = std::make_unique<LevelRun>(options);
  std::string error;
  if (!run->Start(error)) return nullptr;
  for (int i = 0; i < 60; ++i) run->Step();
  return run;
}

void RenderLevelFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 16 / 9;
  const auto data = std::filesystem::temp_directory_path() / "zorvik-render-bench";
  std::filesystem::remove_all(data);
  auto run = StartLevelOne(data);
  if (!run) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::SceneRenderer pass(renderer);
    ConfigureLook(pass);
    pass.Draw({0, 0, width, height});  // rasterises the art once, as the first frame does
    for (auto _ : state) {
      pass.Draw({0, 0, width, height});
      SDL_RenderPresent(renderer);
    }
    const engine::FrameStats& stats = pass.LastFrame();
    state.counters["renderers"] = stats.renderers;
    state.counters["drops"] = stats.liquidDrops;
    state.counters["liquidTriangles"] = stats.liquidTriangles;
    state.counters["drawCalls"] = stats.drawCalls;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  run->Shutdown();
  run.reset();
  engine::World::Instance().Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(RenderLevelFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// A pool of `count` drops in rows, as a settled liquid lies, cut at 3.5 pixels of a 1080 x 1920
// screen.
void RenderLiquidMesh(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Random random(7);
  std::vector<engine::LiquidDrop> drops;
  const float r = 0.12f;
  for (int i = 0; i < count; ++i) {
    const int row = i / 14;
    const int column = i % 14;
    drops.push_back({{column * 2.05f * r + (row % 2) * r + random.Range(-0.02f, 0.02f),
                      row * 1.8f * r + random.Range(-0.02f, 0.02f)},
                     r * random.Range(0.75f, 1.0f)});
  }
  std::vector<engine::LiquidMesh> meshes;
  std::size_t triangles = 0;
  for (auto _ : state) {
    engine::BuildLiquidMeshes(drops, 3.5f / 96.5f, 2.6f, {0.22f, 0.5f, 1.25f}, meshes);
    triangles = 0;
    for (const auto& m : meshes) triangles += m.indices.size() / 3;
    benchmark::DoNotOptimize(meshes.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(RenderLiquidMesh)->Arg(110)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvik
