#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "engine/World.h"

namespace zorvik {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr long long kDefaultFrames = 60;

long long FramesToRun(const Options& options) {
  if (options.frames) return *options.frames;
  if (options.seconds) return std::llround(*options.seconds * kFramesPerSecond);
  return kDefaultFrames;
}

// The store as the next run will find it: read back from the file, not from memory.
nlohmann::json ReadBackSettings(const engine::SettingsStore& store) {
  std::ifstream in(store.FilePath());
  if (!in) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

}  // namespace

int RunHeadless(const Options& options) {
  Bootstrap game(options);
  std::string error;
  if (!game.Start(error)) {
    std::cerr << "zorvik: scene \"" << options.scene << "\": " << error << "\n";
    return 2;
  }

  const long long frames = FramesToRun(options);
  auto& world = engine::World::Instance();
  for (long long i = 0; i < frames; ++i) world.Tick(1.0 / kFramesPerSecond);
  const std::string sceneName = world.ActiveScene().Name();
  game.Shutdown();

  nlohmann::json result;
  result["scene"] = sceneName;
  result["frames"] = frames;
  if (options.dumpSettings) result["settings"] = ReadBackSettings(game.Store());
  std::cout << result.dump() << std::endl;
  return 0;
}

}  // namespace zorvik
