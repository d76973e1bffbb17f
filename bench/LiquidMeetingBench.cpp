// The frame in which water meets lava, against the ordinary frames around it. A level of the
// real "PlayGame" scene holds two basins side by side, one of lava and one of water, the same
// size. After two seconds of settling the water is moved over into the lava at once, so that
// nearly every water particle meets lava in one frame (the worst a level can do: each meeting
// makes two stones and two puffs from the pool). The run goes on for four more seconds of stone
// and liquid settling.
//
// meeting_ms is the frame that made the most pooled copies, median_ms the median frame of the
// whole run, both in processor time (blind to the moments another process had the core);
// wall_* the same in real time; meetings, the meetings of the meeting frame.
//
//   taskset -c 2 build/bench/zorvik_bench --benchmark_filter=LiquidMeeting

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "services/ObjectPooler.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSettleFrames = 120;
constexpr int kAfterFrames = 240;
constexpr float kRadius = 0.12f;
constexpr float kBasinWidth = 9.6f;
constexpr float kWaterBasinX = 12;

json Box(const char* prefab, const char* name, float x, float y, float width, float height) {
  return {{"prefab", prefab},
          {"name", name},
          {"position", {x, y}},
          {"scale", {width, height}},
          {"tag", "Untagged"}};
}

// The basin and its two liquids, `particles` of each, as a normal level asset.
json MeetingLevel(int particles) {
  const int perRow = static_cast<int>(kBasinWidth / (2 * kRadius));
  const int rows = (particles + perRow - 1) / perRow;
  const float height = static_cast<float>(rows) * 2 * kRadius;
  const float floorTop = -8;
  const float liquidY = floorTop + height / 2 + 0.02f;
  auto emitter = [&](const char* prefab, const char* name, float x) {
    return json{
        {"prefab", prefab},
        {"name", name},
        {"position", {x, liquidY}},
        {"fields", {{"LiquidEmitter", {{"count", particles}, {"area", {kBasinWidth, height}}}}}}};
  };
  json children = json::array();
  for (const float x : {0.0f, kWaterBasinX}) {
    children.push_back(Box("Prefab/Object/Ground", "Floor", x, floorTop - 0.5f, 11, 1));
    children.push_back(Box("Prefab/Object/Wall", "BasinLeft", x - 5.1f, floorTop + 4, 0.6f, 8));
    children.push_back(Box("Prefab/Object/Wall", "BasinRight", x + 5.1f, floorTop + 4, 0.6f, 8));
  }
  children.push_back(emitter("Prefab/Object/Lava", "Lava", 0));
  children.push_back(emitter("Prefab/Object/Water", "Water", kWaterBasinX));
  return {
      {"type", "Prefab"},
      {"root",
       {{"name", "ObjLiquidMeeting"},
        {"components", {{{"type", "MapController"}, {"fields", {{"lstKeyWin", json::array()}}}}}},
        {"children", children}}}};
}

struct Frame {
  double cpuMs = 0;
  double wallMs = 0;
  std::size_t copiesMade = 0;
};

// A copy of the game's assets whose normal level 1 is the meeting level.
fs::path WriteAssets(int particles) {
  const fs::path root = fs::temp_directory_path() / ("zorvik-meeting-" + std::to_string(particles));
  fs::remove_all(root);
  fs::copy(ZORVIK_ASSETS_DIR, root, fs::copy_options::recursive);
  std::ofstream(root / "Map" / "Map1-lv1.json") << MeetingLevel(particles).dump(1);
  return root;
}

engine::LiquidEmitter* FindEmitter(const std::string& name) {
  engine::LiquidEmitter* found = nullptr;
  engine::World::Instance().ActiveScene().ForEachObject([&](engine::GameObject& o) {
    if (!found && o.Name() == name) found = o.GetComponent<engine::LiquidEmitter>();
  });
  return found;
}

std::size_t CopiesMade() {
  auto* pool = ObjectPooler::sharedInstance;
  return pool ? pool->pooledObjects.size() : 0;
}

bool PlayMeeting(const fs::path& assets, std::vector<Frame>& frames, std::string& error) {
  const fs::path data = fs::temp_directory_path() / "zorvik-meeting-data";
  fs::remove_all(data);
  Options options;
  options.headless = true;
  options.level = 0;
  options.scene = "PlayGame";
  options.dataDir = data;
  options.assetsDir = assets;
  options.seed = 7;
  options.seedGiven = true;
  LevelRun run(options);
  if (!run.Start(error)) return false;
  for (int i = 0; i < kSettleFrames + kAfterFrames; ++i) {
    if (i == kSettleFrames) {
      engine::LiquidEmitter* water = FindEmitter("Water");
      if (!water) {
        error = "the meeting level has no water";
        return false;
      }
      for (engine::GameObject* particle : water->Particles()) {
        engine::Transform& t = particle->GetTransform();
        t.SetPosition(t.Position() - engine::Vec2{kWaterBasinX, 0});
      }
    }
    const std::size_t copiesBefore = CopiesMade();
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    run.Step();
    Frame frame;
    frame.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    frame.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    frame.copiesMade = CopiesMade() - copiesBefore;
    frames.push_back(frame);
  }
  run.Shutdown();
  fs::remove_all(data);
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_LiquidMeeting(benchmark::State& state) {
  const int particles = static_cast<int>(state.range(0));
  engine::InitLogging(spdlog::level::err);
  const fs::path assets = WriteAssets(particles);
  std::vector<double> meetingCpu, meetingWall, medianCpu, medianWall, meetings;
  for (auto _ : state) {
    std::vector<Frame> frames;
    std::string error;
    if (!PlayMeeting(assets, frames, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const auto meeting = std::max_element(
        frames.begin(), frames.end(), [](auto& a, auto& b) { return a.copiesMade < b.copiesMade; });
    std::vector<double> cpu, wall;
    for (const Frame& f : frames) {
      cpu.push_back(f.cpuMs);
      wall.push_back(f.wallMs);
    }
    meetingCpu.push_back(meeting->cpuMs);
    meetingWall.push_back(meeting->wallMs);
    medianCpu.push_back(Median(cpu));
    medianWall.push_back(Median(wall));
    // A meeting makes two stones and two puffs.
    meetings.push_back(static_cast<double>(meeting->copiesMade) / 4);
  }
  fs::remove_all(assets);
  // The median over the repetitions of each figure, so one disturbed run does not decide.
  const double cpuMeeting = Median(meetingCpu);
  const double cpuMedian = Median(medianCpu);
  state.counters["meeting_ms"] = cpuMeeting;
  state.counters["median_ms"] = cpuMedian;
  state.counters["meeting_over_median"] = cpuMedian > 0 ? cpuMeeting / cpuMedian : 0;
  state.counters["wall_meeting_ms"] = Median(meetingWall);
  state.counters["wall_median_ms"] = Median(medianWall);
  state.counters["meetings"] = Median(meetings);
}

BENCHMARK(BM_LiquidMeeting)
    ->ArgName("particles")
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvik
