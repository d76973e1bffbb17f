#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/LevelRun.h"
#include "app/WindowRunner.h"
#include "core/GameData.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/view/Camera.h"
#include "level/GameController.h"
#include "level/GameplayController.h"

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

// The level state of the active scene, or null outside a level.
nlohmann::json LevelState(const engine::Scene& scene) {
  if (scene.FindComponent<GameController>(true)) {
    return std::string(StateGameName(GameController::stateGame));
  }
  if (auto* treasure = scene.FindComponent<GameplayController>(true)) {
    return std::string(StateGameName(treasure->State()));
  }
  return nullptr;
}

nlohmann::json LevelIndex(const Options& options) {
  if (options.level) return GameData::Instance().CurrentLv().Value();
  if (options.treasure) return GameData::Instance().ModeTreasure().CurrentLvl().Value();
  return nullptr;
}

nlohmann::json DumpObjects(const engine::Scene& scene) {
  nlohmann::json objects = nlohmann::json::array();
  scene.ForEachObject([&](engine::GameObject& o) {
    const engine::Vec2 p = o.GetTransform().Position();
    objects.push_back({{"path", o.Path()},
                       {"name", o.Name()},
                       {"tag", o.Tag()},
                       {"layer", o.Layer()},
                       {"active", o.ActiveInHierarchy()},
                       {"position", {p.x, p.y}}});
  });
  return objects;
}

}  // namespace

int RunHeadless(const Options& options) {
  std::vector<InputAction> script;
  if (!options.inputFile.empty()) {
    auto parsed = LoadInputScript(options.inputFile);
    if (!parsed.error.empty()) {
      std::cerr << "zorvik: --input: " << parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.actions);
  }

  LevelRun game(options, std::move(script));
  std::string error;
  if (!game.Start(error)) {
    std::cerr << "zorvik: scene \"" << options.scene << "\": " << error << "\n";
    return 2;
  }

  const long long frames = FramesToRun(options);
  for (long long frame = 0; frame < frames; ++frame) game.Step();
  return FinishRun(options, game, frames);
}

int FinishRun(const Options& options, LevelRun& game, long long frames) {
  if (!options.screenshot.empty()) {
    std::string error;
    SDL_Surface* picture = engine::RenderScreenshot(
        engine::Screen::Width(), engine::Screen::Height(), ConfigureLook, &error);
    const bool saved = picture && engine::SavePng(picture, options.screenshot.string(), &error);
    if (picture) SDL_FreeSurface(picture);
    if (!saved) {
      std::cerr << "zorvik: --screenshot: " << error << "\n";
      game.Shutdown();
      return 2;
    }
  }
  const engine::Scene& scene = engine::World::Instance().ActiveScene();
  nlohmann::json result;
  result["scene"] = scene.Name();
  result["frames"] = frames;
  result["state"] = LevelState(scene);
  result["level"] = LevelIndex(options);
  if (options.dumpScene) result["objects"] = DumpObjects(scene);
  game.Shutdown();
  if (options.dumpSettings) result["settings"] = ReadBackSettings(game.Store());
  std::cout << result.dump() << std::endl;
  return 0;
}

}  // namespace zorvik
